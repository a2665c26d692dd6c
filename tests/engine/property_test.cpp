#include "fake_platform.h"
#include "user_scale.h"
#include "window_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

// Random keys, clicks and pointer moves, in the loading pumps and in the loop, go both to the
// window and to a small model of the playback written here in its own terms. After every
// pass the frame shown and the idle steps counted must be the model's, and the state must
// be one that the loop can show.

namespace {

constexpr int runs = 40;
constexpr int loop_pumps_per_run = 300;
constexpr std::uint32_t default_seed = 1905;

// BRELVOX_PROPERTY_SEED replays the runs of another seed.
std::uint32_t base_seed()
{
    const char* chosen = std::getenv("BRELVOX_PROPERTY_SEED");
    return chosen && *chosen ? static_cast<std::uint32_t>(std::stoul(chosen)) : default_seed;
}

// The playback as a viewer sees it: which frame is up, how the picture moves, the order
// waiting for the next frame, and what scrub mode keeps for its end.
class PlaybackModel {
public:
    // Loading is over: play on at the start pace, nothing waiting. Scrub mode, what it keeps
    // and the last scrub height stay as loading left them.
    void start()
    {
        motion = Motion::opening;
        waiting = Order::none;
        pace = 1000000;
    }

    void key(std::int16_t code)
    {
        switch (code) {
        case '-':
            waiting = Order::play_back;
            break;
        case '+':
        case ',':
            waiting = Order::play_on;
            break;
        case '/':
            waiting = Order::step_back;
            break;
        case '*':
        case '.':
        case ' ':
            waiting = Order::step_on;
            break;
        default:
            break;
        }
    }

    void click()
    {
        if (scrubbing)
            std::tie(motion, waiting) = kept;
        else
            kept = { motion, waiting };
        scrubbing = !scrubbing;
    }

    void move(float x, float y)
    {
        if (!scrubbing) {
            // The exact product needs 52 bits; a long double holds it, then one rounding.
            pace = static_cast<float>(static_cast<long double>(x) * 30 * y);
            return;
        }
        pace = 10000;
        waiting = y < scrub_height ? Order::step_back : Order::step_on;
        scrub_height = y;
    }

    // One frame: what it shows, as the holder number.
    int pass()
    {
        switch (std::exchange(waiting, Order::none)) {
        case Order::play_back: // the order's step and the run's
            frame -= 2;
            motion = Motion::backwards;
            break;
        case Order::play_on:
            frame += 2;
            motion = Motion::forwards;
            break;
        case Order::step_back: // a play order's direction holds the frame
            frame -= directed() ? 0 : 1;
            motion = Motion::stopped;
            break;
        case Order::step_on:
            frame += directed() ? 0 : 1;
            motion = Motion::stopped;
            break;
        case Order::none:
            frame += motion == Motion::backwards ? -1 : motion == Motion::stopped ? 0 : 1;
            break;
        }
        frame = (frame + 24) % 24;
        return frame + 1;
    }

    std::int64_t idle_steps() const { return pace < 0 ? 0 : static_cast<std::int64_t>(std::floor(pace)) + 1; }

    std::string describe() const
    {
        static constexpr const char* motions[] = { "stopped", "opening play", "forwards", "backwards" };
        static constexpr const char* orders[] = { "none", "play back", "play on", "step back", "step on" };
        std::ostringstream text;
        text << "frame " << frame + 1 << ", " << motions[static_cast<int>(motion)] << ", waiting "
             << orders[static_cast<int>(waiting)] << (scrubbing ? ", scrubbing" : "") << ", kept "
             << motions[static_cast<int>(kept.first)] << " / " << orders[static_cast<int>(kept.second)]
             << ", scrub height " << scrub_height << ", pace " << pace;
        return text.str();
    }

private:
    // The opening play runs forwards like a play order but has no direction to hold to.
    enum class Motion { stopped, opening, forwards, backwards };
    enum class Order { none, play_back, play_on, step_back, step_on };

    bool directed() const { return motion == Motion::forwards || motion == Motion::backwards; }

