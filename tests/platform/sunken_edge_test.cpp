/*
 * Fills a client-sized 32-bit surface with a marker colour, draws the sunken edge and samples
 * pixels. The top and left edges must be grey 0x808080 outside and 0x404040 inside, the right edge
 * white outside and 0xD4D0C8 inside, and the marker must stay everywhere else.
 */
#include "sunken_edge.h"
#include "window_description.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(SunkenEdge, DarkAtTopAndLeftLightAtRightWithinTheWindow)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, window_description::client_width, window_description::client_height, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0x123456);
    draw_sunken_edge(surface);
    const auto at = [surface](int x, int y) {
        // pitch counts bytes, so pitch / 4 is the row stride in Uint32s. The mask drops the top
        // byte, which RGB888 leaves unused.
        return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    };

    struct Case {
        const char* where;
        int x, y;
        Uint32 colour;
    };
    const Case cases[] = {
        { "outer top", 300, 0, 0x808080 },
        { "inner top", 300, 1, 0x404040 },
        { "outer left", 0, 300, 0x808080 },
        { "inner left", 1, 300, 0x404040 },
        { "outer right", 702, 300, 0xFFFFFF },
        { "inner right", 701, 300, 0xD4D0C8 },
        { "top-left corner", 0, 0, 0x808080 },
        { "top-right corner", 702, 0, 0xFFFFFF },
        { "inner top-right corner", 701, 1, 0xD4D0C8 },
        { "last client row, left", 0, 701, 0x808080 },
        { "last client row, right", 702, 701, 0xFFFFFF },
        { "inner surface untouched", 2, 2, 0x123456 },
        { "inner surface, last row", 700, 701, 0x123456 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.x, c.y), c.colour) << c.where;
    SDL_FreeSurface(surface);
}
