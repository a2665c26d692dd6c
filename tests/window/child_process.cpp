/*
 * Starts child processes with posix_spawnp, building argv and a modified copy of this process's
 * environment as pointer arrays into strings that stay alive until the call returns. read_file and
 * last_lines turn what a child wrote into a short tail for failure messages.
 */
#include "child_process.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

std::string name_of(const std::string& entry)
{
    // The name is the part before the first '='. A bare name has no '=', so find returns npos and
    // the whole entry is kept.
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

    // Only changes containing '=' are added. A bare name adds nothing, and the loop below drops
    // every inherited entry whose name matches any change, so a set replaces the old value and a
    // bare name removes it.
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
    // env points into entries' buffers, so entries must not grow or change until posix_spawnp has
    // returned.
    for (std::string& entry : entries)
        env.push_back(entry.data());
    env.push_back(nullptr);

    pid_t pid = -1;
    // posix_spawnp searches PATH for argv[0] and returns an error number rather than 0 on failure.
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), env.data()) != 0)
        throw std::runtime_error("cannot start " + args[0]);
    return pid;
}

std::string read_file(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    // When the file cannot be opened, the insertion fails and text stays empty, so the result is
    // "".
    text << file.rdbuf();
    return text.str();
}

std::string last_lines(std::string_view text, std::size_t count, std::string_view skip)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (skip.empty() || !line.starts_with(skip))
            lines.push_back(line);
        // A last piece with no newline still counts. A trailing newline leaves text empty, which
        // ends the loop without adding an empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    std::string last;
    // The start index keeps the last count lines: with 5 lines and count 2, i begins at 3.
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        last += "\n  " + std::string(lines[i]);
    return last;
}
