/*
 * Builds synthetic SDL events with small helpers, passes each case's event list and modifier state
 * to deliveries(), and compares the resulting Delivery list with the expected one using ==.
 * Expected calls come from move and typed, or from designated initialisers, and describe turns a
 * mismatch into readable text. The tests cover pointer scaling, buttons, typed codes, the pointer
 * leaving the window, and window events.
 */
#include "event_translation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Synthetic SDL events through the pump's translation: what reaches which handler, with
// which arguments. The expected positions are worked out by hand: Picture1's inner surface
// starts 2 pixels into the client area, and its user scale is 14.8828106 units across 699
// pixels and 25.6 pixels to the unit down.

namespace {

using enum Delivery::Kind;

// buttons is an SDL button-state mask, for example SDL_BUTTON_LMASK. The event starts
// zero-initialised, so every field not set here reads as 0.
SDL_Event motion(int x, int y, Uint32 buttons = 0)
{
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = buttons;
    return event;
}

SDL_Event button(Uint32 type, Uint8 which, Uint8 clicks)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = which;
    event.button.clicks = clicks;
    // The state is set to match the type, so the translation sees a consistent press or release
    // whether it reads the type or the state.
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event text(const char* typed)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    // strncpy copies at most one byte less than the buffer holds, and the zeroed event keeps the
    // last byte 0, so the text stays terminated even when typed is too long.
    std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
    return event;
}

SDL_Event window_event(Uint8 what)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event quit()
{
    SDL_Event event {};
    event.type = SDL_QUIT;
    return event;
}

Delivery move(float x, float y, std::int16_t buttons = 0, std::int16_t shift = 0)
{
    // Designated initialisers must follow Delivery's declaration order. Fields left unnamed, such
    // as code, stay zero, and the exact == comparison checks them too.
    return { .kind = mouse_move, .button = buttons, .shift = shift, .x = x, .y = y };
}

Delivery typed(std::int16_t code)
{
    return { .kind = key_press, .code = code };
}

// Every field is printed so a failure shows the whole call. std::to_string prints floats to six
// decimals, so two values that differ only beyond that can print alike while == still tells them
// apart.
std::string describe(const std::vector<Delivery>& calls)
{
    std::string out;
    for (const Delivery& call : calls)
        out += "kind " + std::to_string(static_cast<int>(call.kind)) + " code " + std::to_string(call.code) + " button "
            + std::to_string(call.button) + " shift " + std::to_string(call.shift) + " x " + std::to_string(call.x)
            + " y " + std::to_string(call.y) + "; ";
    return out;
}

struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    // This is the modifier state held at the time, given apart from each key event's own mod. In
    // "Ctrl+Shift+[" it is KMOD_LCTRL, while the event carries KMOD_LCTRL | KMOD_LSHIFT.
    std::uint16_t modifiers;
    std::vector<Delivery> expected;
};

void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // Each case's events go to a call of deliveries of their own.
        const std::vector<Delivery> calls = deliveries(c.events, c.modifiers);
        EXPECT_EQ(calls, c.expected) << c.what << ": got " << describe(calls);
    }
}

} // namespace

TEST(EventTranslation, PointerPixelsBecomeUserScaleAndButtonsAndShiftTheirBits)
{
    // Worked: the inner surface begins at client pixel 2, so motion(700, 701) is inner (698, 699).
    // That gives x = 698 * 14.8828106 / 699 ≈ 14.8615 and y = 699 / 25.6 = 27.3046875. Client (0,
    // 0) is inner (-2, -2), which gives negative values. Buttons map left 1, right 2, middle 4;
    // Shift, Ctrl and Alt map 1, 2, 4, with either side of a key counting.
    check({
        { "inner top-left pixel", { motion(2, 2) }, KMOD_NONE, { move(0.0f, 0.0f) } },
        { "bottom-right visible pixel", { motion(700, 701) }, KMOD_NONE, { move(14.861518859863281f, 27.3046875f) } },
        { "middle", { motion(351, 352) }, KMOD_NONE, { move(7.430759429931641f, 13.671875f) } },
        { "client corner, on the edge", { motion(0, 0) }, KMOD_NONE, { move(-0.042583148926496506f, -0.078125f) } },
        { "left button held", { motion(2, 2, SDL_BUTTON_LMASK) }, KMOD_NONE, { move(0, 0, 1) } },
        { "right button held", { motion(2, 2, SDL_BUTTON_RMASK) }, KMOD_NONE, { move(0, 0, 2) } },
        { "middle button held", { motion(2, 2, SDL_BUTTON_MMASK) }, KMOD_NONE, { move(0, 0, 4) } },
        { "left and right held", { motion(2, 2, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK) }, KMOD_NONE, { move(0, 0, 3) } },
        { "Shift", { motion(2, 2) }, KMOD_RSHIFT, { move(0, 0, 0, 1) } },
        { "Ctrl", { motion(2, 2) }, KMOD_LCTRL, { move(0, 0, 0, 2) } },
        { "Alt", { motion(2, 2) }, KMOD_LALT, { move(0, 0, 0, 4) } },
        { "Shift, Ctrl and Alt", { motion(2, 2) }, KMOD_LSHIFT | KMOD_RCTRL | KMOD_RALT, { move(0, 0, 0, 7) } },
    });
}

