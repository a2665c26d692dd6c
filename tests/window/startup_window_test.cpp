/*
 * Checks how the program starts and ends, by running the real binary. Without a usable display it
 * must exit with status 1 and print a hint; builds with a broken frame must exit with status 1 and
 * name that frame. A copy of the binary alone in a folder must still reach playing and end with
 * status 0 on Escape. On X desktops, a window manager's close request must end it with status 0.
 */
#include "on_each_desktop.h"
#include "screen_watch.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    int status;
    std::string output;
};

// Runs the program through the shell with its output and error output together.
Outcome run(const std::string& command)
{
    // Merging stderr into stdout lets the no-display message be found whichever stream the program
    // writes it to.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 256> buffer {};
    // fgets reads at most 255 characters at a time, so a longer line arrives in pieces that are
    // appended in order.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int raw = pclose(pipe);
    // A command that ended on a signal rather than exiting gets status -1, which no test expects.
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output };
}

} // namespace

TEST(Startup, WithoutADisplayItSaysSoAndHowToGetOne)
{
    const std::string program = BRELVOX_PROGRAM;
    // The three environments name no display, only an X display, or only a Wayland socket. Each
    // must end the same way.
    for (const std::string& environment :
        { std::string("env -u DISPLAY -u WAYLAND_DISPLAY"), std::string("env -u WAYLAND_DISPLAY DISPLAY=:31999"),
            std::string("env -u DISPLAY WAYLAND_DISPLAY=brelvox-nowhere") }) {
        const Outcome outcome = run(environment + " " + program);
        EXPECT_EQ(outcome.status, 1) << environment;
        EXPECT_NE(outcome.output.find("brelvox: no display found"), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("xvfb-run"), std::string::npos) << outcome.output;
    }
}

// The program's own error path, in builds of it with a frame cut short: frame01 is found
// broken before the window opens, frame24 while the window loads it, last of all.
TEST(Startup, AFrameThatCannotBeDecodedEndsItWithStatus1AndSaysWhich)
{
    const std::pair<const char*, const char*> builds[] = {
        { BRELVOX_FRAME01_CUT, "brelvox: frame01.jpg (Image1) cannot be shown: " },
        { BRELVOX_FRAME24_CUT, "brelvox: frame24.jpg (Image24) cannot be shown: " },
    };
    VirtualDisplay display;
    for (const auto& [build, message] : builds) {
        Program program(build, display);
        EXPECT_EQ(program.wait_exit(20s), 1) << build;
        const std::string output = program.error_output();
        EXPECT_TRUE(output.starts_with(message)) << output;
        // After the prefix, something other than spaces and newlines must follow, so a message
        // with an empty reason fails.
        EXPECT_NE(output.find_first_not_of(" \n", std::string_view(message).size()), std::string::npos)
            << "no reason given: " << output;
    }
}

class StartupWindow : public testing::TestWithParam<Desktop> { };
class CloseRequest : public OnEachDesktop { };

TEST_P(StartupWindow, ACopyOfTheBinaryAloneShowsTheFrames)
{
    // A folder of this run's own: other runs of these tests may share the machine.
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("brelvox-copy-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / "brelvox";
    std::filesystem::copy_file(BRELVOX_PROGRAM, copy, std::filesystem::copy_options::overwrite_existing);

    VirtualDisplay display(GetParam());
    Program program(copy.string(), display);
    EXPECT_TRUE(wait_until_playing(program));
    program.xdotool("key Escape");
    EXPECT_EQ(program.wait_exit(10s), 0);
    std::filesystem::remove_all(folder);
}

TEST_P(CloseRequest, EndsTheProgramCleanly)
{
    ASSERT_TRUE(wait_until_playing(program));
    program.request_close();
    EXPECT_EQ(program.wait_exit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(, StartupWindow, each_desktop, desktop_test_name);
// request_close works on X desktops only, so weston is left out here.
INSTANTIATE_TEST_SUITE_P(, CloseRequest, each_x_desktop, desktop_test_name);
