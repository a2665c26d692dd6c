/*
 * Runs the program under test and watches it through an X connection of its own to the same
 * display. The constructor spawns it from the root folder, with its error output going to a file
 * in a temporary folder. On X desktops, window finds the viewable window carrying the program's
 * pid in a depth-first walk; on weston it reads the whole root window and finds the client area by
 * its sunken edge, storing that corner in left and top. window caches its result, and most methods
 * call it first, so they wait up to 20 s and throw with the program's error output if it has
 * ended. On weston, the title, client size and size hints come from the libwayland trace in that
 * error output.
 */
#include "program.h"

#include "child_process.h"
#include "wayland_trace.h"
#include "window_description.h"
#include "x_property.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {

using window_description::client_height;
using window_description::client_width;

// Used by both window and capture; the message thrown in window also says 20 s.
constexpr auto window_timeout = 20s;
// weston draws the pointer's image into the screen: a box this big, from this far above and
// left of the pointer, holds the image of every pointer shape at the sizes of the themes.
constexpr int pointer_box = 64;
// The covered box runs from 16 pixels above and left of the pointer to 48 pixels below and right
// of it.
constexpr int pointer_box_offset = 16;

// A window can vanish between two looks at it while the program starts or ends; the look
// then finds nothing and is simply repeated.
int ignore_x_error(Display*, XErrorEvent*)
{
    // Installed in the constructor in place of Xlib's default handler, which ends the process on
    // errors such as BadWindow. The handler is process-wide, so it covers every connection.
    return 0;
}

Display* as_display(void* display)
{
    // The connection is held as a void pointer and cast back here.
    return static_cast<Display*>(display);
}

// The viewable window of process below parent, searched depth first: a window manager puts
// each client window inside a frame of its own.
Window client_of(Display* d, Window parent, Atom pid_atom, pid_t process)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    // The child itself is checked before its subtree, so a matching frame is found ahead of
    // anything inside it. A child that carries the pid but is not viewable is still searched
    // beneath.
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (first_item(d, children[i], pid_atom, XA_CARDINAL) == static_cast<unsigned long>(process)
            && XGetWindowAttributes(d, children[i], &attributes) && attributes.map_state == IsViewable)
            found = children[i];
        if (!found)
            found = client_of(d, children[i], pid_atom, process);
    }
    if (children)
        XFree(children);
    return found;
}

// 0xRRGGBB of every pixel value of a screen of depth bits (at most 16), as the colormap that
// is installed now shows it: the screen shows a pixel through that colormap, whichever
// colormap the window asked for.
std::vector<std::uint32_t> installed_colours(Display* d, Window window, int depth)
{
    // A deeper screen would need a table of 1 << depth cells, for example 16777216 cells at 24
    // bits.
    if (depth > 16)
        throw std::runtime_error("colormap look-up is for screens of at most 16 bits");
    int installed_count = 0;
    Colormap* installed = XListInstalledColormaps(d, window, &installed_count);
    if (!installed || installed_count < 1)
        throw std::runtime_error("no colormap is installed");
    // Only the first installed colormap is used; its id is copied before the list is freed.
    const Colormap colormap = installed[0];
    XFree(installed);

    // One cell per pixel value: 256 cells at depth 8 and 65536 at depth 16.
    std::vector<XColor> cells(std::size_t { 1 } << depth);
    for (std::size_t pixel = 0; pixel < cells.size(); ++pixel)
        cells[pixel].pixel = pixel;
    XQueryColors(d, colormap, cells.data(), static_cast<int>(cells.size()));
    std::vector<std::uint32_t> colours(cells.size());
    for (std::size_t pixel = 0; pixel < cells.size(); ++pixel)
        colours[pixel] = static_cast<std::uint32_t>(
            (cells[pixel].red >> 8) << 16 | (cells[pixel].green >> 8) << 8 | (cells[pixel].blue >> 8));
    return colours;
}

