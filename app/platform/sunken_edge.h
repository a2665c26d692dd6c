#pragma once

struct SDL_Surface;

// Draws Picture1's sunken edge, 2 pixels wide, into the window surface: darker lines at the
// top and left, lighter ones at the right and bottom, as a classic desktop control draws
// its sunken client edge. Only the top, left and right sides lie inside the window.
void draw_sunken_edge(SDL_Surface* surface);
