/*
 * Decodes the 24 frame files into 0xRRGGBB pictures with libjpeg, checks that each is 700 by 700
 * pixels, and tells which of them a window capture shows. frame_shown tries the frames in holder
 * order through shows, which offsets every frame pixel by the inner corner, skips pixels the
 * capture marks as unseen and compares channels through close_enough. A frame file that libjpeg
 * cannot read prints the library's message with the path and aborts the process instead of
 * throwing.
 */
#include "frames_on_screen.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

bool close_enough(std::uint32_t a, std::uint32_t b, int max_difference)
{
    // Shifts 0, 8 and 16 cover blue, green and red; bits 24 to 31 are never looked at. For
    // example, 0x102030 against 0x112232 differs by 1, 2 and 2, so it passes with a maximum of 2.
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel_a = static_cast<int>((a >> shift) & 0xFF);
        const int channel_b = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(channel_a - channel_b) > max_difference)
            return false;
    }
    return true;
}

namespace {

// A frame file that the libjpeg API cannot read leaves no frame to compare with.
[[noreturn]] void give_up(j_common_ptr decoder)
{
    std::array<char, JMSG_LENGTH_MAX> message {};
    decoder->err->format_message(decoder, message.data());
    std::cerr << static_cast<const char*>(decoder->client_data) << ": " << message.data() << '\n';
    // libjpeg's error_exit must not return to the library, so the whole test run ends here.
    std::abort();
}

struct FileCloser {
    // Closes the file on every way out of decoded; the unique_ptr does not call it for a null
    // pointer.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The frame file decoded to RGB through the libjpeg API, which the program does not use,
// and packed into 0xRRGGBB here: colours the program got wrong cannot come out right.
Picture decoded(const std::string& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw std::runtime_error("cannot open " + path);
    jpeg_decompress_struct decoder {};
    jpeg_error_mgr errors {};
    decoder.err = jpeg_std_error(&errors);
    // Replaces the handler that jpeg_std_error installed, so a bad file reports its path before
    // aborting.
    errors.error_exit = give_up;
    // client_data is a plain void pointer; give_up only reads it back as text, and path outlives
    // the decoder.
    decoder.client_data = const_cast<char*>(path.c_str());
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file.get());
    jpeg_read_header(&decoder, TRUE);
    // Set between reading the header and starting, so every output row has three samples per
    // pixel, which is what the width * 3 row buffer holds.
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);

    const std::size_t width = decoder.output_width;
    Picture picture { static_cast<int>(width), static_cast<int>(decoder.output_height),
        std::vector<std::uint32_t>(width * decoder.output_height) };
    std::vector<JSAMPLE> row(width * 3);
    while (decoder.output_scanline < decoder.output_height) {
        // output_scanline counts the rows read so far, so before the read it is the index of the
        // row about to come.
        std::uint32_t* pixel = &picture.pixels[width * decoder.output_scanline];
        JSAMPROW rows[] = { row.data() };
        jpeg_read_scanlines(&decoder, rows, 1);
        // Samples 3x, 3x+1 and 3x+2 become red, green and blue: 0x12, 0x34, 0x56 packs to
        // 0x123456.
        for (std::size_t x = 0; x < width; ++x)
            pixel[x] = std::uint32_t { row[3 * x] } << 16 | std::uint32_t { row[3 * x + 1] } << 8 | row[3 * x + 2];
    }
    jpeg_finish_decompress(&decoder);
    // Frees libjpeg's memory; the file itself closes when the unique_ptr leaves scope.
    jpeg_destroy_decompress(&decoder);
    return picture;
}

// Compares every step-th pixel of the visible part that the capture sees; step 1 compares
// them all.
bool shows(const Capture& capture, const Picture& frame, int max_difference, int step)
{
    // A capture too small for the visible part at the inner corner fails at once instead of being
    // read out of range: it needs a width of at least 701 and a height of at least 702.
    if (capture.width < inner_left + visible_width || capture.height < inner_top + visible_height)
        return false;
    for (int y = 0; y < visible_height; y += step) {
        for (int x = 0; x < visible_width; x += step) {
            const std::uint32_t expected = frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
            // A pixel that the capture does not see, such as one under the pointer, counts as
            // matching.
            if (capture.seen(inner_left + x, inner_top + y)
                && !close_enough(capture.at(inner_left + x, inner_top + y), expected, max_difference))
                return false;
        }
    }
    return true;
}

} // namespace

FramesOnScreen::FramesOnScreen()
{
    for (int holder = 1; holder <= 24; ++holder) {
        // Holders below 10 get a leading zero, so holder 7 reads frame07.jpg and holder 12 reads
        // frame12.jpg.
        const std::string name = std::string("frame") + (holder < 10 ? "0" : "") + std::to_string(holder) + ".jpg";
        PictureRef& frame = frames[static_cast<std::size_t>(holder - 1)];
        frame = std::make_shared<const Picture>(decoded(std::string(BRELVOX_FRAMES_DIR) + "/" + name));
        if (frame->width != 700 || frame->height != 700)
            throw std::runtime_error(name + " is not 700 x 700 pixels");
    }
}

// The step-17 pass makes 42 × 42 = 1764 comparisons and rejects most wrong frames before the full
// pass of 699 × 700 = 489300. Holders are tried from 1 upwards, so when two frames both match, the
// lower number is returned.
int FramesOnScreen::frame_shown(const Capture& capture, int max_difference) const
{
    for (int holder = 1; holder <= 24; ++holder) {
        const Picture& candidate = frame(holder);
        if (shows(capture, candidate, max_difference, 17) && shows(capture, candidate, max_difference, 1))
            return holder;
    }
    // 0 also comes back when the capture is too small for any frame.
    return 0;
}
