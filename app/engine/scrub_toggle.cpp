#include "brelvox.h"

// A click switches scrub mode on, saving the command and both direction flags, or off,
// putting them back. The first test is made before the flip and the second after it, so
// exactly one of them copies.
void brelvox::Picture1_Click()
{
    if (nm == 0) {
        n1 = n;
        mm1 = mm;
        m1 = m;
    }
    nm = static_cast<std::int16_t>((nm + 1) % 2);
    if (nm == 0) {
        n = n1;
        mm = mm1;
        m = m1;
    }
}
