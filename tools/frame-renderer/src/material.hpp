#pragma once

#include <cstdint>

#include "vec3.hpp"

// What a part is made of, which decides how it takes the light.
enum class Material : std::uint8_t {
    ForgedSteel, // crank webs and counterweights
    GroundSteel, // journals, crank pins and gudgeon pins, ground to a mirror
    RodSteel,    // connecting rods
    Aluminium,   // pistons
    RingIron,    // piston rings and rod bolts
    Bronze,      // bearing shells and bushes
    Collar,      // the machined rings that hold the glass cylinders
    Glass,       // the cylinders, drawn see-through
};

// How a material reflects: a diffuse colour, the specular colour seen head-on and how rough it is.
struct Finish {
    Vec3 diffuse;
    Vec3 reflectance;
    double roughness = 0.5;
};

Finish finish_of(Material material);
