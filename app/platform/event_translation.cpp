#include "event_translation.h"

#include "typed_characters.h"
#include "user_scale.h"
#include "window_description.h"

namespace {

using window_description::edge;

std::int16_t button_argument(Uint32 state)
{
    return static_cast<std::int16_t>(((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0)
        | ((state & SDL_BUTTON_MMASK) ? 4 : 0));
}

std::int16_t shift_argument(std::uint16_t modifiers)
{
    return static_cast<std::int16_t>(
        ((modifiers & KMOD_SHIFT) ? 1 : 0) | ((modifiers & KMOD_CTRL) ? 2 : 0) | ((modifiers & KMOD_ALT) ? 4 : 0));
}

// When the pointer leaves the window with no button held, SDL on X11 reports one last motion
// at the leave position clamped into the window's outermost pixels, right before the leave
// itself. The pointer was never there, so it is no move over the picture. On Wayland the last
// motion before a leave is a real one, inside the window, and stays a move. With a button held
// the pointer is captured and its moves outside come through unclamped, as they are.
bool is_leave_motion(const SDL_Event& event, const SDL_Event* next)
{
    using window_description::client_height;
    using window_description::client_width;
    const bool on_the_edge = event.motion.x == 0 || event.motion.y == 0 || event.motion.x == client_width - 1
        || event.motion.y == client_height - 1;
    return event.motion.state == 0 && on_the_edge && next && next->type == SDL_WINDOWEVENT
        && next->window.event == SDL_WINDOWEVENT_LEAVE;
}

} // namespace

std::vector<Delivery> deliveries(std::span<const SDL_Event> events, std::uint16_t modifiers)
{
    using enum Delivery::Kind;
    std::vector<Delivery> out;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const SDL_Event& event = events[i];
        const SDL_Event* next = i + 1 < events.size() ? &events[i + 1] : nullptr;
        switch (event.type) {
        case SDL_TEXTINPUT:
            for (const std::int16_t code : codes_of_text(event.text.text))
                out.push_back({ .kind = key_press, .code = code });
            break;
        case SDL_KEYDOWN:
            if (const auto code = code_of_key(event.key.keysym.sym, event.key.keysym.mod))
                out.push_back({ .kind = key_press, .code = *code });
            break;
        case SDL_MOUSEMOTION:
            if (!is_leave_motion(event, next))
                out.push_back({ .kind = mouse_move,
                    .button = button_argument(event.motion.state),
                    .shift = shift_argument(modifiers),
                    .x = user_scale::x(event.motion.x - edge),
                    .y = user_scale::y(event.motion.y - edge) });
            break;
        case SDL_MOUSEBUTTONUP:
            // A click is a press and release of the left button; the second press of a
            // double-click is the double-click, and its release is nothing.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 1)
                out.push_back({ .kind = click });
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 2)
                out.push_back({ .kind = dbl_click });
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                out.push_back({ .kind = repaint });
            break;
        case SDL_QUIT:
            out.push_back({ .kind = close_request });
            break;
        default:
            break;
        }
    }
    return out;
}