TEST(EventTranslation, TheLeftButtonClicksAndDoubleClicks)
{
    // A left release with clicks 1 gives click, and a left press with clicks 2 gives dbl_click. A
    // whole double-click therefore yields click then dbl_click, and the right and middle buttons
    // yield nothing.
    const Delivery click_call { .kind = click };
    const Delivery dbl_click_call { .kind = dbl_click };
    check({
        { "left release of a first click", { button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1) }, KMOD_NONE,
            { click_call } },
        { "left press of a first click", { button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1) }, KMOD_NONE, {} },
        { "left second press", { button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2) }, KMOD_NONE, { dbl_click_call } },
        { "left second release", { button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2) }, KMOD_NONE, {} },
        { "a whole double-click",
            { button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1),
                button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2) },
            KMOD_NONE, { click_call, dbl_click_call } },
        { "right click", { button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1) }, KMOD_NONE, {} },
        { "right double-click", { button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2) }, KMOD_NONE, {} },
        { "middle click", { button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1) }, KMOD_NONE, {} },
        { "middle double-click", { button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2) }, KMOD_NONE, {} },
    });
}

TEST(EventTranslation, TextAndKeysBecomeCharacterCodes)
{
    check({
        { "text", { text("+") }, KMOD_NONE, { typed(43) } },
        { "text of two characters", { text("/a") }, KMOD_NONE, { typed(47), typed(97) } },
        { "ESC", { key(SDLK_ESCAPE) }, KMOD_NONE, { typed(27) } },
        { "a letter comes as text, not as a key", { key(SDLK_a) }, KMOD_NONE, {} },
        { "Ctrl+A", { key(SDLK_a, KMOD_LCTRL) }, KMOD_LCTRL, { typed(1) } },
        { "Ctrl+[ is ESC", { key(SDLK_LEFTBRACKET, KMOD_LCTRL) }, KMOD_LCTRL, { typed(27) } },
        { "Ctrl+\\", { key(SDLK_BACKSLASH, KMOD_RCTRL) }, KMOD_RCTRL, { typed(28) } },
        { "Ctrl+]", { key(SDLK_RIGHTBRACKET, KMOD_LCTRL) }, KMOD_LCTRL, { typed(29) } },
        { "Ctrl+^", { key(SDLK_CARET, KMOD_LCTRL) }, KMOD_LCTRL, { typed(30) } },
        { "Ctrl+_", { key(SDLK_UNDERSCORE, KMOD_LCTRL) }, KMOD_LCTRL, { typed(31) } },
        { "Ctrl+Shift+[ is ESC too", { key(SDLK_LEFTBRACKET, KMOD_LCTRL | KMOD_LSHIFT) }, KMOD_LCTRL, { typed(27) } },
        { "[ alone comes as text", { key(SDLK_LEFTBRACKET) }, KMOD_NONE, {} },
        { "Ctrl+Alt+[ types no control character", { key(SDLK_LEFTBRACKET, KMOD_LCTRL | KMOD_LALT) }, KMOD_LCTRL, {} },
        { "Ctrl+1 comes as text", { key(SDLK_1, KMOD_LCTRL) }, KMOD_LCTRL, {} },
        { "keys in order", { text("-"), key(SDLK_ESCAPE), text(".") }, KMOD_NONE, { typed(45), typed(27), typed(46) } },
    });
}

// SDL on X11 reports the pointer leaving the window as a move to the nearest pixel of the
// window, right before the leave; the pointer was never there. On Wayland the move before a
// leave is a real one.
TEST(EventTranslation, TheLeaveOfThePointerIsNoMove)
{
    // A move on an edge pixel (x 0 or 702, y 0 or 701) directly before a leave is dropped. A move
    // inside, a move after an enter, a move followed by no leave, and a move with a button held
    // all stay. Worked: motion(-48, 402) is inner (-50, 400), giving -50 * 0.0212916 ≈ -1.0646 and
    // 400 / 25.6 = 15.625.
    const SDL_Event leave = window_event(SDL_WINDOWEVENT_LEAVE);
    const SDL_Event enter = window_event(SDL_WINDOWEVENT_ENTER);
    check({
        { "out through the left edge", { motion(0, 402), leave }, KMOD_NONE, {} },
        { "out through the bottom edge", { motion(300, 701), leave }, KMOD_NONE, {} },
        { "out through the top edge", { motion(300, 0), leave }, KMOD_NONE, {} },
        { "out through the right edge", { motion(702, 300), leave }, KMOD_NONE, {} },
        { "a last move inside, then out, as on Wayland", { motion(300, 300), leave }, KMOD_NONE,
            { move(6.344889163970947f, 11.640625f) } },
        { "a move, then out", { motion(300, 300), motion(0, 300), leave }, KMOD_NONE,
            { move(6.344889163970947f, 11.640625f) } },
        { "back in: the enter position is a move", { enter, motion(2, 402) }, KMOD_NONE, { move(0.0f, 15.625f) } },
        { "a move with no leave after it", { motion(0, 402), enter }, KMOD_NONE,
            { move(-0.042583148926496506f, 15.625f) } },
        { "dragged out: a captured move stays", { motion(-48, 402, SDL_BUTTON_LMASK), leave }, KMOD_NONE,
            { move(-1.0645787715911865f, 15.625f, 1) } },
    });
}

TEST(EventTranslation, ExposeRepaintsAndACloseRequestEnds)
{
    // Expose and a size change each give one repaint, focus gives nothing, and SDL_QUIT gives
    // close_request.
    check({
        { "exposed", { window_event(SDL_WINDOWEVENT_EXPOSED) }, KMOD_NONE, { { .kind = repaint } } },
        { "size changed", { window_event(SDL_WINDOWEVENT_SIZE_CHANGED) }, KMOD_NONE, { { .kind = repaint } } },
        { "focus gained", { window_event(SDL_WINDOWEVENT_FOCUS_GAINED) }, KMOD_NONE, {} },
        { "close request", { quit() }, KMOD_NONE, { { .kind = close_request } } },
    });
}
