#include "brelvox.h"

#include <string>

namespace {

// The one-character string for which a character code stands. Codes 0 to 255 are
// ISO-8859-1 (so 0 to 127 are ASCII); any other code stands for no character and gives an
// empty string, which equals none of the command characters.
std::string Chr(std::int32_t code)
{
    if (code < 0 || code > 255)
        return {};
    return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

} // namespace

// ESC ends the program; seven characters give a one-shot command that the next pass of the
// loop consumes; every other character does nothing. The character counts, not the key.
void brelvox::Picture1_KeyPress(const std::int16_t& KeyAscii)
{
    if (KeyAscii == 27)
        end_sequence();

    if (Chr(KeyAscii) == "-")
        n = -1;
    if (Chr(KeyAscii) == "+" || Chr(KeyAscii) == ",")
        n = 3;
    if (Chr(KeyAscii) == "/")
        n = -2;
    if (Chr(KeyAscii) == "*" || Chr(KeyAscii) == "." || Chr(KeyAscii) == " ")
        n = 2;
}
