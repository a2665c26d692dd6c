#include "frame_decoding.h"

#include "window_description.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

struct DecoderDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decoder = std::unique_ptr<void, DecoderDeleter>;

Decoder make_decoder()
{
    Decoder decoder(tjInitDecompress());
    if (!decoder)
        throw FrameError(std::string("the decoder cannot start: ") + tjGetErrorStr2(nullptr));
    return decoder;
}

Picture decode_with(void* decoder, std::span<const unsigned char> jpeg)
{
    // The decoder would only call an empty buffer an invalid argument.
    if (jpeg.empty())
        throw FrameError("the file is empty");
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(
            decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling, &colorspace)
        != 0)
        throw FrameError(tjGetErrorStr2(decoder));
    if (width != window_description::frame_width || height != window_description::frame_height)
        throw FrameError(
            "the frame is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, not 700 x 700");

    Picture picture { width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)) };
    // BGRX in memory is 0xXXRRGGBB in a little-endian 32-bit word. Any warning, such as a
    // truncated file, fails the frame rather than showing a half-grey picture.
    if (tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
            reinterpret_cast<unsigned char*>(picture.pixels.data()), width, width * 4, height, TJPF_BGRX, 0)
        != 0)
        throw FrameError(tjGetErrorStr2(decoder));
    return picture;
}

} // namespace

Picture decode_frame(std::span<const unsigned char> jpeg)
{
    const Decoder decoder = make_decoder();
    return decode_with(decoder.get(), jpeg);
}

FrameDecoding::FrameDecoding(const Jpegs& frames)
    : jpegs(frames)
{
    for (unsigned i = 0; i < thread_count(); ++i)
        workers.emplace_back([this] { decode_some(); });
}

unsigned FrameDecoding::thread_count()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

void FrameDecoding::decode_some()
{
    Decoder decoder;
    for (std::size_t i = next++; i < jpegs.size(); i = next++) {
        try {
            if (!decoder)
                decoder = make_decoder();
            pictures[i] = std::make_shared<const Picture>(decode_with(decoder.get(), jpegs[i]));
        } catch (const FrameError& error) {
            errors[i] = error.what();
        }
    }
}

std::array<PictureRef, 24> FrameDecoding::finish()
{
    for (std::jthread& worker : workers)
        worker.join();
    workers.clear();
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (errors[i].empty())
            continue;
        const std::string number = std::to_string(i + 1);
        throw FrameError("frame" + std::string(i < 9 ? "0" : "") + number + ".jpg (Image" + number
            + ") cannot be shown: " + errors[i]);
    }
    return std::exchange(pictures, {});
}
