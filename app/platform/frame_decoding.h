#pragma once

#include "picture.h"

#include <array>
#include <atomic>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A frame that cannot serve: it is empty, it cannot be decoded, or it is not 700 x 700 pixels.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes one frame. Throws FrameError with the decoder's reason.
Picture decode_frame(std::span<const unsigned char> jpeg);

// Decodes the frames of the 24 holders on several threads while the caller goes on with
// other work, such as starting the window system. Each frame is decoded once, straight
// into the picture that its holder keeps.
class FrameDecoding {
public:
    using Jpegs = std::array<std::span<const unsigned char>, 24>;

    explicit FrameDecoding(const Jpegs& jpegs);

    // How many threads decode: one a processor, at most 8.
    static unsigned thread_count();

    // Waits for every frame and returns them in holder order. Throws FrameError naming the
    // first holder whose frame failed.
    std::array<PictureRef, 24> finish();

private:
    void decode_some();

    Jpegs jpegs;
    std::array<PictureRef, 24> pictures;
    std::array<std::string, 24> errors;
    std::atomic<std::size_t> next { 0 };
    std::vector<std::jthread> workers;
};
