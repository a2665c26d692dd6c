#include "report_error.h"

#include <cstdio>

void report_error(std::string_view message)
{
    std::fprintf(stderr, "brelvox: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}
