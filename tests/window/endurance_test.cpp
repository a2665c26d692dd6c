#include "screen_watch.h"

// Before Xlib, whose macros (None, Bool, ...) clash with GoogleTest's names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <span>
#include <stdexcept>
#include <string>

// A minute of random keys, clicks and pointer moves at the real window: it must keep
// playing, hold its memory steady and still end cleanly on ESC. It runs once, on a desktop
// (openbox), where the window manager takes its share of every click and key; the shorter
// tests show the same input handled alike on bare X.

namespace {

constexpr auto input_time = 60s;
constexpr auto check_every = 10s;
constexpr auto memory_settled_after = 5s;
constexpr long memory_slack_kib = 2048;
// SDL counts two presses within 500 ms as a double-click, which would end the program.
constexpr auto click_spacing = 800ms;
constexpr std::uint32_t default_seed = 1905;

// BRELVOX_ENDURANCE_SEED replays another seed.
std::uint32_t chosen_seed()
{
    const char* chosen = std::getenv("BRELVOX_ENDURANCE_SEED");
    return chosen && *chosen ? static_cast<std::uint32_t>(std::stoul(chosen)) : default_seed;
}

// The keys of the commands, and keys that give no command: letters, digits, control
// characters, Ctrl with a letter, a Latin-1 letter and a character past Latin-1. No ESC.
const char* const command_keys[] = { "period", "comma", "plus", "minus", "slash", "asterisk", "space", "KP_Add",
    "KP_Subtract", "KP_Multiply", "KP_Divide" };
const char* const other_keys[] = { "a", "Z", "0", "7", "equal", "underscore", "Return", "BackSpace", "Tab", "F5",
    "Left", "Home", "ctrl+a", "ctrl+z", "shift+x", "adiaeresis", "EuroSign" };

// Gives the Latin-1 letter and the character past Latin-1 keys of their own, as a keyboard
// that has them does. Otherwise xdotool binds a spare key to each one for every press, and
// under openbox each such change of the keyboard map holds clicks back, by up to 1.6 s, so
// that two clicks sent 800 ms apart arrive together as a double-click.
void put_on_the_keyboard(const VirtualDisplay& display)
{
    Display* connection = XOpenDisplay(display.name().c_str());
    if (!connection)
        throw std::runtime_error("cannot open " + display.name());
    int first = 0;
    int last = 0;
    XDisplayKeycodes(connection, &first, &last);
    int per_key = 0;
    KeySym* map = XGetKeyboardMapping(connection, static_cast<KeyCode>(first), last - first + 1, &per_key);
    KeySym missing[] = { XK_adiaeresis, XK_EuroSign };
    std::size_t placed = 0;
    for (int key = last; key >= first && placed < std::size(missing); --key) {
        const KeySym* symbols = map + static_cast<std::ptrdiff_t>((key - first) * per_key);
        if (std::all_of(symbols, symbols + per_key, [](KeySym symbol) { return symbol == NoSymbol; }))
            XChangeKeyboardMapping(connection, key, 1, &missing[placed++], 1);
    }
    XFree(map);
    XCloseDisplay(connection);
    if (placed < std::size(missing))
        throw std::runtime_error("no spare keys on " + display.name());
}

// Batches of random input, each one xdotool call: a click now and then, never two within
// click_spacing, and a few pointer moves inside the window and keys.
class RandomInput {
public:
    RandomInput(std::uint32_t seed, unsigned long window)
        : random(seed)
        , window_id(std::to_string(window))
    {
    }

    std::string next_batch()
    {
        std::string batch;
        const auto now = std::chrono::steady_clock::now();
        // The click goes first, so the spacing between batches is the spacing between clicks.
        if (now - last_click >= click_spacing && coin(random)) {
            batch += move() + " click 1";
            last_click = now;
        }
        for (int actions = between(1, 5); actions > 0; --actions)
            batch += coin(random) ? move() : key();
        return batch;
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random); }

    const char* pick(std::span<const char* const> names)
    {
        return names[static_cast<std::size_t>(between(0, static_cast<int>(names.size()) - 1))];
    }

    std::string move()
    {
        return " mousemove --window " + window_id + " " + std::to_string(between(0, 702)) + " "
            + std::to_string(between(0, 701));
    }

    std::string key() { return std::string(" key ") + (coin(random) ? pick(command_keys) : pick(other_keys)); }

    std::mt19937 random;
    std::bernoulli_distribution coin;
    std::string window_id;
    std::chrono::steady_clock::time_point last_click;
};

// Whatever the input left behind (stopped, scrubbing, any pace), "+" plays forwards and
// keeps playing while the pointer rests: frames reach the screen.
bool keeps_playing(Program& program)
{
    program.xdotool("key plus");
    return plays(program);
}

} // namespace

TEST(EnduranceWindow, AMinuteOfRandomInputKeepsItPlayingInSteadyMemoryAndEscStillEndsIt)
{
    const std::uint32_t input_seed = chosen_seed();
    SCOPED_TRACE("seed " + std::to_string(input_seed) + " (BRELVOX_ENDURANCE_SEED replays it)");
    VirtualDisplay display(Desktop::openbox);
    put_on_the_keyboard(display);
    Program program(BRELVOX_PROGRAM, display);
    ASSERT_TRUE(wait_until_playing(program));

    RandomInput input(input_seed, program.window());
    std::deque<std::string> latest; // the latest batches, to show what led to a failure
    const auto start = std::chrono::steady_clock::now();
    auto next_check = start + check_every;
    long settled_kib = 0;
    while (std::chrono::steady_clock::now() - start < input_time) {
        const std::string batch = input.next_batch();
        latest.push_back(batch);
        if (latest.size() > 8)
            latest.pop_front();
        ASSERT_TRUE(program.xdotool(batch)) << "xdotool failed:" << batch;

        const auto now = std::chrono::steady_clock::now();
        if (settled_kib == 0 && now - start >= memory_settled_after)
            settled_kib = program.resident_kib();
        if (now >= next_check) {
            std::string recent;
            for (const std::string& sent : latest)
                recent += "\n  xdotool" + sent;
            ASSERT_FALSE(program.wait_exit(0ms)) << "the program ended; latest input:" << recent;
            ASSERT_TRUE(keeps_playing(program)) << "no frames reach the screen; latest input:" << recent;
            next_check = std::chrono::steady_clock::now() + check_every;
        }
    }

    EXPECT_TRUE(keeps_playing(program));
    const long final_kib = program.resident_kib();
    EXPECT_LE(final_kib, settled_kib + memory_slack_kib)
        << "resident memory grew from " << settled_kib << " KiB to " << final_kib << " KiB";

    program.xdotool("key Escape");
    EXPECT_EQ(program.wait_exit(10s), 0);
}
