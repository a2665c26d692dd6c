#pragma once

#include "picture.h"

#include <array>
#include <atomic>
#include <future>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

// A frame that cannot serve: it is empty, it cannot be decoded, or it is not 700 x 700 pixels.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes one frame. Throws FrameError with the decoder's reason.
Picture decode_frame(std::span<const unsigned char> jpeg);

// Decodes the frames of the 24 holders, each once, in the background, in the order in which
// they are needed. The first starts at once on a thread of its own, so it is ready by the time
// the window is. The other 23 start, on several threads, when the first of them is asked for:
// that comes after the first frame is on screen, and decoding them sooner would only slow the
// window's start.
class FrameDecoding {
public:
    using Jpegs = std::array<std::span<const unsigned char>, 24>;

    explicit FrameDecoding(const Jpegs& jpegs);
    // Waits for the frames that are still decoding.
    ~FrameDecoding() = default;
    FrameDecoding(const FrameDecoding&) = delete;
    FrameDecoding& operator=(const FrameDecoding&) = delete;

    // How many threads decode the other 23: one a processor, at most 8.
    static unsigned thread_count();

    // The picture of holder Image<holder> (1 to 24), once it is decoded. Each holder's picture
    // is handed out once. Throws FrameError naming the holder's frame when it cannot serve.
    PictureRef picture(int holder);

    // Waits for the frames still decoding, so that none is cut off as the program ends.
    void finish() { workers.clear(); }

private:
    void decode(std::size_t index);
    void decode_others();

    Jpegs jpegs;
    std::array<std::promise<PictureRef>, 24> promised;
    std::array<std::future<PictureRef>, 24> decoded;
    std::atomic<std::size_t> next_other { 1 };
    std::vector<std::jthread> workers; // last, so they are joined before anything they use goes
};
