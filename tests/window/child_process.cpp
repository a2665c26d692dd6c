#include "child_process.h"

#include <algorithm>
#include <stdexcept>

extern char** environ;

namespace {

std::string name_of(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

} // namespace

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
    const posix_spawn_file_actions_t* actions)
{
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> entries;
    for (const std::string& change : environment) {
        if (change.find('=') != std::string::npos)
            entries.push_back(change);
    }
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool changed = std::any_of(environment.begin(), environment.end(),
            [&](const std::string& change) { return name_of(change) == name_of(entry); });
        if (!changed)
            entries.push_back(entry);
    }
    std::vector<char*> env;
    env.reserve(entries.size() + 1);
    for (std::string& entry : entries)
        env.push_back(entry.data());
    env.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), env.data()) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    return pid;
}
