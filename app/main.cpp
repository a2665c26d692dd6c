/*
 * Builds the SDL platform and the window over it, then lets activate run the playback; any
 * exception at startup or after becomes one stderr line and exit status 1.
 */
#include "brelvox.h"
#include "report_error.h"
#include "sdl_platform.h"

#include <exception>
#include <string>

int main(int, char** argv)
{
    try {
        SdlPlatform platform;
        brelvox window(platform);
        // Leaves only by an exception; otherwise the program ends inside this call.
        platform.activate(window);
    } catch (const NoDisplay& error) {
        report_error(std::string("no display found (") + error.what() + ").\n"
            + "brelvox opens a window: run it on a desktop, or on a virtual X display with\n"
            + "  xvfb-run -s '-screen 0 1024x768x24' " + argv[0]);
        return 1;
    } catch (const std::exception& error) {
        report_error(error.what());
        return 1;
    }
}
