#include "sunken_edge.h"

#include "window_description.h"

#include <SDL.h>

namespace {

struct Rgb {
    Uint8 r, g, b;
};

constexpr Rgb outer_shadow { 128, 128, 128 };
constexpr Rgb inner_shadow { 64, 64, 64 };
constexpr Rgb inner_light { 212, 208, 200 };
constexpr Rgb outer_light { 255, 255, 255 };

void line(SDL_Surface* surface, int x, int y, int w, int h, Rgb colour)
{
    const SDL_Rect rect { x, y, w, h };
    SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}

} // namespace

void draw_sunken_edge(SDL_Surface* surface)
{
    // Picture1's rectangle in client coordinates; its bottom lies below the window and is
    // clipped away with the rest of what does not fit.
    const int w = window_description::picture_width;
    const int h = window_description::picture_height;

    // The shadow lines stop one pixel short of the far corners, which stay light, as on a
    // classic control.
    line(surface, w - 1, 0, 1, h, outer_light);
    line(surface, 0, h - 1, w, 1, outer_light);
    line(surface, w - 2, 1, 1, h - 2, inner_light);
    line(surface, 1, h - 2, w - 2, 1, inner_light);

    line(surface, 0, 0, w - 1, 1, outer_shadow);
    line(surface, 0, 0, 1, h - 1, outer_shadow);
    line(surface, 1, 1, w - 3, 1, inner_shadow);
    line(surface, 1, 1, 1, h - 3, inner_shadow);
}