// The pixels of a rectangle of window, as the screen shows them; nothing if it cannot be read.
std::optional<Capture> read_pixels(Display* d, Window window, int x, int y, int width, int height)
{
    XImage* image
        = XGetImage(d, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // XGetImage fails, for example, while the window is unmapped or the rectangle is not on the
    // screen; the error handler keeps that from ending the process.
    if (!image)
        return std::nullopt;
    Capture capture { width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)), {} };
    if (image->depth == 24 && image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
        // The usual 24-bit screen: rows of 0xXXRRGGBB words, copied as they are.
        for (int row = 0; row < height; ++row) {
            std::uint32_t* pixel = &capture.pixels[static_cast<std::size_t>(row * width)];
            // Each row starts at its own bytes_per_line offset, since rows can be padded past
            // width * 4 bytes.
            std::memcpy(pixel, image->data + row * image->bytes_per_line, static_cast<std::size_t>(width) * 4);
            for (int column = 0; column < width; ++column)
                pixel[column] &= 0xFFFFFF;
        }
    } else {
        // In every other format, each pixel value is looked up through the colormap; at throws on
        // a value outside the table.
        const std::vector<std::uint32_t> colours = installed_colours(d, window, image->depth);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column)
                capture.pixels[static_cast<std::size_t>(row * width + column)]
                    = colours.at(static_cast<std::size_t>(XGetPixel(image, column, row)));
        }
    }
    XDestroyImage(image);
    return capture;
}

// Where screen shows the top-left corner of the window's client area, told by its sunken edge:
// grey along the top and left, dark grey inside that, light at the right, in every row.
std::optional<std::pair<int, int>> client_corner(const Capture& screen)
{
    const int right = client_width - 1;
    const int bottom = client_height - 1;
    // The bounds keep every probe inside the screen, so the screen must be at least client_width
    // by client_height pixels.
    for (int y = 0; y + bottom < screen.height; ++y) {
        for (int x = 0; x + right < screen.width; ++x) {
            const auto is = [&](int dx, int dy, std::uint32_t colour) { return screen.at(x + dx, y + dy) == colour; };
            // Ten probes at the corners and just inside them. Rows are scanned top to bottom, so
            // the topmost and then leftmost match wins.
            if (is(0, 0, 0x808080) && is(right, 0, 0xFFFFFF) && is(right - 1, 0, 0x808080) && is(1, 1, 0x404040)
                && is(right - 2, 1, 0x404040) && is(right - 1, 1, 0xD4D0C8) && is(0, bottom, 0x808080)
                && is(1, bottom, 0x404040) && is(right - 1, bottom, 0xD4D0C8) && is(right, bottom, 0xFFFFFF))
                return std::pair { x, y };
        }
    }
    return std::nullopt;
}

} // namespace

Program::Program(const std::string& path, const VirtualDisplay& virtual_display, Trace trace,
    const std::vector<std::string>& arguments)
    : desktop(virtual_display.desktop())
    , display_name(virtual_display.name())
    , folder((std::filesystem::temp_directory_path() / "brelvox-program-XXXXXX").string())
{
    // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so folder then holds the
    // real name.
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("cannot make a folder for the program's error output");
    std::vector<std::string> environment = virtual_display.program_environment();
    // Either asks libwayland to trace the client's requests to stderr, or passes WAYLAND_DEBUG
    // with no value.
    environment.emplace_back(trace == Trace::wayland ? "WAYLAND_DEBUG=client" : "WAYLAND_DEBUG");

    // From the root folder, so nothing that the program shows can come from where it runs.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    // File descriptor 2 opens on folder/stderr, truncated and with mode 0600; error_output and
    // wayland_trace read it.
    posix_spawn_file_actions_addopen(&actions, 2, (folder + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    started_at = std::chrono::steady_clock::now();
    std::vector<std::string> command { path };
    command.insert(command.end(), arguments.begin(), arguments.end());
    process = spawn(command, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // Opened after the spawn; a failure here throws out of the constructor.
    display = XOpenDisplay(display_name.c_str());
    if (!display)
        throw std::runtime_error("cannot open " + display_name);
    XSetErrorHandler(ignore_x_error);
}

Program::~Program()
{
    // status is set only once wait_exit has reaped the process. Otherwise the process is killed
    // and reaped here so it leaves no zombie.
    if (!status) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
    XCloseDisplay(as_display(display));
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder, ignored);
}

std::optional<int> Program::wait_exit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status) {
        int raw = 0;
        if (waitpid(process, &raw, WNOHANG) == process) {
            // Signals map above 128: SIGKILL, which is 9, gives 137. Once status is set, later
            // calls return it without polling.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(5ms);
    }
    return status;
}

std::string Program::error_output() const
{
    return read_file(folder + "/stderr");
}

void Program::check_running(const std::string& what)
{
    // A zero timeout makes a single non-blocking check.
    if (wait_exit(0ms))
        report_end(what);
}

// The last lines of the error output tell why, leaving out libwayland's trace, whose lines
// start with a time in brackets.
void Program::report_end(const std::string& what)
{
    const std::string last = last_lines(error_output(), 12, "[");
    // value_or(-1) shows -1 only when called before the exit was seen.
    throw std::runtime_error("the program ended with status " + std::to_string(status.value_or(-1)) + " " + what
        + (last.empty() ? "; it wrote nothing to stderr" : "; its error output ends:" + last));
}

unsigned long Program::window()
{
    // Once found, the window is never searched for again; on weston the cached window is the root.
    if (found_window)
        return found_window;
    const auto deadline = std::chrono::steady_clock::now() + window_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked on every pass, so a program that dies early throws with its error output instead
        // of waiting 20 s.
        check_running("before its window appeared");
        if (const auto found = find_window())
            return found_window = *found;
        std::this_thread::sleep_for(2ms);
    }
    throw std::runtime_error("the program's window did not appear within 20 s");
}

