#include "brelvox.h"
#include "platform.h"
#include "runtime_error.h"

#include <cstdlib>

void brelvox::Picture1_DblClick()
{
    end_sequence();
}

// Shared by ESC and the double-click. The program end never returns, so nothing after it
// runs: not the rest of the handler, not the rest of the pump, no further pass or load step.
void brelvox::end_sequence()
{
    if (!platform.parting_call())
        throw RuntimeError(RuntimeErrorKind::failed_call, "Failed call: the window's parting call");
    platform.end_program();
    // A platform whose program end came back would be broken; never run on into the loop.
    std::abort();
}
