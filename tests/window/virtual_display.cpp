#include "virtual_display.h"

#include "child_process.h"
#include "x_property.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// weston's output, a window at the top-left corner of a larger screen: the pointer can rest
// beside it, off the Wayland desktop.
constexpr int weston_width = 1280;
constexpr int weston_height = 1024;
// A plain background in a colour of its own tells when weston's shell has drawn the desktop;
// without a panel the whole output is the desktop's work area.
constexpr unsigned long weston_background = 0x204060;
constexpr char weston_config[] = "[core]\n"
                                 "idle-time=0\n"
                                 "\n"
                                 "[shell]\n"
                                 "panel-position=none\n"
                                 "background-image=\n"
                                 "background-color=0xff204060\n"
                                 "locking=false\n";

std::string private_folder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "brelvox-desktop-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("cannot make a folder for the desktop");
    // mkdtemp makes it 0700, as a Wayland runtime folder must be.
    return folder;
}

template <typename Ready> void wait_until(Ready ready, std::chrono::seconds timeout, const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(what);
        std::this_thread::sleep_for(10ms);
    }
}

// Whether a window manager that follows the desktop conventions manages the screen: the root
// names its check window, and the check window names itself.
bool window_manager_runs(Display* d)
{
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const auto named = first_item(d, DefaultRootWindow(d), check, XA_WINDOW);
    return named && first_item(d, *named, check, XA_WINDOW) == named;
}

// Whether the window manager has put window into a frame of its own and shown it.
bool managed(Display* d, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, window, &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    XWindowAttributes attributes;
    return parent != root && XGetWindowAttributes(d, window, &attributes) && attributes.map_state == IsViewable;
}

// A window manager that has announced itself may still be setting up, and one that is setting
// up can let a window's request to be shown pass unanswered. It is ready once it has shown a
// window of its own, asked again every quarter of a second.
void wait_until_it_manages_windows(Display* d, const std::string& what)
{
    const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    auto asked = std::chrono::steady_clock::now() - 1s;
    wait_until(
        [&] {
            if (std::chrono::steady_clock::now() - asked > 250ms) {
                XMapWindow(d, probe);
                XSync(d, False);
                asked = std::chrono::steady_clock::now();
            }
            return managed(d, probe);
        },
        20s, what);
    XDestroyWindow(d, probe);
    XSync(d, False);
}

unsigned long root_pixel(Display* d, int x, int y)
{
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// Runs look on a connection of its own to the display.
template <typename Look> auto on_display(const std::string& name, Look look)
{
    Display* d = XOpenDisplay(name.c_str());
    if (!d)
        throw std::runtime_error("cannot open " + name);
    struct Closer {
        Display* d;
        ~Closer() { XCloseDisplay(d); }
    } closer { d };
    return look(d);
}

// weston's output: the one window on the screen.
Window output_window(Display* d)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) || count == 0)
        throw std::runtime_error("weston's output is not on the screen");
    const Window output = children[count - 1];
    XFree(children);
    return output;
}

// Asks process to end, and makes it end where it does not within a second: fluxbox, for one,
// can let a request pass.
void end_process(pid_t process)
{
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    for (int look = 0; look < 100; ++look) {
        if (waitpid(process, nullptr, WNOHANG) == process)
            return;
        std::this_thread::sleep_for(10ms);
    }
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

} // namespace

const char* desktop_name(Desktop desktop)
{
    switch (desktop) {
    case Desktop::bare:
        return "bare";
    case Desktop::openbox:
        return "openbox";
    case Desktop::fluxbox:
        return "fluxbox";
    case Desktop::weston:
        return "weston";
    }
    return "?";
}