std::optional<unsigned long> Program::find_window()
{
    Display* d = as_display(display);
    const Window root = DefaultRootWindow(d);
    if (desktop != Desktop::weston) {
        const Window found = client_of(d, root, XInternAtom(d, "_NET_WM_PID", False), process);
        return found ? std::optional<unsigned long>(found) : std::nullopt;
    }
    // weston shows the program inside the root window, so the whole screen is read to find the
    // client area.
    const auto screen = read_pixels(d, root, 0, 0, DisplayWidth(d, 0), DisplayHeight(d, 0));
    const auto corner = screen ? client_corner(*screen) : std::nullopt;
    if (!corner)
        return std::nullopt;
    // left and top are written only here; capture and move_to use them as they stand.
    left = corner->first;
    top = corner->second;
    return root;
}

Capture Program::capture()
{
    check_running("while its window was read");
    Display* d = as_display(display);
    const Window shown_in = window();
    // A window that a window manager takes over as it starts is off the screen for a moment,
    // and a program that dies takes its window with it a moment before it ends.
    std::optional<Capture> capture;
    for (const auto deadline = std::chrono::steady_clock::now() + window_timeout; !capture;) {
        // On weston the size is the fixed client size. On X it is reread on every try, since a
        // window manager can change it.
        Size size { client_width, client_height };
        if (desktop != Desktop::weston) {
            XWindowAttributes attributes {};
            XGetWindowAttributes(d, shown_in, &attributes);
            size = { attributes.width, attributes.height };
        }
        capture = read_pixels(d, shown_in, left, top, size.width, size.height);
        if (capture)
            break;
        check_running("while its window was read");
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the program's window left the screen for good");
        std::this_thread::sleep_for(5ms);
    }
    if (desktop == Desktop::weston) {
        Window root_back = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int in_window_x = 0;
        int in_window_y = 0;
        unsigned buttons = 0;
        // Pointer coordinates relative to the root. For example, with the pointer at (400, 300)
        // and the corner at (100, 50), the box runs from (284, 234) to (348, 298) in capture
        // coordinates.
        XQueryPointer(d, shown_in, &root_back, &child, &x, &y, &in_window_x, &in_window_y, &buttons);
        const int box_left = x - left - pointer_box_offset;
        const int box_top = y - top - pointer_box_offset;
        capture->covered = Capture::Box { box_left, box_top, box_left + pointer_box, box_top + pointer_box };
    }
    return *capture;
}

