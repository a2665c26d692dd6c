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
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 256> buffer {};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int raw = pclose(pipe);
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output };
}

} // namespace

TEST(Startup, WithoutADisplayItSaysSoAndHowToGetOne)
{
    const std::string program = BRELVOX_PROGRAM;
    for (const std::string& environment :
        { std::string("env -u DISPLAY -u WAYLAND_DISPLAY"), std::string("env -u WAYLAND_DISPLAY DISPLAY=:31999") }) {
        const Outcome outcome = run(environment + " " + program);
        EXPECT_EQ(outcome.status, 1) << environment;
        EXPECT_NE(outcome.output.find("brelvox: no display found"), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("xvfb-run"), std::string::npos) << outcome.output;
    }
}

class StartupWindow : public testing::TestWithParam<Desktop> { };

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

TEST_P(StartupWindow, ACloseRequestEndsTheProgramCleanly)
{
    VirtualDisplay display(GetParam());
    Program program(BRELVOX_PROGRAM, display);
    ASSERT_TRUE(wait_until_playing(program));
    program.request_close();
    EXPECT_EQ(program.wait_exit(10s), 0);
}

INSTANTIATE_TEST_SUITE_P(, StartupWindow, each_desktop, desktop_test_name);
