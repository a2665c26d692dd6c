#pragma once

#include <cstddef>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Starts args[0], found on the PATH, with args, in this process's environment changed by
// environment: "NAME=value" sets a variable, a bare "NAME" removes it. Throws when it cannot.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
    const posix_spawn_file_actions_t* actions = nullptr);

// What a child process wrote to the file at path; "" where there is none.
std::string read_file(const std::string& path);

// The last count lines of text, each after a line break and two spaces, leaving out those that
// start with skip where one is given; "" for none.
std::string last_lines(std::string_view text, std::size_t count, std::string_view skip = {});