VirtualDisplay::VirtualDisplay(Desktop desktop, int depth, DesktopStart start)
    : kind(desktop)
    , runtime_dir(private_folder())
{
    try {
        start_server(depth);
        // The pointer's position over the window sets the pace, so it waits in the screen's
        // far corner, outside where the window opens (and, under weston, outside weston's
        // output), until a test moves it.
        park_pointer(desktop == Desktop::weston ? 1439 : 1279, desktop == Desktop::weston ? 1079 : 1023);
        switch (desktop) {
        case Desktop::bare:
            break;
        case Desktop::openbox:
            start_window_manager("openbox", start);
            break;
        case Desktop::fluxbox:
            start_window_manager("fluxbox", start);
            break;
        case Desktop::weston:
            start_weston();
            break;
        }
    } catch (...) {
        stop();
        throw;
    }
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::start_server(int depth)
{
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string size = kind == Desktop::weston ? "1440x1080x" : "1280x1024x";
    server = spawn({ "Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", size + std::to_string(depth),
                       "-nolisten", "tcp", "-noreset" },
        {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);

    // Xvfb writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    display_name = ":" + number;
}

void VirtualDisplay::stop()
{
    end_process(desktop_process);
    end_process(server);
    std::error_code ignored;
    std::filesystem::remove_all(runtime_dir, ignored);
}

std::vector<std::string> VirtualDisplay::program_environment() const
{
    if (kind == Desktop::weston)
        return { "WAYLAND_DISPLAY=wayland-brelvox", "XDG_RUNTIME_DIR=" + runtime_dir, "DISPLAY", "SDL_VIDEODRIVER" };
    // Not the Wayland desktop that the tests may run on.
    return { "DISPLAY=" + display_name, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER" };
}

// The window manager keeps what it writes in a home of its own, not the user's.
void VirtualDisplay::start_window_manager(const char* program, DesktopStart start)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    desktop_process = spawn({ program }, { "DISPLAY=" + display_name, "HOME=" + runtime_dir }, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (start == DesktopStart::starting)
        return;
    on_display(display_name, [&](Display* d) {
        const std::string failure = std::string(program) + " did not take the screen of " + display_name;
        wait_until([&] { return window_manager_runs(d); }, 20s, failure);
        wait_until_it_manages_windows(d, failure);
        return 0;
    });
}

void VirtualDisplay::start_weston()
{
    const std::string config = runtime_dir + "/weston.ini";
    std::ofstream(config) << weston_config;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(
        &actions, 2, (runtime_dir + "/weston.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    desktop_process = spawn({ "weston", "--config=" + config, "--backend=x11-backend.so", "--use-pixman",
                                "--width=" + std::to_string(weston_width), "--height=" + std::to_string(weston_height),
                                "--socket=wayland-brelvox" },
        { "DISPLAY=" + display_name, "XDG_RUNTIME_DIR=" + runtime_dir, "WAYLAND_DISPLAY" }, &actions);
    posix_spawn_file_actions_destroy(&actions);

    // Its socket takes clients once it exists, and its shell has set up the desktop once the
    // background shows; a window placed before that could end up under the shell's own.
    on_display(display_name, [&](Display* d) {
        wait_until(
            [&] {
                if (waitpid(desktop_process, nullptr, WNOHANG) == desktop_process) {
                    desktop_process = -1;
                    throw std::runtime_error(
                        "weston ended at its start: " + last_lines(read_file(runtime_dir + "/weston.log"), 12));
                }
                return std::filesystem::exists(runtime_dir + "/wayland-brelvox")
                    && root_pixel(d, weston_width / 2, weston_height / 2) == weston_background;
            },
            20s, "weston did not show its desktop on " + display_name);
        // Keys typed on the X server reach weston, and through it the program, wherever the
        // pointer rests: off weston's output too.
        XSetInputFocus(d, output_window(d), RevertToPointerRoot, CurrentTime);
        XSync(d, False);
        return 0;
    });
}

void VirtualDisplay::park_pointer(int x, int y) const
{
    const std::string park = "DISPLAY=" + display_name + " xdotool mousemove " + std::to_string(x) + " "
        + std::to_string(y) + " >/dev/null 2>&1";
    if (std::system(park.c_str()) != 0)
        throw std::runtime_error("xdotool could not move the pointer on " + display_name);
}
