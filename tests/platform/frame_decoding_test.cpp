/*
 * Encodes JPEGs with TurboJPEG in the test itself and decodes them with decode_frame, checking the
 * size, the colours and the message of each refusal. It then drives FrameDecoding over the 24
 * embedded frames, asking for holders 1 to 24 in order. It checks which frame's failure is
 * reported first, and that each served picture equals a direct decode of the frame at index holder
 * - 1.
 */
#include "embedded_frames.h"
#include "frame_decoding.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A baseline JPEG in the 4:2:0 form of the carried frames, from bytes R, G, B for each
// pixel, row after row from the top.
std::vector<unsigned char> jpeg_of_rgb(const std::vector<unsigned char>& rgb, int width, int height, int quality)
{
    // A pitch of 0 tells TurboJPEG the rows are packed at width * 3 bytes. The output buffer is
    // allocated by the library, so it is copied out and released with tjFree.
    tjhandle encoder = tjInitCompress();
    unsigned char* data = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, rgb.data(), width, 0, height, TJPF_RGB, &data, &size, TJSAMP_420, quality, 0);
    std::vector<unsigned char> jpeg(data, data + size);
    tjFree(data);
    tjDestroy(encoder);
    return jpeg;
}

// A baseline JPEG of the given size: a gradient, encoded here so the fixtures stay small.
std::vector<unsigned char> jpeg_of_size(int width, int height)
{
    // Byte i gets (i / 3) % 251, so all three channels of a pixel share one value, and pixel 251
    // wraps back to 0.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i / 3 % 251);
    return jpeg_of_rgb(rgb, width, height, 90);
}

// Four solid 350 x 350 quadrants, red top-left, green top-right, blue bottom-left and white
// bottom-right, encoded at high quality.
std::vector<unsigned char> jpeg_of_quadrants()
{
    constexpr int side = 700;
    constexpr unsigned char quadrant_rgb[2][2][3] = {
        { { 255, 0, 0 }, { 0, 255, 0 } },
        { { 0, 0, 255 }, { 255, 255, 255 } },
    };
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(side * side * 3));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Dividing by 350 picks the quadrant: pixel (400, 100) uses [0][1], which is green.
            const unsigned char* colour = quadrant_rgb[y / 350][x / 350];
            rgb.insert(rgb.end(), colour, colour + 3);
        }
    }
    return jpeg_of_rgb(rgb, side, side, 95);
}

