#include "x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

// SDL gives the window the keyboard focus as it shows it wherever it finds no window manager,
// as on a bare X server. A window manager that is still starting is not found yet, and when it
// has put the window into a frame of its own before the request arrives, the window is mapped
// but not viewable until the frame is: the server refuses the request with BadMatch, and Xlib's
// default handler, to which SDL's passes every error, ends the program. That window manager
// hands out the focus itself, so the refusal costs nothing.

namespace {

XErrorHandler sdl_handler = nullptr;

int tolerate_focus_refusal(Display* display, XErrorEvent* error)
{
    if (error->request_code == X_SetInputFocus && error->error_code == BadMatch)
        return 0;
    return sdl_handler(display, error);
}

} // namespace

void tolerate_early_focus_requests()
{
    // Xlib returns its default handler where nobody had set one, so there is always one to pass on to.
    sdl_handler = XSetErrorHandler(tolerate_focus_refusal);
}
