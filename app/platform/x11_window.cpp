#include "x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <chrono>
#include <thread>

namespace {

XErrorHandler sdl_handler = nullptr;

// SDL gives the window the keyboard focus as it shows it wherever it finds no window manager,
// as on a bare X server. A window manager that is still starting is not found yet, and when it
// has put the window into a frame of its own before the request arrives, the window is mapped
// but not viewable until the frame is: the server refuses the request with BadMatch, and Xlib's
// default handler, to which SDL's passes every error, would end the program. That window
// manager hands out the focus itself, so the refusal costs nothing.
int tolerate_focus_refusal(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_SetInputFocus && error->error_code == BadMatch)
        return 0;
    return sdl_handler(display, error);
}

} // namespace

void tolerate_early_focus_requests()
{
    // Xlib hands back its default handler where nobody had set one, so there is always one to
    // pass on to.
    sdl_handler = XSetErrorHandler(tolerate_focus_refusal);
}

// Under a window manager a map request goes to the window manager, which maps the window in a
// frame of its own. One that is starting can let the request pass unanswered (openbox does,
// more often than not, when both start together), and SDL_ShowWindow would then wait for the
// window to be mapped for ever. Asked again, the window manager maps it.
void map_window(SDL_Window* window)
{
    using namespace std::chrono_literals;
    constexpr auto ask_again_after = 250ms;

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const Window x_window = info.info.x11.window;
    for (;;) {
        XMapRaised(display, x_window);
        const auto asked = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - asked < ask_again_after) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, x_window, &attributes) && attributes.map_state != IsUnmapped)
                return;
            std::this_thread::sleep_for(1ms);
        }
    }
}
