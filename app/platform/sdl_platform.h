#pragma once

#include "frame_decoding.h"
#include "idle_pace.h"
#include "platform.h"

#include <array>
#include <memory>
#include <stdexcept>

struct SDL_Window;
struct Delivery;

// The window system cannot start, such as when there is no display.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The real window, on SDL: built from the window description with the 24 frames decoded
// into its image holders, drawn through SDL's software path.
class SdlPlatform final : public Platform {
public:
    // Creates the window and shows it while its first frame decodes; the other frames decode
    // while the window loads them. Throws NoDisplay or, where the window cannot be made,
    // std::runtime_error; a frame that cannot serve throws FrameError when it is asked for.
    SdlPlatform();
    ~SdlPlatform() override = default;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Delivers the window's activation: runs Form_Activate. A runtime error that leaves it
    // is reported here and ends the program with status 1.
    [[noreturn]] void activate(brelvox& window);

    PictureRef holder_picture(int holder) override;
    bool show_picture(const PictureRef& picture) override;
    void pump_events(brelvox& window) override;
    void idle_step(std::int64_t counter) override { pace.step(counter); }
    bool parting_call() override;
    [[noreturn]] void end_program() override;

private:
    void deliver(brelvox& window, const Delivery& delivery);
    bool paint_frame();
    bool paint_all();
    [[noreturn]] void quit(int status);

    // What SDL reads from the environment, set before anything else starts.
    struct Environment {
        Environment();
    };
    // The video subsystem, started on construction and shut down on destruction.
    struct Video {
        Video();
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };

    // Declared in this order so the first frame decodes while the window is made, once SDL
    // has started: another thread running while SDL starts slows SDL's start by more than
    // the decoding costs.
    Environment environment;
    Video video;
    FrameDecoding decoding;
    std::unique_ptr<SDL_Window, WindowDeleter> sdl_window;
    std::array<PictureRef, 24> holders; // the pictures of Image1 to Image24, each once it is asked for
    PictureRef shown;
    IdlePace pace;
};
