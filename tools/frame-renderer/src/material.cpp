/*
 * Maps each Material to fixed Finish values: diffuse colour, head-on specular colour and
 * roughness. Glass gets a strong diffuse and low reflectance; ground steel is the smoothest metal.
 */
#include "material.hpp"

Finish finish_of(Material material)
{
    switch (material) {
    case Material::ForgedSteel:
        return { { 0.060, 0.064, 0.074 }, { 0.32, 0.34, 0.37 }, 0.50 };
    case Material::GroundSteel:
        return { { 0.040, 0.040, 0.042 }, { 0.75, 0.76, 0.77 }, 0.06 };
    case Material::RodSteel:
        return { { 0.070, 0.075, 0.085 }, { 0.42, 0.44, 0.48 }, 0.48 };
    case Material::Aluminium:
        return { { 0.160, 0.160, 0.155 }, { 0.72, 0.72, 0.71 }, 0.30 };
    case Material::RingIron:
        return { { 0.030, 0.030, 0.032 }, { 0.30, 0.30, 0.31 }, 0.30 };
    case Material::Bronze:
        return { { 0.120, 0.070, 0.030 }, { 0.85, 0.58, 0.36 }, 0.22 };
    case Material::Collar:
        return { { 0.090, 0.090, 0.095 }, { 0.62, 0.63, 0.64 }, 0.30 };
    case Material::Glass:
        return { { 0.55, 0.70, 0.85 }, { 0.04, 0.04, 0.04 }, 0.03 };
    }
    // Reached only by a value outside the enumerators, and returns a default Finish.
    return {};
}