// Returns the FrameError message, or "" when decoding succeeds. Exceptions of other types pass
// through.
std::string decoding_error(std::span<const unsigned char> jpeg)
{
    try {
        decode_frame(jpeg);
    } catch (const FrameError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(FrameDecoding, DecodesA700By700FrameOnce)
{
    const std::vector<unsigned char> jpeg = jpeg_of_size(700, 700);
    const Picture picture = decode_frame(jpeg);
    EXPECT_EQ(picture.width, 700);
    EXPECT_EQ(picture.height, 700);
    EXPECT_EQ(picture.pixels.size(), 700u * 700u);
}

TEST(FrameDecoding, KnownColoursComeOutAsTheyWentIn)
{
    const Picture picture = decode_frame(jpeg_of_quadrants());
    // Quadrant centres as 0x00RRGGBB; JPEG is lossy, so each channel may be a little off.
    const struct {
        const char* colour;
        int x, y;
        std::uint32_t rgb;
    } centres[] = {
        { "red", 175, 175, 0xFF0000 },
        { "green", 525, 175, 0x00FF00 },
        { "blue", 175, 525, 0x0000FF },
        { "white", 525, 525, 0xFFFFFF },
    };
    for (const auto& centre : centres) {
        // The index is row-major, y * width + x. at() throws if the decoded size is wrong rather
        // than reading past the end.
        const std::uint32_t pixel = picture.pixels.at(static_cast<std::size_t>(centre.y * picture.width + centre.x));
        for (const int shift : { 16, 8, 0 }) {
            const int got = static_cast<int>(pixel >> shift & 0xFF);
            const int wanted = static_cast<int>(centre.rgb >> shift & 0xFF);
            // Shifts 16, 8 and 0 pick red, green and blue from 0x00RRGGBB, and each channel may
            // differ by 8 at most.
            EXPECT_NEAR(got, wanted, 8) << centre.colour << ": pixel " << std::hex << pixel << ", channel at bit "
                                        << std::dec << shift;
        }
    }
}

TEST(FrameDecoding, RefusesFramesThatCannotServeWithTheReason)
{
    const std::vector<unsigned char> good = jpeg_of_size(700, 700);
    // The start-of-image marker, then garbage over the headers.
    std::vector<unsigned char> corrupt(good.begin(), good.begin() + 2);
    corrupt.insert(corrupt.end(), 38, 0x5A);
    corrupt.insert(corrupt.end(), good.begin() + 40, good.end());
    const std::vector<unsigned char> truncated(
        good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const std::vector<unsigned char> empty;
    const std::vector<unsigned char> not_a_jpeg { 'G', 'I', 'F', '8', '9', 'a' };

    const std::pair<const char*, std::vector<unsigned char>> cases[] = {
        { "wrong width", jpeg_of_size(699, 700) },
        { "wrong height", jpeg_of_size(700, 64) },
        { "corrupt header", corrupt },
        { "truncated", truncated },
        { "empty", empty },
        { "not a jpeg", not_a_jpeg },
    };
    for (const auto& [what, jpeg] : cases)
        EXPECT_NE(decoding_error(jpeg), "") << what;
    // Only the size and empty messages are checked word for word; the other refusals must just
    // give some message.
    EXPECT_EQ(decoding_error(cases[0].second), "the frame is 699 x 700 pixels, not 700 x 700");
    EXPECT_EQ(decoding_error(empty), "the file is empty");
}

namespace {

// Each holder's picture, asked for in holder order as the window loads them: the message of
// the first that fails, or "" when all serve.
std::string first_failure(const std::array<std::span<const unsigned char>, 24>& jpegs)
{
    // Holders are numbered from 1, and the loop stops at the first FrameError, so only the
    // earliest failing holder is named.
    FrameDecoding decoding(jpegs);
    try {
        for (int holder = 1; holder <= 24; ++holder)
            decoding.picture(holder);
    } catch (const FrameError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(FrameDecoding, NamesTheFirstFrameThatFailsInHolderOrder)
{
    const std::array<std::span<const unsigned char>, 24> carried = embedded_frames();
    const std::vector<unsigned char> small = jpeg_of_size(16, 16);
    const std::vector<unsigned char> empty;
    // The 12th carried frame (index 11) is cut to its first 2000 bytes.
    const std::vector<unsigned char> truncated(carried[11].begin(), carried[11].begin() + 2000);
    EXPECT_EQ(first_failure(carried), "");
    // Frame 12 is cut short in every case, and one more frame cannot serve.
    const std::tuple<std::size_t, std::span<const unsigned char>, const char*> cases[] = {
        { 0, truncated, "frame01.jpg (Image1) cannot be shown: " },
        { 6, small, "frame07.jpg (Image7) cannot be shown: the frame is 16 x 16 pixels, not 700 x 700" },
        { 9, empty, "frame10.jpg (Image10) cannot be shown: the file is empty" },
        { 23, small, "frame12.jpg (Image12) cannot be shown: " },
    };
    // Each case copies the carried frames, cuts frame 12 and spoils one more. A spoiled index
    // below 11 fails first. Index 23 comes after 11, so the cut frame12 is named instead. Only the
    // message prefix is fixed, and the ends_with check requires a non-empty reason after it.
    for (const auto& [holder_index, bad, message] : cases) {
        std::array<std::span<const unsigned char>, 24> jpegs = carried;
        jpegs[11] = truncated;
        jpegs[holder_index] = bad;
        const std::string failure = first_failure(jpegs);
        EXPECT_TRUE(failure.starts_with(message)) << failure;
        EXPECT_FALSE(failure.ends_with(": ")) << "no reason given: " << failure;
    }
}

TEST(FrameDecoding, TheCarriedFramesAllDecodeInHolderOrder)
{
    const auto jpegs = embedded_frames();
    FrameDecoding decoding(jpegs);
    for (int holder = 1; holder <= 24; ++holder) {
        const PictureRef picture = decoding.picture(holder);
        // PictureRef compares with nullptr, so it is checked before the pixels are dereferenced.
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixels, decode_frame(jpegs[static_cast<std::size_t>(holder - 1)]).pixels)
            << "frame " << holder;
    }
}
