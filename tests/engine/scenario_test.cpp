#include "fake_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Events delivered in given pumps, and the frames that the window shows for them. Pumps 1 to
// 23 are the loading pumps; the loop's first pump comes after its first pass. Frames are
// holder numbers: 1 is the first show during loading, and each loop pass shows l + 1.

namespace {

constexpr int first = FakePlatform::first_loop_pump;

// Fields worth checking once the last pass has run; unset ones are not checked.
struct After {
    std::optional<int> n = {};
    std::optional<int> m = {};
    std::optional<int> mm = {};
    std::optional<int> nm = {};
    std::optional<float> k = {};
    std::optional<float> yyy = {};
};

struct Scenario {
    const char* name;
    std::vector<std::pair<int, std::vector<Event>>> pumps;
    // Every frame shown, the first show included; the run stops after the last of them.
    std::vector<int> shown;
    // Idle steps before each loop pump, where the pace is the point.
    std::vector<std::int64_t> idle = {};
    After after = {};
};

const Scenario scenarios[] = {
    // Start values only: one frame on per pass from slot 1, round past slot 23.
    { "the opening play runs forwards and wraps round", {},
        { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 1, 2, 3, 4, 5 } },
    // The start values replace the keys' commands and the move's pace.
    { "keys and a move while loading leave no trace",
        { { 3, { Key { '-' }, Move { 10.0f, 20.0f } } }, { 9, { Key { '/' } } } }, { 1, 2, 3 }, { 1000001 },
        { .n = 1, .m = 0, .mm = 0, .nm = 0, .k = 1000000.0f } },
    // The click saves the empty command of loading and survives the start values; leaving
    // scrub mode puts the empty command back, which stops on the frame shown.
    { "one click while loading starts in scrub mode, and leaving it stops",
        { { 5, { Click {} } }, { first + 2, { Click {} } } }, { 1, 2, 3, 4, 4, 4, 4 }, {}, { .n = 0, .nm = 0 } },
    // The click saves "-"; leaving scrub mode plays backwards from slot 2: two back, then one.
    { "a key then a click while loading keep the key's command for later",
        { { 2, { Key { '-' } } }, { 7, { Click {} } }, { first + 1, { Click {} } } }, { 1, 2, 3, 1, 24, 23 } },
    { "two clicks while loading leave scrub mode off", { { 4, { Click {} } }, { 11, { Click {} } } }, { 1, 2, 3, 4 },
        {}, { .n = 1, .nm = 0 } },
    // The loading move in scrub mode keeps its height 12.5 but not its pace 10000. The next
    // move, at 10, is higher: a step back from slot 1 during the opening play, then stopped.
    { "a scrub move while loading keeps its height, not its pace",
        { { 6, { Click {}, Move { 3.0f, 12.5f } } }, { first, { Move { 3.0f, 10.0f } } } }, { 1, 2, 1, 1 },
        { 1000001, 10001 }, { .n = 0, .yyy = 10.0f } },
    // "/" replaces "+"; the opening play sets no direction flag, so it steps back.
    { "of two commands in one pump only the later counts", { { first, { Key { '+' }, Key { '/' } } } }, { 1, 2, 1 }, {},
        { .n = 0 } },
    // The opening play sets no flag: the stop steps one on and then holds, still pacing.
    { "a stop during the opening play steps on and stops", { { first, { Key { '.' } } } }, { 1, 2, 3, 3, 3 },
        { 1000001, 1000001, 1000001 } },
    { "a step back during the opening play steps back and stops", { { first, { Key { '/' } } } }, { 1, 2, 1, 1, 1 } },
    // "+" two on, "." holds, "." one on, "-" two back, "/" holds, "/" one back.
    { "a stop holds after a play command, and the next one steps",
        { { first, { Key { '+' } } }, { first + 1, { Key { '.' } } }, { first + 2, { Key { '.' } } },
            { first + 3, { Key { '-' } } }, { first + 4, { Key { '/' } } }, { first + 5, { Key { '/' } } } },
        { 1, 2, 4, 4, 5, 3, 3, 2 } },
    // "-" from slot 1: one back for the command and one for the run, to slot 23.
    { "a key once", { { first, { Key { '-' } } } }, { 1, 2, 24, 23 } },
    { "the same key twice in one pump is like once", { { first, { Key { '-' }, Key { '-' } } } }, { 1, 2, 24, 23 } },
    // Outside scrub mode a move keeps playing backwards and sets the pace: 2 * 30 * 0.5 = 30
    // gives 31 steps; -1 * 30 * 3 = -90 gives none.
    { "a move outside scrub mode only sets the pace",
        { { first, { Key { '-' } } }, { first + 1, { Move { 2.0f, 0.5f } } }, { first + 3, { Move { -1.0f, 3.0f } } } },
        { 1, 2, 24, 23, 22, 21, 20 }, { 1000001, 1000001, 31, 31, 0 }, { .n = 1, .m = 1, .mm = 0 } },
    // Switching on shows nothing; the move's "step on" replaces "+", and with no direction
    // flag it steps one on.
    { "in scrub mode a move after a key replaces the key's command",
        { { first, { Click {} } }, { first + 1, { Key { '+' }, Move { 1.0f, 5.0f } } } }, { 1, 2, 3, 4 }, {},
        { .n = 0, .m = 0, .mm = 0 } },
    // The first scrub move is compared with the empty height, 0: level, so a step on.
    { "the first scrub move since start is compared with 0",
        { { first, { Click {} } }, { first + 1, { Move { 5.0f, 0.0f } } } }, { 1, 2, 3, 4, 4 } },
    // Down, down, down: one step on. Then up after down: one step back. Scrub pace 10000.
    { "the moves of one pump step once, in the direction of the last",
        { { first, { Click {} } }, { first + 1, { Move { 1, 5 }, Move { 1, 6 }, Move { 1, 7 } } },
            { first + 2, { Move { 1, 9 }, Move { 1, 8 } } } },
        { 1, 2, 3, 4, 3 }, { 1000001, 1000001, 10001 } },
    // The move at 10 follows a scrub move at 15 and a move at 2 outside scrub mode: it is
    // higher than the last scrub height, so it steps back. The click keeps the scrub pace,
    // and the move outside sets 1 * 30 * 2 = 60.
    { "the last scrub height is kept across scrub periods",
        { { first, { Click {} } }, { first + 1, { Move { 1, 15 } } }, { first + 2, { Click {} } },
            { first + 3, { Move { 1, 2 } } }, { first + 4, { Click {} } }, { first + 5, { Move { 1, 10 } } } },
        { 1, 2, 3, 4, 5, 6, 7, 6 }, { 1000001, 1000001, 10001, 10001, 61, 61 }, { .n = 0, .yyy = 10.0f } },
    // "-" two back; in scrub mode the first move holds (the backwards flag), the second
    // steps on; leaving plays backwards again from the frame reached.
    { "leaving scrub mode resumes the saved playback from the frame reached",
        { { first, { Key { '-' } } }, { first + 1, { Click {} } }, { first + 2, { Move { 1, 2 } } },
            { first + 3, { Move { 1, 3 } } }, { first + 4, { Click {} } } },
        { 1, 2, 24, 23, 23, 24, 23, 22 }, {}, { .m = 1, .mm = 0 } },
    // Exactly as "+" alone: two on, then one per pass.
    { "switching scrub mode on and off with nothing between changes nothing",
        { { first, { Key { '+' } } }, { first + 1, { Click {} } }, { first + 2, { Click {} } } },
        { 1, 2, 4, 5, 6, 7 } },
    // "-" in scrub mode plays backwards; leaving restores the opening play saved at the
    // switch-on, forwards from the frame reached.
    { "a key in scrub mode lasts only until scrub mode is left",
        { { first, { Click {} } }, { first + 1, { Key { '-' } } }, { first + 3, { Click {} } } },
        { 1, 2, 3, 1, 24, 1, 2 } },
    // The second click restores the opening play: the move's command and "/" are undone,
    // the move's pace and height remain.
    { "two clicks in one pump undo the command between them",
        { { first, { Click {}, Move { 1, 3 }, Key { '/' }, Click {} } } }, { 1, 2, 3, 4 }, { 1000001, 10001 },
        { .nm = 0, .yyy = 3.0f } },
    // The "+" pending at the switch-on is applied at once and again after the switch-off:
    // two on each time.
    { "a command pending at the switch-on is applied twice",
        { { first, { Key { '+' }, Click {} } }, { first + 1, { Click {} } } }, { 1, 2, 4, 6, 7 } },
};

// The shows logged before the last loading pump.
long shows_while_loading(const FakePlatform& platform)
{
    const auto last_loading_pump = std::find(platform.log.begin(), platform.log.end(), "pump 23");
    return std::count_if(
        platform.log.begin(), last_loading_pump, [](const std::string& line) { return line.starts_with("show "); });
}

// A field of the window checked only where the scenario names its value.
template <typename Wanted, typename Actual>
void expect_field(const std::optional<Wanted>& wanted, Actual actual, const char* name)
{
    if (wanted) {
        EXPECT_EQ(actual, *wanted) << name;
    }
}

void check(const Scenario& scenario)
{
    SCOPED_TRACE(scenario.name);
    // The first show and one per pass; the pump after the last pass ends the script.
    const int passes = static_cast<int>(scenario.shown.size()) - 1;
    FakePlatform platform(first + passes - 2);
    for (const auto& [pump, events] : scenario.pumps)
        platform.at_pump(pump, events);
    brelvox window(platform);

    EXPECT_EQ(platform.run(window), "script ended");
    EXPECT_EQ(platform.shows(), scenario.shown);
    EXPECT_EQ(shows_while_loading(platform), 1);
    EXPECT_EQ(platform.loading_idle_counts(), std::vector<std::int64_t>(23, 0));
    if (!scenario.idle.empty()) {
        EXPECT_EQ(platform.idle_counts(), scenario.idle);
    }

    const After& after = scenario.after;
    expect_field(after.n, window.n, "n");
    expect_field(after.m, window.m, "m");
    expect_field(after.mm, window.mm, "mm");
    expect_field(after.nm, window.nm, "nm");
    expect_field(after.k, window.k, "k");
    expect_field(after.yyy, window.yyy, "yyy");
}

} // namespace

TEST(Scenario, EventsInTheirPumpsShowTheseFrames)
{
    for (const Scenario& scenario : scenarios)
        check(scenario);
}
