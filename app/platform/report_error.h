#pragma once

#include <string_view>

// The one place that tells the user what went wrong: a line on stderr.
void report_error(std::string_view message);
