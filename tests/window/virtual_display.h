#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// A private X server, Xvfb, with a desktop on it, for driving the real program: xdotool gives
// the input, Xlib reads the screen back.

using namespace std::chrono_literals;

// What the program runs on:
// - bare: an X server with nothing else, where nobody frames the window or hands out the focus;
// - openbox, fluxbox: X window managers, which frame the window, hand out the focus and
//   install the colormap of the focused window; fluxbox maps its frames late;
// - weston: a Wayland compositor, whose output is a window of the Xvfb. The program talks
//   Wayland to it, with no X display, and input sent to the Xvfb reaches it through weston.
enum class Desktop { bare, openbox, fluxbox, weston };

// For test names: "bare", "openbox", "fluxbox" or "weston".
const char* desktop_name(Desktop desktop);

// Whether the constructor waits until the desktop has taken the screen, or returns while it
// is still starting, as when a session starts its programs together with its window manager.
enum class DesktopStart { ready, starting };

// A private Xvfb of the given depth, on a display number that it picks itself, with the
// desktop running. The pointer rests where no window opens until a test moves it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(Desktop desktop = Desktop::bare, int depth = 24, DesktopStart start = DesktopStart::ready);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    Desktop desktop() const { return kind; }
    // The X display: the program's own on X desktops, weston's host under weston.
    const std::string& name() const { return display_name; }
    // What a program needs in its environment to open its window on this desktop.
    std::vector<std::string> program_environment() const;

private:
    void start_server(int depth);
    void stop();
    void start_window_manager(const char* program, DesktopStart start);
    void start_weston();
    void park_pointer(int x, int y) const;

    Desktop kind;
    pid_t server = -1;
    pid_t desktop_process = -1;
    std::string display_name;
    std::string runtime_dir; // weston's XDG_RUNTIME_DIR, with its socket
};
