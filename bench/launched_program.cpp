/*
 * Starts a program on a given X display with posix_spawn and reads its window back through the
 * bench's own Xlib connection to that display. The constructor opens the connection first, so a
 * bad display name fails before anything is spawned, and it reads the clock just before the spawn.
 * window() polls the root's children until a viewable one whose _NET_WM_PID names the spawned
 * process appears, then keeps it; capture() goes through window() and copies the window's pixels.
 * The destructor kills and reaps the process, then closes the connection.
 */
#include "launched_program.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

Display* as_display(void* display)
{
    return static_cast<Display*>(display);
}

// The bench's environment, with the display replaced.
std::vector<std::string> environment_on(const std::string& display_name)
{
    // DISPLAY goes first and every inherited DISPLAY entry is skipped, so the child sees exactly
    // one, naming the given server.
    std::vector<std::string> entries { "DISPLAY=" + display_name };
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("DISPLAY="))
            entries.push_back(entry);
    }
    return entries;
}

// The process id that a window's _NET_WM_PID names; -1 for none.
pid_t owner_of(Display* d, Window window)
{
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    pid_t owner = -1;
    // One 32-bit CARDINAL is asked for; Xlib hands format-32 data back as unsigned long, so that
    // is how it is read. A failed call, a property of another type or an empty result leaves -1.
    if (XGetWindowProperty(d, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
            == Success
        && data && items == 1)
        owner = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    // Xlib may set data even when items is not 1, so it is freed on every path.
    if (data)
        XFree(data);
    return owner;
}

} // namespace

LaunchedProgram::LaunchedProgram(const std::string& path, const std::string& display_name)
    : display(XOpenDisplay(display_name.c_str()))
{
    if (!display)
        throw std::runtime_error("cannot open " + display_name);
    // env points into the strings held by entries, so entries must stay alive until posix_spawn
    // has run.
    std::vector<std::string> entries = environment_on(display_name);
    std::vector<char*> env;
    env.reserve(entries.size() + 1);
    for (std::string& entry : entries)
        env.push_back(entry.data());
    env.push_back(nullptr);
    std::string program = path;
    char* argv[] = { program.data(), nullptr };
    // From the root folder, so nothing that the program shows can come from where it runs.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    // Only the spawn itself runs after this reading, so the launch time counts nothing the bench
    // does before it.
    started_at = BenchClock::now();
    const int failed = posix_spawn(&process, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number rather than -1. The destructor does not run for a
    // constructor that throws, so the connection opened above is closed here.
    if (failed) {
        XCloseDisplay(as_display(display));
        throw std::runtime_error("cannot start " + path);
    }
}

LaunchedProgram::~LaunchedProgram()
{
    // SIGKILL cannot be caught, and waitpid reaps the child so no zombie is left.
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
    XCloseDisplay(as_display(display));
}

unsigned long LaunchedProgram::window()
{
    Display* d = as_display(display);
    // The wait gives up after 10 s, looking again every 2 ms.
    const BenchClock::time_point deadline = BenchClock::now() + 10s;
    // Once a window is found, found_window is nonzero and later calls return it without asking the
    // server.
    while (!found_window && BenchClock::now() < deadline) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // Only direct children of the root are searched, so the window must be top-level.
        XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && !found_window; ++i) {
            XWindowAttributes attributes;
            // Attributes are read only for windows the process owns, and a window that is not yet
            // mapped and viewable does not count.
            if (owner_of(d, children[i]) == process && XGetWindowAttributes(d, children[i], &attributes)
                && attributes.map_state == IsViewable)
                found_window = children[i];
        }
        if (children)
            XFree(children);
        if (!found_window)
            std::this_thread::sleep_for(2ms);
    }
    if (!found_window)
        throw std::runtime_error("the program's window did not appear");
    return found_window;
}

Capture LaunchedProgram::capture()
{
    Display* d = as_display(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, window(), &attributes);
    XImage* image = XGetImage(d, window(), 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("cannot read the window");
    Capture capture { attributes.width, attributes.height, {} };
    capture.pixels.reserve(static_cast<std::size_t>(capture.width * capture.height));
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x)
            capture.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return capture;
}
