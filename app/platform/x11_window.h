#pragma once

struct SDL_Window;

// Where SDL runs on X11, what the window needs beyond what SDL does, so that a window manager's
// timing cannot stop the program at its start. Elsewhere these do nothing.

// Lets the X server refuse a keyboard focus request for the window quietly where the window is
// not viewable yet; every other X error still goes to SDL's handler. Call after SDL has started.
void tolerate_early_focus_requests();

// Maps the window and waits until it is mapped, asking again where the request was lost. Call
// before SDL_ShowWindow, which then finds the window mapped.
void map_window(SDL_Window* window);
