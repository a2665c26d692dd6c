#include "embedded_frames.h"
#include "frame_decoding.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <vector>

namespace {

// A baseline JPEG of the given size: a gradient, encoded here so the fixtures stay small.
std::vector<unsigned char> jpeg_of_size(int width, int height)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i / 3 % 251);
    tjhandle encoder = tjInitCompress();
    unsigned char* data = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, rgb.data(), width, 0, height, TJPF_RGB, &data, &size, TJSAMP_420, 90, 0);
    std::vector<unsigned char> jpeg(data, data + size);
    tjFree(data);
    tjDestroy(encoder);
    return jpeg;
}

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
    EXPECT_EQ(decoding_error(cases[0].second), "the frame is 699 x 700 pixels, not 700 x 700");
}

TEST(FrameDecoding, NamesTheFirstFrameThatFailsAmongAll)
{
    std::array<std::span<const unsigned char>, 24> jpegs = embedded_frames();
    const std::vector<unsigned char> small = jpeg_of_size(16, 16);
    const std::vector<unsigned char> truncated(jpegs[11].begin(), jpegs[11].begin() + 2000);
    jpegs[6] = small;
    jpegs[11] = truncated;
    try {
        FrameDecoding(jpegs).finish();
        FAIL() << "bad frames were accepted";
    } catch (const FrameError& error) {
        EXPECT_EQ(std::string(error.what()),
            "frame07.jpg (Image7) cannot be shown: the frame is 16 x 16 pixels, not 700 x 700");
    }
}

TEST(FrameDecoding, TheCarriedFramesAllDecodeInHolderOrder)
{
    const auto jpegs = embedded_frames();
    const std::array<PictureRef, 24> pictures = FrameDecoding(jpegs).finish();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_NE(pictures[i], nullptr);
        EXPECT_EQ(pictures[i]->pixels, decode_frame(jpegs[i]).pixels) << "frame " << i + 1;
    }
}