    int frame = 0; // slot shown, 0 to 23
    Motion motion = Motion::stopped;
    Order waiting = Order::none;
    bool scrubbing = false;
    std::pair<Motion, Order> kept { Motion::stopped, Order::none };
    float scrub_height = 0;
    double pace = 0;
};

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

    // Half the pumps bring nothing, so that the playback runs between events.
    int events_in_pump() { return coin(random) ? 0 : std::uniform_int_distribution(1, 6)(random); }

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
    // some on the sunken edge (negative on the left and at the top), some well outside.
    // Far pointers make long pauses, so they stay within a screen's reach.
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
        case 3: // elsewhere on the screen
            px = between(-1500, 1500);
            py = between(-1500, 1500);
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
         << ", n1 " << window.n1 << ", m1 " << window.m1 << ", mm1 " << window.mm1 << ", yyy " << window.yyy << ", k "
         << window.k;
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

// Stops a run at the first fault, carrying the report.
struct Fault {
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
        platform.on_pump = [this](brelvox& w, int pump) { at_pump(w, pump); };
    }

    std::string run()
    {
        try {
            const std::string ending = platform.run(window);
            if (ending != "script ended")
                return report("the run ended with \"" + ending + "\"");
            // The last pass's pause ended in the pump that stopped the run: its frame counts.
            check_pass(false);
            return {};
        } catch (const Fault& fault) {
            return fault.report;
        }
    }

    long events_delivered = 0;

private:
    // The hook delivers the pump's events itself rather than scripting them with at_pump,
    // so that each reaches the model too, and so that each pass is checked before them.
    void at_pump(brelvox& w, int pump)
    {
        pump_now = pump;
        if (pump == FakePlatform::first_loop_pump)
            model.start();
        if (pump >= FakePlatform::first_loop_pump)
            check_pass(true);
        const std::string broken = broken_invariant(w);
        if (!broken.empty())
            throw Fault { report(broken) };

        for (int count = input.events_in_pump(); count > 0; --count) {
            const Event event = input.next();
            remember(event);
            deliver(w, event);
            ++events_delivered;
        }
    }

    // The pass that just ran against the model's; its pause counted before this pump.
    void check_pass(bool counted)
    {
        const int expected = model.pass();
        if (platform.shows().back() != expected)
            throw Fault { report("frame " + std::to_string(platform.shows().back()) + " shown, the model shows "
                + std::to_string(expected)) };
        if (counted && platform.idle_counts().back() != model.idle_steps())
            throw Fault { report(std::to_string(platform.idle_counts().back()) + " idle steps, the model counts "
                + std::to_string(model.idle_steps())) };
    }

    void deliver(brelvox& w, const Event& event)
    {
        const std::int16_t no_button = 0;
        if (const auto* key = std::get_if<Key>(&event)) {
            w.Picture1_KeyPress(key->code);
            model.key(key->code);
        } else if (const auto* move = std::get_if<Move>(&event)) {
            w.Picture1_MouseMove(no_button, no_button, move->x, move->y);
            model.move(move->x, move->y);
        } else {
            w.Picture1_Click();
            model.click();
        }
    }

    // The latest events, to show what led to a failure.
    void remember(const Event& event)
    {
        latest.emplace_back(pump_now, event);
        if (latest.size() > 12)
            latest.pop_front();
    }

    std::string report(const std::string& what) const
    {
        std::ostringstream text;
        text << what << " (seed " << seed << ", pump " << pump_now << ")\n  window: " << describe(window)
             << "\n  model: " << model.describe() << "\n  latest events:";
        for (const auto& [at, event] : latest)
            text << "\n    pump " << at << ": " << describe(event);
        return text.str();
    }

    std::uint32_t seed;
    RandomInput input;
    FakePlatform platform;
    brelvox window;
    PlaybackModel model;
    int pump_now = 0;
    std::deque<std::pair<int, Event>> latest;
};

} // namespace

TEST(Property, RandomInputPlaysAsTheModelSays)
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
    // About 1.75 events a pump; far fewer would mean the input generator changed.
    EXPECT_GE(events, runs * (FakePlatform::first_loop_pump + loop_pumps_per_run));
}
