/*
 * Reads the first item of a window property: asks the server for one 32-bit unit of the wanted
 * type and gives it only when exactly one item came back.
 */
#include "x_property.h"

std::optional<unsigned long> first_item(Display* display, Window window, Atom property, Atom type)
{
    Atom actual_type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> item;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actual_type, &format, &items, &after, &data)
            == Success
        && data && items == 1)
        item = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return item;
}
