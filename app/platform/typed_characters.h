#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Character codes as Picture1_KeyPress receives them: 16-bit codes of ISO-8859-1, so codes
// 0 to 127 are ASCII and 128 to 255 stand for U+0080 to U+00FF.

// The codes of the characters in text that the keyboard produced (UTF-8). A character
// beyond U+00FF has no code and is left out.
std::vector<std::int16_t> codes_of_text(const char* utf8);

// The code that a key gives without producing text: ESC 27, Enter 13, Backspace 8, Tab 9,
// and the control characters typed with Ctrl: Ctrl with a letter 1 to 26, with [, \, ], ^
// and _ 27 to 31. sym and mod are SDL's key symbol and modifier state.
std::optional<std::int16_t> code_of_key(std::int32_t sym, std::uint16_t mod);
