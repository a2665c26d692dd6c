#include "brelvox.h"
#include "runtime_error.h"

#include <cfenv>

namespace {

// X * 30 * Y rounded once to single precision. The exact product fits in a double (X * 30
// needs at most 28 significant bits, the whole product at most 52), so the double product
// converted to float is the exact product rounded once. Rounding after each multiplication
// would differ in the last bit for about a quarter of the positions.
float speed_product(float X, float Y)
{
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    // volatile keeps the product from being folded or moved past the status test.
    volatile float product = static_cast<float>(static_cast<double>(X) * 30.0 * static_cast<double>(Y));
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
        throw RuntimeError(RuntimeErrorKind::floating_point, "Floating-point error: mouse speed out of range");
    return product;
}

} // namespace

// Outside scrub mode the pointer's position sets the pace; in scrub mode every move steps
// one frame, forwards when the pointer moved down or kept its height, back when it moved up.
// The two tests of nm are separate: the first never changes nm.
void brelvox::Picture1_MouseMove(const std::int16_t&, const std::int16_t&, const float& X, const float& Y)
{
    if (nm == 0)
        k = speed_product(X, Y);
    if (nm != 0) {
        k = 10000;
        if (Y >= yyy)
            n = 2;
        if (Y < yyy)
            n = -2;
        yyy = Y;
    }
}
