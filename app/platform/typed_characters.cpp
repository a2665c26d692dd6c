#include "typed_characters.h"

#include <SDL.h>

std::vector<std::int16_t> codes_of_text(const char* utf8)
{
    std::vector<std::int16_t> codes;
    const auto* byte = reinterpret_cast<const unsigned char*>(utf8);
    while (*byte != 0) {
        // Only one- and two-byte sequences can stand for U+0000 to U+00FF; longer ones are
        // skipped whole.
        int length = 1;
        if (*byte >= 0xF0)
            length = 4;
        else if (*byte >= 0xE0)
            length = 3;
        else if (*byte >= 0xC0)
            length = 2;

        if (length == 1 && *byte < 0x80)
            codes.push_back(*byte);
        else if (length == 2 && *byte >= 0xC2 && *byte <= 0xC3 && (byte[1] & 0xC0) == 0x80)
            codes.push_back(static_cast<std::int16_t>((*byte & 0x1F) << 6 | (byte[1] & 0x3F)));

        for (int i = 0; i < length && *byte != 0; ++i)
            ++byte;
    }
    return codes;
}

std::optional<std::int16_t> code_of_key(std::int32_t sym, std::uint16_t mod)
{
    switch (sym) {
    case SDLK_ESCAPE:
        return 27;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    default:
        break;
    }
    // Ctrl with a character from '@' to '~' types the control character that keeps the
    // character's low five bits, as X11 has it: Ctrl+A is 1, Ctrl+[ is ESC (27), Ctrl+\, ],
    // ^ and _ are 28 to 31. These give no text event, so the key itself must. sym is the
    // character of the key as it is without Shift.
    const bool ctrl_alone = (mod & KMOD_CTRL) != 0 && (mod & (KMOD_ALT | KMOD_GUI)) == 0;
    if (ctrl_alone && sym >= '@' && sym <= '~')
        return static_cast<std::int16_t>(sym & 0x1F);
    return std::nullopt;
}
