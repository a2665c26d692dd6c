/*
 * Forks a child that runs job and writes the measured double into a pipe; the parent reads it,
 * reaps the child and throws unless a whole double arrived and the child exited with status 0.
 */
#include "fresh_process.h"

#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

double in_fresh_process(const std::function<double()>& job)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("pipe");
    std::fflush(nullptr); // or the child would print what is still buffered a second time
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork");
    if (child == 0) {
        close(channel[0]);
        int status = 1;
        try {
            const double value = job();
            if (write(channel[1], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
                status = 0;
        } catch (...) {
        }
        // _exit skips exit handlers and stdio flushing in the child, which the parent still owns.
        _exit(status);
    }
    // With the write end closed here too, a child that dies without writing leaves read at end of
    // file instead of blocking it.
    close(channel[1]);
    double value = 0;
    const ssize_t got = read(channel[0], &value, sizeof value);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != static_cast<ssize_t>(sizeof value) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a measuring child process failed");
    return value;
}
