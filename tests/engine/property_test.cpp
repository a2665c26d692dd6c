#include "fake_platform.h"
#include "user_scale.h"
#include "window_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <variant>

// Random keys, clicks and pointer moves, a million and more, in the loading pumps and in
// the loop; after every pass the playback state must still be one that the loop can show.

namespace {

constexpr int runs = 10;
constexpr int loop_pumps_per_run = 32000;
constexpr int most_events_per_pump = 7;
constexpr std::uint32_t default_seed = 1905;

// BRELVOX_PROPERTY_SEED replays the runs of another seed.
std::uint32_t base_seed()
{
    const char* chosen = std::getenv("BRELVOX_PROPERTY_SEED");
    return chosen && *chosen ? static_cast<std::uint32_t>(std::stoul(chosen)) : default_seed;
}

// Input as the platform would deliver it, in a mix of kinds that each run draws anew, so
// that some runs are mostly keys, some mostly moves and some click often.
class RandomInput {
public:
    explicit RandomInput(std::uint32_t seed)
        : random(seed)
    {
        std::uniform_real_distribution<double> weight(0.2, 10.0);
        kinds = std::discrete_distribution<int>({ weight(random), weight(random) / 3, weight(random) });
    }

    int events_in_pump() { return std::uniform_int_distribution(0, most_events_per_pump)(random); }

    Event next()
    {
        switch (kinds(random)) {
        case 0:
            return Key { key_code() };
        case 1:
            return Click {};
        default:
            return pointer_move();
        }
    }

private:
    // Half the keys give a command; the rest come from the whole 16-bit range, which holds
    // codes past 255 that name no character. Never ESC, which ends the program.
    std::int16_t key_code()
    {
        static constexpr char commands[] = "-+,/*. ";
        if (coin(random))
            return commands[std::uniform_int_distribution<std::size_t>(0, sizeof(commands) - 2)(random)];
        std::uniform_int_distribution<int> any(-32768, 32767);
        int code = 27;
        while (code == 27)
            code = any(random);
        return static_cast<std::int16_t>(code);
    }

    // Pixels from the inner top-left corner of Picture1: mostly over the visible picture,
    // some on the sunken edge (negative on the left and at the top), some far outside.
    Move pointer_move()
    {
        using namespace window_description;
        const int last_x = inner_width - 1;
        const int last_y = client_height - edge - 1; // the window's bottom cuts Picture1
        const auto between = [this](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
        const auto on_edge = [&](int low) { return between(low, low + edge - 1); };
        int px = 0;
        int py = 0;
        switch (between(0, 9)) {
        case 0: // left edge
            px = on_edge(-edge);
            py = between(-edge, last_y);
            break;
        case 1: // top edge
            px = between(-edge, last_x + edge);
            py = on_edge(-edge);
            break;
        case 2: // right edge
            px = on_edge(last_x + 1);
            py = between(-edge, last_y);
            break;
        case 3:
        case 4: // anywhere on the screen and beyond
            px = between(-3000, 3000);
            py = between(-3000, 3000);
            break;
        default:
            px = between(0, last_x);
            py = between(0, last_y);
            break;
        }
        return Move { user_scale::x(px), user_scale::y(py) };
    }

    std::mt19937 random;
    std::discrete_distribution<int> kinds;
    std::bernoulli_distribution coin;
};

std::string describe(const Event& event)
{
    std::ostringstream text;
    if (const auto* key = std::get_if<Key>(&event))
        text << "key " << key->code;
    else if (const auto* move = std::get_if<Move>(&event))
        text << "move " << move->x << ", " << move->y;
    else
        text << "click";
    return text.str();
}

std::string describe(const brelvox& window)
{
    std::ostringstream text;
    text << "l " << window.l << ", n " << window.n << ", m " << window.m << ", mm " << window.mm << ", nm " << window.nm
         << ", n1 " << window.n1 << ", m1 " << window.m1 << ", mm1 " << window.mm1 << ", k " << window.k;
    return text.str();
}

// What is wrong with the state, or nothing when the frame index is a slot of pics and at
// most one direction flag is set.
std::string broken_invariant(const brelvox& window)
{
    if (window.l < 0 || window.l > 23)
        return "frame index out of 0 to 23";
    if ((window.m != 0 && window.m != 1) || (window.mm != 0 && window.mm != 1))
        return "a direction flag other than 0 or 1";
    if (window.m == 1 && window.mm == 1)
        return "both direction flags set";
    return {};
}

// Stops a run at the first broken invariant, carrying the report.
struct InvariantBroken {
    std::string report;
};

// One run of random input, which ends with the script; its report tells what went wrong,
// empty when nothing did.
class PropertyRun {
public:
    explicit PropertyRun(std::uint32_t run_seed)
        : seed(run_seed)
        , input(run_seed)
        , platform(FakePlatform::first_loop_pump + loop_pumps_per_run)
        , window(platform)
    {
        platform.on_pump = [this](brelvox& w, int pump) { pump_hook(w, pump); };
    }