std::pair<int, int> Program::client_place()
{
    if (desktop == Desktop::weston) {
        // Called only so that left and top are set.
        window();
        return { left, top };
    }
    Display* d = as_display(display);
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translates the window's origin to root coordinates: where the client area sits on screen,
    // inside any frame around it.
    XTranslateCoordinates(d, window(), DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return { x, y };
}

std::string Program::wayland_trace() const
{
    std::string trace = error_output();
    // Lines containing " -> " appear only when the program was started with tracing.
    if (trace.find(" -> ") == std::string::npos)
        throw std::logic_error("start the program with Program::Trace::wayland to read what it asked of weston");
    return trace;
}

std::string Program::caption()
{
    // Waits for the window first, even on weston, where the title comes from the trace.
    window();
    if (desktop == Desktop::weston)
        return wayland_window(wayland_trace()).title;
    Display* d = as_display(display);
    const Atom name_atom = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // Reads up to 1024 longs of UTF8_STRING; if the property is absent, the caption is empty.
    if (XGetWindowProperty(d, window(), name_atom, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data)
        text.assign(reinterpret_cast<char*>(data), items);
    if (data)
        XFree(data);
    return text;
}

Program::Size Program::client_size()
{
    window();
    if (desktop == Desktop::weston) {
        const auto client = wayland_window(wayland_trace()).client;
        if (!client)
            throw std::runtime_error("the trace shows no picture put on the window");
        return { client->width, client->height };
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(as_display(display), window(), &attributes);
    return { attributes.width, attributes.height };
}

std::optional<Program::SizeHints> Program::size_hints()
{
    window();
    if (desktop == Desktop::weston) {
        const WaylandWindow asked = wayland_window(wayland_trace());
        if (!asked.min_size || !asked.max_size)
            return std::nullopt;
        return SizeHints { asked.min_size->width, asked.min_size->height, asked.max_size->width,
            asked.max_size->height };
    }
    XSizeHints hints {};
    long supplied = 0;
    if (!XGetWMNormalHints(as_display(display), window(), &hints, &supplied))
        return std::nullopt;
    // Both a minimum and a maximum must be supplied; with either one missing, nothing comes back.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize))
        return std::nullopt;
    return SizeHints { hints.min_width, hints.min_height, hints.max_width, hints.max_height };
}

bool Program::xdotool(const std::string& args)
{
    // args go to the shell unquoted, so they can carry pipes, as activate uses; true only on exit
    // status 0.
    const std::string command = "DISPLAY=" + display_name + " xdotool " + args + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool Program::xdotool_in_one_pump(const std::string& args)
{
    if (desktop == Desktop::weston)
        throw std::logic_error("xdotool_in_one_pump is for X desktops");
    check_running("before input in one pump");
    // Stopped, the program reads none of the events, so they all arrive in one batch once it
    // continues.
    kill(process, SIGSTOP);
    // The signal takes effect on the way into the kernel; wait until it has.
    const std::string stat_path = "/proc/" + std::to_string(process) + "/stat";
    for (auto state = 'R'; state != 'T' && state != 'Z';) {
        std::ifstream stat_file(stat_path);
        std::string stat;
        std::getline(stat_file, stat);
        const std::size_t name_end = stat.rfind(')');
        // The state is the field after the last ')', since the process name can itself contain
        // one. "1234 (prog) T 1" gives 'T'; an unreadable file counts as 'Z' and ends the wait.
        state = name_end == std::string::npos || name_end + 2 >= stat.size() ? 'Z' : stat[name_end + 2];
        if (state != 'T' && state != 'Z')
            std::this_thread::sleep_for(1ms);
    }
    const bool sent = xdotool(args);
    // A round trip of our own after xdotool's: the server has sent the program every event.
    XSync(as_display(display), False);
    kill(process, SIGCONT);
    return sent;
}

bool Program::activate(unsigned long window)
{
    if (desktop != Desktop::openbox && desktop != Desktop::fluxbox)
        throw std::logic_error("activate is for X window managers");
    // A window of 0 means the program's own.
    const std::string id = std::to_string(window ? window : this->window());
    // Up to 50 tries, 100 ms apart.
    for (int attempt = 0; attempt < 50; ++attempt) {
        xdotool("windowactivate --sync " + id);
        // grep -qx succeeds only when the active window's id is exactly this one.
        if (xdotool("getactivewindow 2>/dev/null | grep -qx " + id))
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

void Program::request_close()
{
    if (desktop == Desktop::weston)
        throw std::logic_error("request_close is for X desktops");
    Display* d = as_display(display);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window();
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The same close request a window manager sends, delivered straight to the window and flushed
    // at once.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window(), False, NoEventMask, &event);
    XFlush(d);
}

void Program::move_to(int x, int y)
{
    if (desktop == Desktop::weston)
        xdotool("mousemove " + std::to_string(std::max(0, left + x)) + " " + std::to_string(std::max(0, top + y)));
    else
        xdotool("mousemove --window " + std::to_string(window()) + " " + std::to_string(x) + " " + std::to_string(y));
}

std::chrono::nanoseconds Program::processor_time()
{
    clockid_t clock {};
    timespec time {};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0) {
        // Throws with the error output if the program has ended; otherwise the generic error
        // follows.
        check_running("while its processor time was read");
        throw std::runtime_error("cannot read the program's processor time");
    }
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

long Program::resident_kib() const
{
    std::ifstream status_file("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status_file, line)) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    // 0 when the file cannot be read or has no such line.
    return 0;
}
