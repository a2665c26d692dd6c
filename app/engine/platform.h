#pragma once

#include "picture.h"

#include <cstdint>

class brelvox;

// Everything the window brelvox asks of the window platform under it. The SDL platform
// serves the real window; tests serve it from a script.
class Platform {
public:
    virtual ~Platform() = default;

    // The picture that image holder Image<holder> holds (1 to 24), shared, not copied.
    virtual PictureRef holder_picture(int holder) = 0;

    // Picture1 shows picture from now on, unscaled at its inner top-left corner.
    // Returns false when the show failed.
    virtual bool show_picture(const PictureRef& picture) = 0;

    // Delivers every event pending now to its handler on window, nested in this call.
    virtual void pump_events(brelvox& window) = 0;

    // One idle step of the busy count; counter is the step's number, 0 for the first step
    // of a count. The platform decides how long a step lasts.
    virtual void idle_step(std::int64_t counter) = 0;

    // The window's parting call, made just before the program ends. Returns false on failure.
    virtual bool parting_call() = 0;

    // Ends the program at once; no further code of the window runs.
    [[noreturn]] virtual void end_program() = 0;
};
