#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/AudioPlayer.h"
#include "platform/backend/sdl/EventTranslator.h"

class FrameDrawer;

// The desktop backend over SDL2: a resizable window (BackendOptions' size, 1280 x 720 by default)
// with SDL's best renderer (the software one when no other works), the frame drawn by
// FrameDrawer, labels through SDL_ttf (FontLibrary), sound through SDL_mixer (AudioPlayer),
// input through EventTranslator, PNG screenshots through SDL_image.
//
// Pacing: with Application::targetFrameRate at -1 the frame waits for the display (vsync, and
// never faster than the display's refresh rate where vsync does not hold); with a rate above 0
// vsync is off and frames are spaced 1 / rate seconds apart. NextFrameTime returns the real time
// since the previous frame.
//
// Linking this backend in also gives the headless backend its screenshots (OffscreenCapture).
class SdlBackend : public Backend {
  public:
    SdlBackend() = default;
    ~SdlBackend() override;

    // False when SDL cannot open a window here: `error` then says there is no display and
    // suggests --headless.
    bool Open(const BackendOptions& options, std::string* error) override;
    void PollEvents() override;
    double NextFrameTime() override;
    void Present() override;
    // Draws the current state of the frame into a texture of the screen's size and saves it.
    bool Screenshot(const std::string& path, std::string* error) override;
    void Close() override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const AudioPlayer& audio() const { return audio_; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameDrawer> drawer_;
    AudioPlayer audio_;
    EventTranslator events_;
    bool videoStarted_ = false;
    bool vsync_ = false;
    Uint64 lastFrame_ = 0;
};

// The desktop backend over SDL2: a window, drawing, text, sound and input.
std::unique_ptr<Backend> CreateSdlBackend();
