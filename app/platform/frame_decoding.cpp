#include "frame_decoding.h"

#include "report_error.h"
#include "window_description.h"

#include <pthread.h>
#include <sched.h>
#include <turbojpeg.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace {

struct DecoderDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decoder = std::unique_ptr<void, DecoderDeleter>;

Decoder make_decoder()
{
    Decoder decoder(tjInitDecompress());
    if (!decoder)
        throw FrameError("the decoder cannot start: " + failure_reason("tjInitDecompress", tjGetErrorStr2(nullptr)));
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
        throw FrameError(failure_reason("tjDecompressHeader3", tjGetErrorStr2(decoder)));
    if (width != window_description::frame_width || height != window_description::frame_height)
        throw FrameError(
            "the frame is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, not 700 x 700");

    Picture picture { width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)) };
    // BGRX in memory is 0xXXRRGGBB in a little-endian 32-bit word. Any warning, such as a
    // truncated file, fails the frame rather than showing a half-grey picture.
    if (tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
            reinterpret_cast<unsigned char*>(picture.pixels.data()), width, width * 4, height, TJPF_BGRX, 0)
        != 0)
        throw FrameError(failure_reason("tjDecompress2", tjGetErrorStr2(decoder)));
    return picture;
}

// "frame07.jpg (Image7)": the file that the frame came from and the holder that shows it.
std::string frame_name(std::size_t index)
{
    const std::string number = std::to_string(index + 1);
    return "frame" + std::string(index < 9 ? "0" : "") + number + ".jpg (Image" + number + ")";
}

// A new thread starts on the processor of the thread that made it, and the scheduler can take
// milliseconds to move it elsewhere: until then the two take turns, and the window, which the
// decoding was to run beside, waits. So the worker leaves this processor at once.
void keep_off_this_processor(std::jthread& worker)
{
    cpu_set_t allowed;
    const int processor = sched_getcpu();
    if (processor < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
        return;
    const auto current = static_cast<std::size_t>(processor);
    if (!CPU_ISSET(current, &allowed))
        return;
    CPU_CLR(current, &allowed);
    pthread_setaffinity_np(worker.native_handle(), sizeof allowed, &allowed);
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
    for (std::size_t i = 0; i < promised.size(); ++i)
        decoded[i] = promised[i].get_future();
    keep_off_this_processor(workers.emplace_back([this] { decode(0); }));
}

unsigned FrameDecoding::thread_count()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

PictureRef FrameDecoding::picture(int holder)
{
    const auto index = static_cast<std::size_t>(holder - 1);
    if (index > 0 && workers.size() == 1) {
        const unsigned count = thread_count();
        for (unsigned i = 0; i < count; ++i)
            keep_off_this_processor(workers.emplace_back([this] { decode_others(); }));
    }
    return decoded.at(index).get();
}

void FrameDecoding::decode_others()
{
    for (std::size_t i = next_other++; i < jpegs.size(); i = next_other++)
        decode(i);
}

// One decoder a frame: making one costs microseconds beside the milliseconds of a decode.
void FrameDecoding::decode(std::size_t index)
{
    try {
        const Decoder decoder = make_decoder();
        promised[index].set_value(std::make_shared<const Picture>(decode_with(decoder.get(), jpegs[index])));
    } catch (const FrameError& error) {
        promised[index].set_exception(
            std::make_exception_ptr(FrameError(frame_name(index) + " cannot be shown: " + error.what())));
    } catch (...) {
        promised[index].set_exception(std::current_exception());
    }
}
