#pragma once

#include "brelvox.h"
#include "platform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

// Events that a scripted pump delivers, in the order given.
struct Key {
    std::int16_t code;
};
struct Click { };
struct DblClick { };
struct Move {
    float x;
    float y;
};
using Event = std::variant<Key, Click, DblClick, Move>;

// Thrown by end_program: the window ended the program.
struct ProgramEnded { };
// Thrown by the first pump past the script: the test has seen enough.
struct ScriptEnded { };

// A window platform run from a script: events queued per pump, every call recorded in a
// log, failures injectable. Pumps are numbered from 1; the 23 loading pumps are 1 to 23, so
// the loop's first pump is 24.
class FakePlatform final : public Platform {
public:
    static constexpr int first_loop_pump = 24;

    // The first pump after script_end ends the run with ScriptEnded, so the pass after
    // script_end still runs and shows its frame.
    explicit FakePlatform(int script_end = first_loop_pump + 10);

    void at_pump(int pump, std::vector<Event> events) { script[pump] = std::move(events); }

    // Runs Form_Activate until the program ends or the script runs out, and says which:
    // "ended", "script ended" or the message of a runtime error.
    std::string run(brelvox& window);

    // The holder number (1 to 24) of a picture that this platform handed out, 0 for none.
    int holder_of(const PictureRef& picture) const;

    // Holder numbers of the pictures shown, in order.
    std::vector<int> shows() const;

    // The idle steps counted before each of the 23 loading pumps, in order.
    std::vector<std::int64_t> loading_idle_counts() const;

    // The idle steps counted before each loop pump, in order.
    std::vector<std::int64_t> idle_counts() const;

    // Log lines: "holder N", "show N", "pump N", "parting", "end", and before each pump
    // "steps N", the idle steps counted since the pump before (or since the start).
    std::vector<std::string> log;
    // Called at the start of each pump, before its events: a test may look at the window
    // or set its state as a handler would.
    std::function<void(brelvox&, int pump)> on_pump;
    bool show_fails = false;
    bool parting_fails = false;

    PictureRef holder_picture(int holder) override;
    bool show_picture(const PictureRef& picture) override;
    void pump_events(brelvox& window) override;
    void idle_step(std::int64_t counter) override;
    bool parting_call() override;
    [[noreturn]] void end_program() override;

private:
    void deliver(brelvox& window, const Event& event);

    int last_pump;
    int pumps = 0;
    std::int64_t steps = 0;
    std::vector<std::int64_t> counted;
    std::vector<PictureRef> holders;
    std::vector<int> shown;
    std::map<int, std::vector<Event>> script;
};
