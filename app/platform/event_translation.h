#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <span>
#include <vector>

// What the event pump does with one window event: call a handler of the window brelvox,
// repaint, or end the program on a close request.
struct Delivery {
    enum class Kind { key_press, mouse_move, click, dbl_click, repaint, close_request };

    Kind kind;
    std::int16_t code = 0;   // key_press: the typed character's code
    std::int16_t button = 0; // mouse_move: buttons held, 1 left, 2 right, 4 middle
    std::int16_t shift = 0;  // mouse_move: 1 Shift, 2 Ctrl, 4 Alt held
    float x = 0;             // mouse_move: the pointer in Picture1's user scale
    float y = 0;

    bool operator==(const Delivery&) const = default;
};

// The deliveries for the events pending in one pump, in their order. modifiers is SDL's
// modifier state (SDL_GetModState) when the events are delivered.
std::vector<Delivery> deliveries(std::span<const SDL_Event> events, std::uint16_t modifiers);
