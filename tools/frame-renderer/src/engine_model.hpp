#pragma once

#include "scene.hpp"

// Builds an inline four's moving parts: the crankshaft with its pulley and flywheel, the
// connecting rods and the pistons in glass cylinders, standing still at one crank angle. The
// crankshaft turns about the x axis, the cylinders stand along +y and cylinder 1 is at the
// front (+x) end; lengths are in millimetres.
Scene build_inline_four();