    std::string run()
    {
        try {
            const std::string ending = platform.run(window);
            if (ending != "script ended")
                return report("the run ended with \"" + ending + "\"", pumps_seen);
            const std::string broken = broken_invariant(window);
            if (!broken.empty())
                return report(broken + " after the last pass", pumps_seen);
            return {};
        } catch (const InvariantBroken& broken) {
            return broken.report;
        }
    }

    long events_delivered = 0;

private:
    // The hook delivers the pump's events itself rather than scripting them with at_pump,
    // so that it can cap the pause count after them. Every pass counts floor(k) + 1 idle
    // steps; scrub moves (k = 10000) and far-off pointers would stretch this test to
    // minutes. k sets only how long a pause lasts, never which frame comes next.
    void pump_hook(brelvox& w, int pump)
    {
        pumps_seen = pump;
        const std::string broken = broken_invariant(w);
        if (!broken.empty())
            throw InvariantBroken { report(broken, pump) };

        for (int count = input.events_in_pump(); count > 0; --count) {
            const Event event = input.next();
            remember(event, pump);
            deliver(w, event);
            ++events_delivered;
        }
        w.k = std::min(w.k, 64.0f);
    }

    static void deliver(brelvox& w, const Event& event)
    {
        const std::int16_t no_button = 0;
        if (const auto* key = std::get_if<Key>(&event))
            w.Picture1_KeyPress(key->code);
        else if (const auto* move = std::get_if<Move>(&event))
            w.Picture1_MouseMove(no_button, no_button, move->x, move->y);
        else
            w.Picture1_Click();
    }

    // The latest events, to show what led to a failure.
    void remember(const Event& event, int pump)
    {
        latest.emplace_back(pump, event);
        if (latest.size() > 12)
            latest.pop_front();
    }

    std::string report(const std::string& what, int pump) const
    {
        std::ostringstream text;
        text << what << " (seed " << seed << ", pump " << pump << ")\n  state: " << describe(window)
             << "\n  latest events:";
        for (const auto& [at, event] : latest)
            text << "\n    pump " << at << ": " << describe(event);
        return text.str();
    }

    std::uint32_t seed;
    RandomInput input;
    FakePlatform platform;
    brelvox window;
    int pumps_seen = 0;
    std::deque<std::pair<int, Event>> latest;
};

} // namespace

TEST(Property, RandomInputKeepsTheFrameIndexInRangeAndAtMostOneDirection)
{
    const std::uint32_t first_seed = base_seed();
    long events = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run depends on its seed alone, so a failing run replays as the first run of its seed.
        const std::uint32_t seed = first_seed + static_cast<std::uint32_t>(run);
        PropertyRun property_run(seed);
        const std::string failure = property_run.run();
        events += property_run.events_delivered;
        ASSERT_TRUE(failure.empty()) << failure << "\n  replay: BRELVOX_PROPERTY_SEED=" << seed;
    }
    // The runs are sized for a million events; fewer would mean the input generator changed.
    EXPECT_GE(events, 1'000'000);
}
