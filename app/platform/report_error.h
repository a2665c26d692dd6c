#pragma once

#include <string>
#include <string_view>

// The one place that tells the user what went wrong: a line on stderr.
void report_error(std::string_view message);

// Why a library call failed: the library's own reason, or, where it gives none, which call
// failed, so that no message ends in an empty reason.
std::string failure_reason(std::string_view call, std::string_view reason);
