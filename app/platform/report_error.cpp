/*
 * Writes error lines to stderr and names failed library calls.
 */
#include "report_error.h"

#include <cstdio>

void report_error(std::string_view message)
{
    // The precision bounds the print to size bytes, since a string_view need not end in a null.
    std::fprintf(stderr, "brelvox: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

std::string failure_reason(std::string_view call, std::string_view reason)
{
    if (!reason.empty())
        return std::string(reason);
    return std::string(call) + " failed without saying why";
}
