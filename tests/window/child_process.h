#pragma once

#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts args[0], found on the PATH, with args, in this process's environment changed by
// environment: "NAME=value" sets a variable, a bare "NAME" removes it. Throws when it cannot.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
    const posix_spawn_file_actions_t* actions = nullptr);
