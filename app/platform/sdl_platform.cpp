#include "sdl_platform.h"

#include "brelvox.h"
#include "embedded_frames.h"
#include "report_error.h"
#include "runtime_error.h"
#include "sunken_edge.h"
#include "typed_characters.h"
#include "user_scale.h"
#include "window_description.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace window_description;

// The mouse arguments in the form the handlers take them: buttons 1 left, 2 right,
// 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t button_argument(Uint32 state)
{
    return static_cast<std::int16_t>(((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0)
        | ((state & SDL_BUTTON_MMASK) ? 4 : 0));
}

std::int16_t shift_argument()
{
    const SDL_Keymod mod = SDL_GetModState();
    return static_cast<std::int16_t>(
        ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_CTRL) ? 2 : 0) | ((mod & KMOD_ALT) ? 4 : 0));
}

bool is_set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

SdlPlatform::Video::Video()
{
    // SDL on X11 routes even its window surface through OpenGL unless told not to; the
    // software path reaches the screen sooner and costs far less memory and start-up.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY") && !is_set("SDL_VIDEODRIVER"))
        throw NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    // Without Wayland, go straight to X11 rather than probe for a compositor that is not there.
    if (!is_set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(SDL_GetError());
    // Where no display answers, SDL falls back to drawing off screen, which nobody sees.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !is_set("SDL_VIDEODRIVER")) {
        SDL_Quit();
        throw NoDisplay("no display answers");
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
        throw std::runtime_error(std::string("the window cannot be created: ") + SDL_GetError());
    holders = decoding.finish();
    // The edge goes into the surface now and reaches the screen with the first expose;
    // putting it on screen before the window is shown would be thrown away.
    SDL_Surface* surface = SDL_GetWindowSurface(sdl_window.get());
    if (!surface)
        throw std::runtime_error(std::string("the window cannot be drawn: ") + SDL_GetError());
    draw_sunken_edge(surface);
    SDL_ShowWindow(sdl_window.get());
    // Picture1 is the window's only control, so the window's focus is Picture1's, and it
    // takes it at once: typed characters reach it even where no window manager hands out
    // the focus.
    SDL_SetWindowInputFocus(sdl_window.get());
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
    return holders.at(static_cast<std::size_t>(holder - 1));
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
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        deliver(window, event);
}

void SdlPlatform::deliver(brelvox& window, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_TEXTINPUT:
        for (const std::int16_t code : codes_of_text(event.text.text))
            window.Picture1_KeyPress(code);
        break;
    case SDL_KEYDOWN:
        if (const auto code = code_of_key(event.key.keysym.sym, event.key.keysym.mod))
            window.Picture1_KeyPress(*code);
        break;
    case SDL_MOUSEMOTION:
        window.Picture1_MouseMove(button_argument(event.motion.state), shift_argument(),
            user_scale::x(event.motion.x - edge), user_scale::y(event.motion.y - edge));
        break;
    case SDL_MOUSEBUTTONUP:
        // A click is a press and release of the left button; the second press of a
        // double-click is the double-click, and its release is nothing.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 1)
            window.Picture1_Click();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.clicks == 2)
            window.Picture1_DblClick();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            paint_all();
        break;
    case SDL_QUIT:
        // Closing the window from its caption bar ends the program as ESC does.
        end_program();
    default:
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
    sdl_window.reset();
    SDL_Quit();
    std::exit(status);
}
