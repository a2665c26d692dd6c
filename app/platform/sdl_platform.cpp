#include "sdl_platform.h"

#include "brelvox.h"
#include "embedded_frames.h"
#include "event_translation.h"
#include "report_error.h"
#include "runtime_error.h"
#include "sunken_edge.h"
#include "window_description.h"
#include "x11_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace window_description;

bool is_set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Why the SDL call named failed: SDL's own reason, or, where SDL gives none, which call it was.
std::string sdl_reason(std::string_view call)
{
    return failure_reason(call, SDL_GetError());
}

} // namespace

SdlPlatform::Environment::Environment()
{
    // On a screen of 16 bits SDL prefers a DirectColor visual, and the colormap that it
    // fills for one runs red and blue a step high: wherever a window manager installs it,
    // black shows as (8, 0, 8). The TrueColor visual of the same depth shows exact colours.
    // SDL reads this from the environment, which is set here before any thread starts.
    setenv("SDL_VIDEO_X11_NODIRECTCOLOR", "1", 1);
}

SdlPlatform::Video::Video()
{
    // SDL drops a press that comes right after the window gains the focus. On a desktop
    // the click that activates a window is a click on what lies under the pointer, so it
    // counts like any other: the first press of a double-click included.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER"))
        throw NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Without Wayland, go straight to X11 rather than probe for a compositor that is not there.
    if (!is_set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(sdl_reason("SDL_Init"));
    // Where no display answers, SDL falls back to drawing off screen, which nobody sees.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !is_set("SDL_VIDEODRIVER")) {
        SDL_Quit();
        throw NoDisplay("no display answers");
    }
    if (driver == "x11") {
        // SDL on X11 routes even its window surface through OpenGL unless told not to; the
        // software path reaches the screen sooner and costs far less memory and start-up.
        // Wayland has no software path: there SDL draws the surface through its renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        tolerate_early_focus_requests();
    }
}

SdlPlatform::Video::~Video()
{
    SDL_Quit();
}

void SdlPlatform::WindowDeleter::operator()(SDL_Window* window) const
{
    SDL_DestroyWindow(window);
}

SdlPlatform::SdlPlatform()
    : decoding(embedded_frames())
    , sdl_window(SDL_CreateWindow(
          caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, client_width, client_height, SDL_WINDOW_HIDDEN))
{
    if (!sdl_window)
        throw std::runtime_error("the window cannot be created: " + sdl_reason("SDL_CreateWindow"));
    // The edge goes into the surface now and reaches the screen with the first expose;
    // putting it on screen before the window is shown would be thrown away.
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_window.get());
    if (!surface)
        throw std::runtime_error("the window cannot be drawn: " + sdl_reason("SDL_GetWindowSurface"));
    draw_sunken_edge(surface);
    // Picture1 is the window's only control, so the window's keyboard focus is Picture1's.
    // The program asks for none: a window manager hands it out, and where none runs SDL
    // gives the window the focus as it shows it.
    map_window(sdl_window.get());
    SDL_ShowWindow(sdl_window.get());
}

void SdlPlatform::activate(brelvox& window)
{
    try {
        window.Form_Activate();
    } catch (const RuntimeError& error) {
        report_error(error.what());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "brelvox", error.what(), sdl_window.get());
        quit(1);
    }
}

PictureRef SdlPlatform::holder_picture(int holder)
{
    PictureRef& picture = holders.at(static_cast<std::size_t>(holder - 1));
    if (!picture)
        picture = decoding.picture(holder);
    return picture;
}

bool SdlPlatform::show_picture(const PictureRef& picture)
{
    // The picture on screen stays there until it is covered; an expose repaints it.
    if (picture == shown)
        return true;
    shown = picture;
    return paint_frame();
}

// Copies the part of the shown picture that lies inside the window to the inner corner of
// Picture1, unscaled, and puts it on screen before returning.
bool SdlPlatform::paint_frame()
{
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_window.get());
    if (!surface)
        return false;
    const int width = std::min({ shown->width, inner_width, surface->w - edge });
    const int height = std::min({ shown->height, inner_height, surface->h - edge });
    if (width <= 0 || height <= 0)
        return true;
    auto* inner_corner
        = static_cast<Uint8*>(surface->pixels) + edge * surface->pitch + edge * surface->format->BytesPerPixel;
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, shown->pixels.data(), shown->width * 4,
            surface->format->format, inner_corner, surface->pitch)
        != 0)
        return false;
    const SDL_Rect rect { edge, edge, width, height };
    return SDL_UpdateWindowSurfaceRects(sdl_window.get(), &rect, 1) == 0;
}

bool SdlPlatform::paint_all()
{
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_window.get());
    if (!surface)
        return false;
    draw_sunken_edge(surface);
    if (shown && !paint_frame())
        return false;
    return SDL_UpdateWindowSurface(sdl_window.get()) == 0;
}

void SdlPlatform::pump_events(brelvox& window)
{
    // Only what is pending now: events that arrive while these are handled wait for the
    // next pump.
    SDL_PumpEvents();
    std::vector<SDL_Event> pending;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        pending.push_back(event);
    for (const Delivery& delivery : deliveries(pending, static_cast<std::uint16_t>(SDL_GetModState())))
        deliver(window, delivery);
}

void SdlPlatform::deliver(brelvox& window, const Delivery& delivery)
{
    switch (delivery.kind) {
    case Delivery::Kind::key_press:
        window.Picture1_KeyPress(delivery.code);
        break;
    case Delivery::Kind::mouse_move:
        window.Picture1_MouseMove(delivery.button, delivery.shift, delivery.x, delivery.y);
        break;
    case Delivery::Kind::click:
        window.Picture1_Click();
        break;
    case Delivery::Kind::repaint:
        paint_all();
        break;
    case Delivery::Kind::dbl_click:
        window.Picture1_DblClick(); // ends the program
        break;
    case Delivery::Kind::close_request:
        // Closing the window from its caption bar ends the program.
        end_program();
        break;
    }
}

// Hides the window, so it is gone the moment the program ends; succeeds when it is hidden.
bool SdlPlatform::parting_call()
{
    SDL_HideWindow(sdl_window.get());
    return (SDL_GetWindowFlags(sdl_window.get()) & SDL_WINDOW_HIDDEN) != 0;
}

void SdlPlatform::end_program()
{
    quit(0);
}

void SdlPlatform::quit(int status)
{
    decoding.finish();
    sdl_window.reset();
    SDL_Quit();
    std::exit(status);
}
