#pragma once

// Lets the X server refuse a keyboard focus request for the window quietly, where the window
// is not viewable yet; every other X error still goes to SDL's handler. Call after SDL has
// started on X11.
void tolerate_early_focus_requests();
