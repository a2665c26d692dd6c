/*
 * Checks single loop passes of the window's playback from a state set by the platform hook. It
 * covers how the command n and the direction flags m and mm move the frame index l and what state
 * they leave, and how the pace k sets the idle steps counted before the next pump. It also checks
 * that a bad index or a failed show ends the run. Each show is a holder number, one more than the
 * slot it shows.
 */
#include "fake_platform.h"

#include <gtest/gtest.h>

namespace {

constexpr int first = FakePlatform::first_loop_pump;

struct State {
    int l, n, m, mm;
};

// Sets the window's state in the first loop pump, as handlers would, and returns the
// state that the next pass leaves together with the slot it showed.
std::pair<State, int> one_pass(State before)
{
    FakePlatform platform(first + 1);
    brelvox window(platform);
    State after {};
    // Every pump other than first overwrites after, so the value kept comes from the latest pump,
    // which follows the pass that ran on the set state.
    platform.on_pump = [&](brelvox& w, int pump) {
        if (pump == first) {
            w.l = static_cast<std::int16_t>(before.l);
            w.n = static_cast<std::int16_t>(before.n);
            w.m = static_cast<std::int16_t>(before.m);
            w.mm = static_cast<std::int16_t>(before.mm);
        } else {
            after = { w.l, w.n, w.m, w.mm };
        }
    };
    platform.run(window);
    // Index 0 is the loading show and index 1 is the pass before pump first, so index 2 is the
    // pass that used the set state; subtracting 1 gives its slot.
    return { after, platform.shows().at(2) - 1 };
}

struct RuleCase {
    const char* what;
    State before;
    State after;
};

// A -1 or 3 command moves two slots, sets its flag and becomes 1. A -2 or 2 command moves one slot
// only when no flag is set, then clears both flags and becomes 0. From slot 0, -1 gives 0 - 2 =
// -2, which wraps to 22.
const RuleCase rule_cases[] = {
    { "run forwards", { 5, 1, 0, 0 }, { 6, 1, 0, 0 } },
    { "run forwards wraps at 23", { 23, 1, 0, 1 }, { 0, 1, 0, 1 } },
    { "run backwards", { 5, 1, 1, 0 }, { 4, 1, 1, 0 } },
    { "run backwards wraps at 0", { 0, 1, 1, 0 }, { 23, 1, 1, 0 } },
    { "stopped holds", { 9, 0, 0, 0 }, { 9, 0, 0, 0 } },
    { "play backwards from 0", { 0, -1, 0, 0 }, { 22, 1, 1, 0 } },
    { "play backwards from 1", { 1, -1, 0, 0 }, { 23, 1, 1, 0 } },
    { "play backwards while playing forwards", { 5, -1, 0, 1 }, { 3, 1, 1, 0 } },
    { "play forwards from 22", { 22, 3, 0, 0 }, { 0, 1, 0, 1 } },
    { "play forwards from 23", { 23, 3, 0, 0 }, { 1, 1, 0, 1 } },
    { "play forwards while playing backwards", { 5, 3, 1, 0 }, { 7, 1, 0, 1 } },
    { "step back when stopped", { 7, -2, 0, 0 }, { 6, 0, 0, 0 } },
    { "step back wraps at 0", { 0, -2, 0, 0 }, { 23, 0, 0, 0 } },
    { "step back holds while playing backwards", { 7, -2, 1, 0 }, { 7, 0, 0, 0 } },
    { "step back holds while playing forwards", { 7, -2, 0, 1 }, { 7, 0, 0, 0 } },
    { "step on when stopped", { 7, 2, 0, 0 }, { 8, 0, 0, 0 } },
    { "step on wraps at 23", { 23, 2, 0, 0 }, { 0, 0, 0, 0 } },
    { "step on holds while playing forwards", { 7, 2, 0, 1 }, { 7, 0, 0, 0 } },
    { "step on holds while playing backwards", { 7, 2, 1, 0 }, { 7, 0, 0, 0 } },
};

} // namespace

TEST(Playback, RulesOfOnePass)
{
    for (const RuleCase& c : rule_cases) {
        const auto [after, shown] = one_pass(c.before);
        EXPECT_EQ(after.l, c.after.l) << c.what;
        EXPECT_EQ(after.n, c.after.n) << c.what;
        EXPECT_EQ(after.m, c.after.m) << c.what;
        EXPECT_EQ(after.mm, c.after.mm) << c.what;
        EXPECT_EQ(shown, c.after.l) << c.what;
    }
}

TEST(Playback, IdleStepsFollowThePauseCount)
{
    // Steps are floor(k) + 1, and none for a negative pace: 12173.7 gives 12174 and -0.5 gives 0.
    // The first count, 1000001, comes from the pace in force before pump first.
    const std::pair<float, std::int64_t> cases[] = {
        { 1000000.0f, 1000001 },
        { 10000.0f, 10001 },
        { 12173.7f, 12174 },
        { 2.5f, 3 },
        { 0.999f, 1 },
        { 0.0f, 1 },
        { -0.5f, 0 },
        { -1000000.0f, 0 },
    };
    for (const auto& [k, steps] : cases) {
        FakePlatform platform(first + 1);
        platform.on_pump = [pace = k](brelvox& w, int pump) {
            if (pump == first)
                w.k = pace;
        };
        brelvox window(platform);
        platform.run(window);
        EXPECT_EQ(platform.idle_counts(), (std::vector<std::int64_t> { 1000001, steps })) << "k = " << k;
    }
}

TEST(Playback, FrameIndexOutOfRangeIsASubscriptError)
{
    for (const int l : { 24, 100, -1 }) {
        FakePlatform platform(first + 1);
        platform.on_pump = [l](brelvox& w, int) {
            w.l = static_cast<std::int16_t>(l);
            // With n at 0 the index is held, so the pass uses exactly the value set. It fails
            // before its show, leaving only the loading show and the first pass.
            w.n = 0;
        };
        brelvox window(platform);
        EXPECT_EQ(platform.run(window), "Subscript out of range: frame index") << l;
        EXPECT_EQ(platform.shows().size(), 2u);
    }
}

TEST(Playback, FailedShowInTheLoopIsAFailedCall)
{
    FakePlatform platform(first + 3);
    // Only the show after pump first + 1 fails. It is still logged as 4, and no pass follows it.
    platform.on_pump = [&platform](brelvox&, int pump) { platform.show_fails = pump == first + 1; };
    brelvox window(platform);
    EXPECT_EQ(platform.run(window), "Failed call: showing a frame");
    EXPECT_EQ(platform.shows(), (std::vector<int> { 1, 2, 3, 4 }));
}
