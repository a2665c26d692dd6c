#pragma once

#include "virtual_display.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// The real program, started on a virtual display, and what can be seen of its window there.

// Pixels of the window's client area, 0xRRGGBB as the screen shows them: on screens of less
// than 24 bits each pixel is looked up in the colormap that is installed.
struct Capture {
    // Part of the capture that shows something else: under weston, the pointer's image, which
    // weston draws into the screen.
    struct Box {
        int left, top, right, bottom; // right and bottom outside it

        bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::optional<Box> covered;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool seen(int x, int y) const { return !covered || !covered->contains(x, y); }
};

// The program, started on a display from the root folder. Whenever it turns out to have
// ended where a test expects it to run, the call that finds out throws and says so, with its
// exit status and the end of what it wrote to stderr.
class Program {
public:
    // Trace::wayland starts it with libwayland's trace of its requests, which caption(),
    // client_size() and size_hints() read under weston.
    enum class Trace { none, wayland };

    Program(const std::string& path, const VirtualDisplay& display, Trace trace = Trace::none,
        const std::vector<std::string>& arguments = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The clock read right before the program was spawned.
    std::chrono::steady_clock::time_point started() const { return started_at; }
    // The exit status once the program has ended within timeout; nothing if it runs on.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);
    // What the program has written to stderr so far.
    std::string error_output() const;

    // The X window that shows the client area, waiting for it to be shown: the program's own
    // on X desktops, found by its process id; under weston the screen itself, with the client
    // area found on it by its sunken edge.
    unsigned long window();
    Capture capture();
    // Where the client area's top-left corner lies on the screen.
    std::pair<int, int> client_place();
    std::string caption();
    struct Size {
        int width, height;
        bool operator==(const Size&) const = default;
    };
    Size client_size();
    // The least and greatest size that the window allows.
    struct SizeHints {
        int min_width, min_height, max_width, max_height;
    };
    std::optional<SizeHints> size_hints();
    // Runs xdotool with args on the display; false if it failed.
    bool xdotool(const std::string& args);
    // Runs xdotool with args while the program is stopped, so that all of that input waits
    // for it and reaches it in one event pump. X desktops only: under weston nothing tells
    // when weston has passed the input on.
    bool xdotool_in_one_pump(const std::string& args);
    // Gives the focus to window (the program's own where none is given) the way a user's click
    // on it would, through the window manager, and waits until it has it; false if it does not
    // within five seconds. X window managers only.
    bool activate(unsigned long window = 0);
    // Asks the window to close, as a window manager's close button does. X desktops only.
    void request_close();
    // Moves the pointer to client pixel (x, y) of the window.
    void move_to(int x, int y);
    // Resident memory of the process, in KiB.
    long resident_kib() const;
    // Processor time that the process has used so far.
    std::chrono::nanoseconds processor_time();

private:
    // Throws, saying that the program ended while doing what, if it has ended.
    void check_running(const std::string& what);
    [[noreturn]] void report_end(const std::string& what);
    std::optional<unsigned long> find_window();
    std::string wayland_trace() const;

    Desktop desktop;
    std::string display_name;
    std::string folder; // the program's error output
    pid_t process = -1;
    std::chrono::steady_clock::time_point started_at;
    std::optional<int> status;
    void* display = nullptr;
    unsigned long found_window = 0;
    int left = 0; // where the client area starts in found_window
    int top = 0;
};
