#include "wayland_trace.h"

#include <cstdio>
#include <map>

namespace {

// One request of the trace: a line such as
//   [2198417.411]  -> xdg_wm_base@22.get_xdg_surface(new id xdg_surface@36, wl_surface@29)
// is object "xdg_wm_base@22", name "get_xdg_surface" and the arguments between the brackets.
// Events, which the program receives, have no "->".
struct Request {
    std::string_view object;
    std::string_view name;
    std::string_view arguments;
};

std::optional<Request> request_in(std::string_view line)
{
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string_view::npos || !line.ends_with(")"))
        return std::nullopt;
    const std::string_view call = line.substr(arrow + 4);
    const std::size_t dot = call.find('.');
    const std::size_t bracket = call.find('(', dot);
    if (dot == std::string_view::npos || bracket == std::string_view::npos)
        return std::nullopt;
    return Request { call.substr(0, dot), call.substr(dot + 1, bracket - dot - 1),
        call.substr(bracket + 1, call.size() - bracket - 2) };
}

// The object of the given kind named in text, such as "xdg_surface@36"; "" for none.
std::string object_in(std::string_view text, std::string_view kind)
{
    const std::size_t at = text.find(std::string(kind) + "@");
    if (at == std::string_view::npos)
        return "";
    const std::size_t end = text.find_first_not_of("0123456789", at + kind.size() + 1);
    return std::string(text.substr(at, end == std::string_view::npos ? end : end - at));
}

// Scans text, after its first comma where skip_id is set, for numbers in format.
std::optional<WaylandWindow::Size> size_in(std::string_view text, bool skip_id, const char* format)
{
    if (skip_id) {
        const std::size_t comma = text.find(", ");
        if (comma == std::string_view::npos)
            return std::nullopt;
        text = text.substr(comma + 2);
    }
    WaylandWindow::Size size;
    int offset = 0;
    const std::string copy(text);
    const int read = skip_id ? std::sscanf(copy.c_str(), format, &offset, &size.width, &size.height)
                             : std::sscanf(copy.c_str(), format, &size.width, &size.height);
    if (read != (skip_id ? 3 : 2) || size.width <= 0)
        return std::nullopt;
    return size;
}

} // namespace

WaylandWindow wayland_window(std::string_view trace)
{
    WaylandWindow window;
    std::map<std::string, WaylandWindow::Size, std::less<>> buffer_sizes;
    std::string surface;  // the top-level window's wl_surface
    std::string xdg;      // its xdg_surface
    std::string toplevel; // its xdg_toplevel
    while (!trace.empty()) {
        const std::size_t end = trace.find('\n');
        const auto request = request_in(trace.substr(0, end));
        trace = end == std::string_view::npos ? std::string_view() : trace.substr(end + 1);
        if (!request)
            continue;
        const auto& [object, name, arguments] = *request;

        if (name == "get_xdg_surface" && xdg.empty()) {
            xdg = object_in(arguments, "xdg_surface");
            surface = object_in(arguments, "wl_surface");
        } else if (object == xdg && name == "get_toplevel" && toplevel.empty()) {
            toplevel = object_in(arguments, "xdg_toplevel");
        } else if (object.starts_with("wl_shm_pool@") && name == "create_buffer") {
            // (new id wl_buffer@35, offset, width, height, stride, format)
            if (const auto size = size_in(arguments, true, "%d, %d, %d"))
                buffer_sizes[object_in(arguments, "wl_buffer")] = *size;
        } else if (!surface.empty() && object == surface && name == "attach") {
            if (const auto buffer = buffer_sizes.find(object_in(arguments, "wl_buffer")); buffer != buffer_sizes.end())
                window.client = buffer->second;
        } else if (!toplevel.empty() && object == toplevel) {
            if (name == "set_title" && arguments.size() >= 2)
                window.title = std::string(arguments.substr(1, arguments.size() - 2)); // without its quotes
            // A size of 0, 0 takes a limit away; the window sets its limits after that.
            else if (const auto size = size_in(arguments, false, "%d, %d"); size && name == "set_min_size")
                window.min_size = size;
            else if (size && name == "set_max_size")
                window.max_size = size;
        }
    }
    return window;
}
