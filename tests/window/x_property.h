#pragma once

#include <X11/Xlib.h>

#include <optional>

// The first item of a window's property of the given type, or nothing where the window has
// no such property.
std::optional<unsigned long> first_item(Display* display, Window window, Atom property, Atom type);
