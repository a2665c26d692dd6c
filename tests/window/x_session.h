#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Helpers for driving the real program under a private X server: Xvfb for the display,
// xdotool for the input, Xlib for reading the window back.

using namespace std::chrono_literals;

// What runs on the display besides the program: nothing, as on a bare X server, or the
// openbox window manager, as on a desktop: it frames the window, hands out the focus and
// installs the colormap of the focused window.
enum class Desktop { bare, openbox };

// A private 1280 x 1024 Xvfb of the given depth, on a display number that it picks itself,
// with the desktop running and the pointer in the far corner once the constructor returns.
class VirtualDisplay {
public:
    explicit VirtualDisplay(Desktop desktop = Desktop::bare, int depth = 24);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return display_name; }

private:
    void wait_for_window_manager() const;

    pid_t server = -1;
    pid_t window_manager = -1;
    std::string display_name;
};

// For test names: "bare" or "openbox".
const char* desktop_name(Desktop desktop);

// Pixels of a window's client area, 0xRRGGBB as the screen shows them: on screens of less
// than 24 bits each pixel is looked up in the colormap that is installed.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The program, started on a display from the root folder, with its window found by its
// process id.
class Program {
public:
    Program(const std::string& path, const VirtualDisplay& display);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The clock read right before the program was spawned.
    std::chrono::steady_clock::time_point started() const { return started_at; }
    // The exit status once the program has ended within timeout; nothing if it runs on.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);

    // The X window of the program's main window, waiting for it to be mapped.
    unsigned long window();
    Capture capture();
    std::string caption();
    // WM_NORMAL_HINTS: the least and greatest size the window allows.
    struct SizeHints {
        int min_width, min_height, max_width, max_height;
    };
    std::optional<SizeHints> size_hints();
    // Runs xdotool with args on the program's display; false if it failed.
    bool xdotool(const std::string& args);
    // Runs xdotool with args while the program is stopped, so that all of that input waits
    // for it and reaches it in one event pump.
    bool xdotool_in_one_pump(const std::string& args);
    // Asks the window to close, as a window manager's close button does.
    void request_close();
    // Moves the pointer to client pixel (x, y) of the window.
    void move_to(int x, int y);
    // Resident memory of the process, in KiB.
    long resident_kib() const;
    // Processor time that the process has used so far.
    std::chrono::nanoseconds processor_time() const;

private:
    void* connection(); // the Display*

    pid_t process = -1;
    std::chrono::steady_clock::time_point started_at;
    std::optional<int> status;
    std::string display_name;
    void* display = nullptr;
    unsigned long found_window = 0;
};
