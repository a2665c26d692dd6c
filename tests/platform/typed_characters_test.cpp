/*
 * codes_of_text turns UTF-8 text into Latin-1 codes and drops any character above U+00FF or any
 * sequence that is malformed or cut short. code_of_key gives a code only for keys whose character
 * comes without text.
 */
#include "typed_characters.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(TypedCharacters, TextGivesItsLatin1Codes)
{
    const std::pair<const char*, std::vector<std::int16_t>> cases[] = {
        { "+", { 43 } }, { "*/.,- ", { 42, 47, 46, 44, 45, 32 } }, { "a=A0", { 97, 61, 65, 48 } },
        { "\xC2\xA0", { 160 } },         // U+00A0
        { "\xC3\xA9", { 233 } },         // é
        { "\xC3\xBF", { 255 } },         // ÿ
        { "\xE2\x82\xAC", {} },          // € has no code
        { "\xF0\x9F\x98\x80+", { 43 } }, // an emoji, then +
        { "\xC4\x80", {} },              // U+0100, just beyond
        { "\xC1\xAB", {} },              // an overlong +, not a +
        { "x\xC3", { 120 } },            // cut short
    };
    for (const auto& [text, codes] : cases)
        EXPECT_EQ(codes_of_text(text), codes) << text;
}

TEST(TypedCharacters, KeysWithoutTextGiveTheirControlCodes)
{
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<std::int16_t> code;
    };
    // Ctrl with a letter gives its alphabet position (z is 26), and Shift does not change that.
    // Ctrl with Alt, Ctrl with a digit, Delete, F1 and plain printable keys give no code.
    const Case cases[] = {
        { SDLK_ESCAPE, KMOD_NONE, 27 },
        { SDLK_ESCAPE, KMOD_SHIFT, 27 },
        { SDLK_RETURN, KMOD_NONE, 13 },
        { SDLK_KP_ENTER, KMOD_NONE, 13 },
        { SDLK_BACKSPACE, KMOD_NONE, 8 },
        { SDLK_TAB, KMOD_NONE, 9 },
        { SDLK_a, KMOD_LCTRL, 1 },
        { SDLK_z, KMOD_RCTRL, 26 },
        { SDLK_c, KMOD_LCTRL | KMOD_SHIFT, 3 },
        { SDLK_a, KMOD_NONE, std::nullopt }, // a plain letter comes as text
        { SDLK_a, KMOD_LCTRL | KMOD_LALT, std::nullopt },
        { SDLK_PLUS, KMOD_NONE, std::nullopt },
        { SDLK_KP_PLUS, KMOD_NONE, std::nullopt },
        { SDLK_DELETE, KMOD_NONE, std::nullopt },
        { SDLK_F1, KMOD_NONE, std::nullopt },
        { SDLK_1, KMOD_LCTRL, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(code_of_key(c.sym, c.mod), c.code) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
}
