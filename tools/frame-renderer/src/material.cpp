#include "material.hpp"

Finish finish_of(Material material) {
  switch (material) {
    case Material::ForgedSteel:
      return {{0.070, 0.072, 0.078}, {0.50, 0.51, 0.53}, 0.30};
    case Material::GroundSteel:
      return {{0.050, 0.050, 0.052}, {0.66, 0.67, 0.68}, 0.07};
    case Material::RodSteel:
      return {{0.060, 0.064, 0.075}, {0.50, 0.53, 0.58}, 0.20};
    case Material::Aluminium:
      return {{0.200, 0.200, 0.205}, {0.80, 0.81, 0.82}, 0.28};
    case Material::RingIron:
      return {{0.030, 0.030, 0.032}, {0.30, 0.30, 0.31}, 0.30};
    case Material::Bronze:
      return {{0.120, 0.070, 0.030}, {0.85, 0.58, 0.36}, 0.22};
    case Material::Collar:
      return {{0.090, 0.090, 0.095}, {0.62, 0.63, 0.64}, 0.18};
    case Material::Glass:
      return {{0.55, 0.70, 0.85}, {0.04, 0.04, 0.04}, 0.03};
  }
  return {};
}
