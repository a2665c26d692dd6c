#pragma once

#include <bit>
#include <cstdint>

// The stored description of the window brelvox: what the platform builds the window from.
// Nothing in the program changes any of it while the window lives.
namespace window_description {

// The runs of 8, 36, 2 and 6 spaces belong to the caption.
inline constexpr char caption[]
    = "        brelvox VCR engine                                    Use:  . , + - / * mouse , .      ESC to Quit";

// The window's client area.
inline constexpr int client_width = 703;
inline constexpr int client_height = 702;

// Picture1, docked to the top of the client area and taller than it: its lower part lies
// below the window's bottom edge. A sunken edge of 2 pixels surrounds its inner surface.
inline constexpr int picture_width = 703;
inline constexpr int picture_height = 768;
inline constexpr int edge = 2;
inline constexpr int inner_width = picture_width - 2 * edge;
inline constexpr int inner_height = picture_height - 2 * edge;

// Picture1's user scale: units across and down its inner surface.
inline constexpr float scale_width = 14.8828106f;
inline constexpr float scale_height = 29.84375f;

// The hidden image holders Image1 to Image24 and the frame that each holds.
inline constexpr int holder_count = 24;
inline constexpr int frame_width = 700;
inline constexpr int frame_height = 700;

static_assert(sizeof(caption) - 1 == 106);
static_assert(std::bit_cast<std::uint32_t>(scale_width) == 0x416E1FFE);
static_assert(std::bit_cast<std::uint32_t>(scale_height) == 0x41EEC000);

} // namespace window_description
