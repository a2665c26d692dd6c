/*
 * Times the decoding of the 24 built-in frames three ways and returns two figures. one_thread_ms
 * runs decode_frame over every frame in turn, frame_decoding_ms builds a FrameDecoding and asks it
 * for holders 1 to 24, and bare_turbojpeg_ms hands frames to workers through a shared counter.
 * decode_figures runs each measurement in a fresh process, nine rounds of four, so every sample
 * sits beside a bare TurboJPEG reference taken in the same round.
 */
#include "decode_figures.h"

#include "embedded_frames.h"
#include "frame_decoding.h"
#include "fresh_process.h"
#include "timing.h"

#include <turbojpeg.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Jpegs = std::array<std::span<const unsigned char>, 24>;

double one_thread_ms(const Jpegs& jpegs)
{
    // The clock is read before the vector is destroyed, so freeing the pictures stays outside the
    // timed span; reserving first keeps reallocation out of it too.
    std::vector<Picture> pictures;
    pictures.reserve(jpegs.size());
    const BenchClock::time_point start = BenchClock::now();
    for (const auto& jpeg : jpegs)
        pictures.push_back(decode_frame(jpeg));
    return to_ms(BenchClock::now() - start);
}

double frame_decoding_ms(const Jpegs& jpegs)
{
    // As the program asks for them: the first frame, then the others in holder order.
    const BenchClock::time_point start = BenchClock::now();
    // Construction is inside the span, so the figure pays for starting the decoding as well as for
    // waiting on each picture.
    FrameDecoding decoding(jpegs);
    std::array<PictureRef, 24> pictures;
    for (int holder = 1; holder <= 24; ++holder)
        pictures[static_cast<std::size_t>(holder - 1)] = decoding.picture(holder);
    return to_ms(BenchClock::now() - start);
}

// The least that decoding costs: one decoder per thread, kept for all its frames, writing
// into memory that nobody fills first.
double bare_turbojpeg_ms(const Jpegs& jpegs, unsigned threads)
{
    std::array<std::unique_ptr<std::uint32_t[]>, 24> pixels;
    // Each worker claims the next index with next++, so every frame is decoded by exactly one
    // thread whatever the thread count, and a worker ends once the counter passes 23.
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> failed { false };
    const auto decode_some = [&] {
        tjhandle decoder = tjInitDecompress();
        for (std::size_t i = next++; i < jpegs.size(); i = next++) {
            int width = 0;
            int height = 0;
            int subsampling = 0;
            int colorspace = 0;
            const auto size = static_cast<unsigned long>(jpegs[i].size());
            if (!decoder
                || tjDecompressHeader3(decoder, jpegs[i].data(), size, &width, &height, &subsampling, &colorspace)
                    != 0) {
                // A failed frame only sets the flag and the worker goes on, so the timing covers
                // all frames; the failure is raised after the clock is read.
                failed = true;
                continue;
            }
            // TJPF_BGRX gives 4 bytes a pixel, hence uint32 storage and a pitch of width * 4;
            // for_overwrite leaves the buffer unfilled, as the reference's name says.
            pixels[i] = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width * height));
            if (tjDecompress2(decoder, jpegs[i].data(), size, reinterpret_cast<unsigned char*>(pixels[i].get()), width,
                    width * 4, height, TJPF_BGRX, 0)
                != 0)
                failed = true;
        }
        tjDestroy(decoder);
    };

    const BenchClock::time_point start = BenchClock::now();
    if (threads == 1) {
        // With one thread the work runs on the caller, so no thread start enters the span.
        decode_some();
    } else {
        // The jthreads join as this block ends, so the clock below is read only after every worker
        // has finished.
        std::vector<std::jthread> workers;
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back(decode_some);
    }
    const double elapsed = to_ms(BenchClock::now() - start);
    if (failed)
        throw std::runtime_error("bare TurboJPEG failed on a frame");
    return elapsed;
}

} // namespace

std::vector<Figure> decode_figures()
{
    const Jpegs jpegs = embedded_frames();
    // The reference uses FrameDecoding's own thread count, so both sides of the ratio have the
    // same threads.
    const unsigned threads = FrameDecoding::thread_count();
    const std::string on_threads = std::to_string(threads) + " threads";

    Figure one_thread { "decode 24 frames, decode_frame, 1 thread", "ms", {}, {},
        "bare TurboJPEG on 1 thread, one decoder, unfilled buffers", Goal::none(), {} };
    Figure parallel { "decode 24 frames, FrameDecoding, 1 then " + on_threads, "ms", {}, {},
        "bare TurboJPEG on " + on_threads + ", one decoder each, unfilled buffers", Goal::none(), {} };

    for (int run = 0; run < 9; ++run) {
        // The four jobs alternate within each round, so a sample and its reference are taken close
        // together.
        one_thread.samples.push_back(in_fresh_process([&] { return one_thread_ms(jpegs); }));
        one_thread.reference.push_back(in_fresh_process([&] { return bare_turbojpeg_ms(jpegs, 1); }));
        parallel.samples.push_back(in_fresh_process([&] { return frame_decoding_ms(jpegs); }));
        parallel.reference.push_back(in_fresh_process([&] { return bare_turbojpeg_ms(jpegs, threads); }));
    }
    return { one_thread, parallel };
}
