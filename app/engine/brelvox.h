#pragma once

#include "picture.h"

#include <array>
#include <cstdint>

class Platform;

// The main window: its playback state, the playback loop started by Form_Activate, the
// pacing step pause, and the handlers that the platform calls from inside an event pump.
//
// The handlers only write state; the loop reads it at the top of its next pass. A value
// that nothing has written yet counts as 0, so every field simply starts at 0.
class brelvox {
public:
    explicit brelvox(Platform& window_platform)
        : platform(window_platform)
    {
    }

    // Loads the frames, writes the start values and plays forever. Leaves only by the
    // program end or by a RuntimeError.
    [[noreturn]] void Form_Activate();

    void Picture1_KeyPress(const std::int16_t& KeyAscii);
    void Picture1_MouseMove(const std::int16_t& Button, const std::int16_t& Shift, const float& X, const float& Y);
    void Picture1_Click();
    [[noreturn]] void Picture1_DblClick();

    // Playback state.
    float k = 0;         // pause count: idle steps per frame; holds 1000000, 10000 and mouse products exactly
    std::int16_t l = 0;  // frame index, the slot of pics shown
    std::int16_t m = 0;  // 1 while playing backwards after a play-backwards command
    std::int16_t mm = 0; // 1 while playing forwards after a play-forwards command
    std::int16_t n = 0;  // command: 1 running, 0 stopped, or a one-shot -1, 3, -2, 2
    std::int16_t n1 = 0; // n, mm and m saved when scrub mode was switched on
    std::int16_t mm1 = 0;
    std::int16_t m1 = 0;
    std::int16_t nm = 0; // scrub mode: 1 on, 0 off
    float yyy = 0;       // height of the last mouse move seen in scrub mode
    std::int16_t v1 = 0; // one frame back, modulo v2
    std::int16_t v2 = 0; // number of frames
    std::array<PictureRef, 24> pics;

private:
    void load_frames();
    void apply_rules();
    void show_frame();
    void pause();
    [[noreturn]] void end_sequence();
    std::int16_t frame(int sum) const;

    Platform& platform;
};
