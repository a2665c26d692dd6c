/*
 * Implements the scripted test platform. The constructor makes 24 distinct empty pictures, whose
 * identities stand for holders 1 to 24. pump_events numbers pumps from 1. It records and resets
 * the idle steps counted since the last pump, then runs on_pump and that pump's scripted events.
 * The recorded counts are later split at first_loop_pump into loading and loop counts. run turns
 * the exception that stops Form_Activate into a short string.
 */
#include "fake_platform.h"

#include "runtime_error.h"

#include <algorithm>
#include <stdexcept>

FakePlatform::FakePlatform(int script_end)
    : last_pump(script_end)
{
    // Each make_shared gives a distinct pointer, so holder_of can tell the empty pictures apart by
    // pointer alone.
    for (int holder = 1; holder <= 24; ++holder)
        holders.push_back(std::make_shared<const Picture>());
}

std::string FakePlatform::run(brelvox& window)
{
    try {
        window.Form_Activate();
    } catch (const ProgramEnded&) {
        return "ended";
    } catch (const ScriptEnded&) {
        return "script ended";
    } catch (const RuntimeError& error) {
        return error.what();
    }
}

int FakePlatform::holder_of(const PictureRef& picture) const
{
    for (std::size_t i = 0; i < holders.size(); ++i) {
        if (holders[i] == picture)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::vector<int> FakePlatform::shows() const
{
    return shown;
}

std::vector<std::int64_t> FakePlatform::loading_idle_counts() const
{
    // Entries 0 to 22 belong to pumps 1 to 23; if fewer pumps ran, every entry is returned.
    const auto loading_end = counted.begin() + std::min<std::ptrdiff_t>(std::ssize(counted), first_loop_pump - 1);
    return { counted.begin(), loading_end };
}

std::vector<std::int64_t> FakePlatform::idle_counts() const
{
    // After 30 pumps, counted has 30 entries, and entries 23 to 29 are those of pumps 24 to 30.
    if (std::ssize(counted) < first_loop_pump)
        return {};
    return { counted.begin() + (first_loop_pump - 1), counted.end() };
}

PictureRef FakePlatform::holder_picture(int holder)
{
    log.push_back("holder " + std::to_string(holder));
    // at() throws std::out_of_range for a holder outside 1 to 24.
    return holders.at(static_cast<std::size_t>(holder - 1));
}

bool FakePlatform::show_picture(const PictureRef& picture)
{
    // A picture not handed out by holder_picture is recorded as 0.
    shown.push_back(holder_of(picture));
    log.push_back("show " + std::to_string(shown.back()));
    return !show_fails;
}

void FakePlatform::pump_events(brelvox& window)
{
    ++pumps;
    // With the default script_end of 34, pump 35 throws before anything is recorded, so counted
    // stops at 34 entries.
    if (pumps > last_pump)
        throw ScriptEnded {};
    // Every pump, the loading ones too: a loader that paced itself would show here.
    counted.push_back(steps);
    log.push_back("steps " + std::to_string(steps));
    steps = 0;
    log.push_back("pump " + std::to_string(pumps));
    if (on_pump)
        on_pump(window, pumps);
    // operator[] inserts an empty list for a pump with no script, so such a pump delivers nothing.
    for (const Event& event : script[pumps])
        deliver(window, event);
}

void FakePlatform::deliver(brelvox& window, const Event& event)
{
    const std::int16_t no_button = 0;
    if (const auto* key = std::get_if<Key>(&event))
        window.Picture1_KeyPress(key->code);
    else if (std::holds_alternative<Click>(event))
        window.Picture1_Click();
    else if (std::holds_alternative<DblClick>(event))
        window.Picture1_DblClick();
    else if (const auto* move = std::get_if<Move>(&event))
        window.Picture1_MouseMove(no_button, no_button, move->x, move->y);
}

void FakePlatform::idle_step(std::int64_t counter)
{
    // The steps of a count are numbered 0, 1, 2, ... without a gap.
    if (counter != steps)
        throw std::logic_error("idle step out of order");
    ++steps;
}

bool FakePlatform::parting_call()
{
    log.push_back("parting");
    return !parting_fails;
}

void FakePlatform::end_program()
{
    log.push_back("end");
    // The throw unwinds Form_Activate back to run, which reports "ended".
    throw ProgramEnded {};
}
