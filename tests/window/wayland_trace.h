#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a program asked of the Wayland compositor for its window, read from the trace that
// libwayland writes of every request with WAYLAND_DEBUG=client: what the compositor was told,
// not what the program thinks it said.
struct WaylandWindow {
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    std::string title;            // the latest title set
    std::optional<Size> min_size; // the latest least size set, where one was
    std::optional<Size> max_size; // the latest greatest size set, where one was
    std::optional<Size> client;   // the latest picture put on the window's own surface
};

// The program's first top-level window in trace.
WaylandWindow wayland_window(std::string_view trace);
