/*
 * Runs the program under test on a private X display and looks at it from outside. VirtualDisplay
 * starts Xvfb, and openbox when asked, and waits until each is ready. Program spawns the
 * executable with DISPLAY pointing there and opens its own Xlib connection to the same server.
 * Queries find the program's mapped window by its _NET_WM_PID once, cache it, and read pictures,
 * caption and size hints through that connection, while input goes through xdotool in a shell. A
 * Program needs its VirtualDisplay running while it is built, and keeps only a copy of the
 * display's name.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

// Entries of extra_env come first and every inherited DISPLAY entry is dropped, so the child sees
// only the DISPLAY given here. posix_spawnp searches PATH for args[0]. The char pointers point
// into args and env_strings, which live until the call returns.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
    const posix_spawn_file_actions_t* actions = nullptr)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> env_strings(extra_env);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!entry.starts_with("DISPLAY="))
            env_strings.push_back(entry);
    }
    std::vector<char*> env;
    env.reserve(env_strings.size() + 1);
    for (std::string& entry : env_strings)
        env.push_back(entry.data());
    env.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawnp reports failure by its return value, not through errno; nonzero means no child
    // was started.
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), env.data()) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

// A window can vanish between two looks at it while the program starts or ends; the look
// then finds nothing and is simply repeated.
int ignore_x_error(Display*, XErrorEvent*)
{
    // Installed for the whole process, this replaces Xlib's default handler, which would print the
    // error and end the test process; the value returned is ignored by Xlib.
    return 0;
}

// The first item of a window's property of the given type, or nothing where the window
// has no such property.
std::optional<unsigned long> first_item(Display* d, Window window, Atom property, Atom type)
{
    Atom actual_type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> item;
    // Xlib hands back format-32 data as an array of long in client memory, which is why the item
    // is read as a whole unsigned long. A missing property or one of another type comes back with
    // items 0, so the result stays empty.
    if (XGetWindowProperty(d, window, property, 0, 1, False, type, &actual_type, &format, &items, &after, &data)
            == Success
        && data && items == 1)
        item = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return item;
}

// Program keeps its connection as void* so that its header needs no Xlib types; this turns it
// back.
Display* as_display(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

VirtualDisplay::VirtualDisplay(Desktop desktop, int depth)
{
    // Xvfb's -displayfd writes to the write end of this pipe; the parent reads the other end.
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The children never hold the read end, so only the parent reads it.
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    // Standard error of each child started with these actions goes to /dev/null; the same actions
    // are reused for openbox below.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    server = spawn({ "Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                       "1280x1024x" + std::to_string(depth), "-nolisten", "tcp", "-noreset" },
        {}, &actions);
    // With the parent's write end closed, the only writer left is Xvfb, so if Xvfb dies without
    // writing, the read below sees end of file and the number stays empty.
    close(ready[1]);

    // Xvfb writes its display number once it accepts connections.
    std::string number;
    char c = 0;
    // Bytes are read one at a time up to the newline or end of file; "1\n" gives the name ":1".
    while (read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    if (number.empty()) {
        posix_spawn_file_actions_destroy(&actions);
        throw std::runtime_error("Xvfb did not start");
    }
    display_name = ":" + number;

    // The constructor waits for openbox before returning, so a program started afterwards is
    // framed and focused.
    if (desktop == Desktop::openbox) {
        window_manager = spawn({ "openbox" }, { "DISPLAY=" + display_name }, &actions);
        wait_for_window_manager();
    }
    posix_spawn_file_actions_destroy(&actions);

    // The pointer's position over the window sets the pace, so it waits in the screen's far
    // corner, outside where the window opens, until a test moves it.
    const std::string park = "DISPLAY=" + display_name + " xdotool mousemove 1279 1023 >/dev/null 2>&1";
    // std::system is nonzero when the shell or xdotool fails, which here ends construction with an
    // exception.
    if (std::system(park.c_str()) != 0)
        throw std::runtime_error("xdotool could not move the pointer on " + display_name);
}

// A window manager announces itself on the root window once it manages the screen; a
// window mapped before that would be placed and focused by nobody.
void VirtualDisplay::wait_for_window_manager() const
{
    // Polls on a connection of its own, closed again before any throw: every 10 ms for up to 10 s
    // it checks for a WINDOW item in _NET_SUPPORTING_WM_CHECK on the root. Its presence is enough;
    // the window it names is not checked.
    Display* d = XOpenDisplay(display_name.c_str());
    if (!d)
        throw std::runtime_error("cannot open " + display_name);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    bool managed = false;
    while (!managed && std::chrono::steady_clock::now() < deadline) {
        managed = first_item(d, DefaultRootWindow(d), check, XA_WINDOW).has_value();
        if (!managed)
            std::this_thread::sleep_for(10ms);
    }
    XCloseDisplay(d);
    if (!managed)
        throw std::runtime_error("openbox did not take the screen of " + display_name);
}

VirtualDisplay::~VirtualDisplay()
{
    // window_manager stays -1 on a bare display, so only openbox is stopped here. It goes before
    // the server, and each process is reaped with waitpid so none is left as a zombie.
    if (window_manager > 0) {
        kill(window_manager, SIGTERM);
        waitpid(window_manager, nullptr, 0);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

const char* desktop_name(Desktop desktop)
{
    // Every value other than openbox gives "bare".
    return desktop == Desktop::openbox ? "openbox" : "bare";
}

Program::Program(const std::string& path, const VirtualDisplay& virtual_display)
    : display_name(virtual_display.name())
{
    // From the root folder, so nothing that the program shows can come from where it runs.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    // The clock is read before the spawn, so time measured from started() includes starting the
    // process.
    started_at = std::chrono::steady_clock::now();
    // Nothing here waits for the program's window; window() does that on first use.
    process = spawn({ path }, { "DISPLAY=" + display_name }, &actions);
    posix_spawn_file_actions_destroy(&actions);
    display = XOpenDisplay(display_name.c_str());
    if (!display)
        throw std::runtime_error("cannot open " + display_name);
    // The handler is process-wide; X errors from windows that vanish mid-search are then ignored.
    XSetErrorHandler(ignore_x_error);
}

Program::~Program()
{
    // Once wait_exit has recorded a status the child has been reaped, and its pid must not be
    // signalled again: it may already belong to another process.
    if (!status) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
    XCloseDisplay(as_display(display));
}

// Polls waitpid every 5 ms until the child ends or the timeout passes; a zero timeout still checks
// once. After a status is stored, later calls return it at once without waiting again.
std::optional<int> Program::wait_exit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status) {
        int raw = 0;
        if (waitpid(process, &raw, WNOHANG) == process) {
            // Exit status as a shell reports it: a normal exit gives its code, death by signal
            // gives 128 plus the signal, e.g. SIGKILL (9) gives 137.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(5ms);
    }
    return status;
}

void* Program::connection()
{
    return display;
}

namespace {

// The viewable window of process below parent, searched depth first: a window manager puts
// each client window inside a frame of its own.
Window client_of(Display* d, Window parent, Atom pid_atom, pid_t process)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Fails when parent has gone away meanwhile; the silenced error leaves 0, and window() simply
    // looks again.
    if (!XQueryTree(d, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    // Each child is checked itself first, then its subtree, and the search stops at the first
    // match. Both the pid and IsViewable must hold, so a window of the program that is not yet
    // mapped is passed over. Under openbox the client sits inside a frame and is found through the
    // recursion.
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
    // A table of 1 << depth colours stays small only for small depths: 16 bits gives 65536 cells.
    if (depth > 16)
        throw std::runtime_error("colormap look-up is for screens of at most 16 bits");
    int installed_count = 0;
    Colormap* installed = XListInstalledColormaps(d, window, &installed_count);
    if (!installed || installed_count < 1)
        throw std::runtime_error("no colormap is installed");
    // The first colormap listed as installed for the window's screen is the one used.
    const Colormap colormap = installed[0];
    XFree(installed);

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

} // namespace

unsigned long Program::window()
{
    // found_window is 0 until the first successful search; after that the same window is returned
    // without looking again.
    if (found_window)
        return found_window;
    Display* d = as_display(display);
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        found_window = client_of(d, DefaultRootWindow(d), pid_atom, process);
        if (found_window)
            return found_window;
        // The search is repeated every 2 ms for up to 10 s before giving up with an exception.
        std::this_thread::sleep_for(2ms);
    }
    throw std::runtime_error("the program's window did not appear");
}

Capture Program::capture()
{
    Display* d = as_display(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(d, window(), &attributes);
    // Reading from (0, 0) at the window's own width and height takes the client area only, never a
    // window manager's frame.
    XImage* image = XGetImage(d, window(), 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("cannot read the window");
    Capture capture { attributes.width, attributes.height, {} };
    capture.pixels.resize(static_cast<std::size_t>(capture.width * capture.height));
    if (attributes.depth == 24 && image->bits_per_pixel == 32 && image->byte_order == LSBFirst) {
        // The usual 24-bit screen: rows of 0xXXRRGGBB words, copied as they are.
        for (int y = 0; y < capture.height; ++y) {
            // Rows are copied one by one because bytes_per_line may be larger than width * 4; the
            // words come out as 0xRRGGBB on a little-endian host, and the mask clears the top
            // byte.
            std::uint32_t* row = &capture.pixels[static_cast<std::size_t>(y * capture.width)];
            std::memcpy(row, image->data + y * image->bytes_per_line, static_cast<std::size_t>(capture.width) * 4);
            for (int x = 0; x < capture.width; ++x)
                row[x] &= 0xFFFFFF;
        }
    } else {
        // Every other layout goes through the installed colormap. A 24-bit screen not stored as
        // LSBFirst 32-bit words makes installed_colours throw, and colours.at throws on a pixel
        // value outside the table.
        const std::vector<std::uint32_t> colours = installed_colours(d, window(), attributes.depth);
        for (int y = 0; y < capture.height; ++y) {
            for (int x = 0; x < capture.width; ++x)
                capture.pixels[static_cast<std::size_t>(y * capture.width + x)]
                    = colours.at(static_cast<std::size_t>(XGetPixel(image, x, y)));
        }
    }
    XDestroyImage(image);
    return capture;
}

std::string Program::caption()
{
    Display* d = as_display(display);
    const Atom name_atom = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // At most 1024 32-bit units, 4096 bytes, are asked for. The name is read only from
    // _NET_WM_NAME of type UTF8_STRING, so a window that sets another type gets an empty string.
    if (XGetWindowProperty(d, window(), name_atom, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data)
        text.assign(reinterpret_cast<char*>(data), items);
    if (data)
        XFree(data);
    return text;
}

std::optional<Program::SizeHints> Program::size_hints()
{
    XSizeHints hints {};
    long supplied = 0;
    if (!XGetWMNormalHints(as_display(display), window(), &hints, &supplied))
        return std::nullopt;
    // Hints are given only when both the least and the greatest size were supplied; a window that
    // sets just one of them yields nothing.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize))
        return std::nullopt;
    return SizeHints { hints.min_width, hints.min_height, hints.max_width, hints.max_height };
}

bool Program::xdotool(const std::string& args)
{
    // args reaches the shell unquoted and is split into words there; the output is thrown away,
    // and only exit status 0 counts as success.
    const std::string command = "DISPLAY=" + display_name + " xdotool " + args + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool Program::xdotool_in_one_pump(const std::string& args)
{
    kill(process, SIGSTOP);
    // The signal takes effect on the way into the kernel; wait until it has.
    const std::string stat_path = "/proc/" + std::to_string(process) + "/stat";
    // The process state is the field after the command name in /proc/<pid>/stat. The name is
    // searched from the end for ')' because it may itself contain ')' or spaces. 'T' means
    // stopped; a file that cannot be read gives an empty line and counts as 'Z', so a process that
    // has ended also stops the wait.
    for (auto state = 'R'; state != 'T' && state != 'Z';) {
        std::ifstream stat_file(stat_path);
        std::string stat;
        std::getline(stat_file, stat);
        const std::size_t name_end = stat.rfind(')');
        state = name_end == std::string::npos || name_end + 2 >= stat.size() ? 'Z' : stat[name_end + 2];
        if (state != 'T' && state != 'Z')
            std::this_thread::sleep_for(1ms);
    }
    const bool sent = xdotool(args);
    // A round trip of our own after xdotool's: the server has sent the program every event.
    XSync(as_display(display), False);
    // The program is resumed whether or not xdotool succeeded.
    kill(process, SIGCONT);
    return sent;
}

void Program::request_close()
{
    Display* d = as_display(display);
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window();
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, that is,
    // the program, with no window manager in between. Whether the program ends is seen later
    // through wait_exit.
    XSendEvent(d, window(), False, NoEventMask, &event);
    // Flushed at once, since nothing else would send the request to the server.
    XFlush(d);
}

void Program::move_to(int x, int y)
{
    // Coordinates are relative to the window's client area; xdotool's result is not checked.
    xdotool("mousemove --window " + std::to_string(window()) + " " + std::to_string(x) + " " + std::to_string(y));
}

std::chrono::nanoseconds Program::processor_time() const
{
    clockid_t clock {};
    timespec time {};
    // The clock id of another process fails once that process is gone, which ends the call with an
    // exception.
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("the program has ended");
    // E.g. tv_sec 1 and tv_nsec 500000000 give 1.5 s.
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
    // Also 0 when the status file cannot be read or has no VmRSS line.
    return 0;
}
