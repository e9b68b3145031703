#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/AudioPlayer.h"
#include "platform/backend/sdl/EventTranslator.h"

class GlFrameRenderer;
class GlFramebuffer;
class SdlLibrary;

// The desktop backend over SDL2: a resizable window (BackendOptions' size, 1280 x 720 by default)
// with an OpenGL ES 3.0 context (RGBA8 with a 24-bit depth buffer), the frame drawn by the GL
// renderer (GlFrameRenderer), labels through SDL_ttf (FontLibrary), sound through SDL_mixer
// (AudioPlayer), input through EventTranslator, PNG screenshots through PngWriter.
//
// Pacing: with Application::targetFrameRate at -1 the frame waits for the display (vsync, and
// never faster than the display's refresh rate where vsync does not hold); with a rate above 0
// vsync is off and frames are spaced 1 / rate seconds apart. NextFrameTime returns the real time
// since the previous frame.
//
// Linking this backend in also gives the headless backend its screenshots (OffscreenCapture).
class SdlBackend : public Backend {
  public:
    SdlBackend();
    ~SdlBackend() override;

    // False when SDL cannot open a window with a GL context here: `error` then says there is no
    // display (and suggests --headless), names the OpenGL ES support that is missing, or that
    // SDL itself cannot be loaded.
    bool Open(const BackendOptions& options, std::string* error) override;
    void PollEvents() override;
    double NextFrameTime() override;
    void Present() override;
    // Draws the current state of the frame off screen at the screen's size and saves it.
    bool Screenshot(const std::string& path, std::string* error) override;
    void Close() override;

    SDL_Window* window() const { return window_; }
    const AudioPlayer& audio() const { return audio_; }
    // The draw calls of the last frame presented (for tests).
    int drawCalls() const;

  private:
    void SetVsync(bool on);

    const SdlLibrary* sdl_;    // opened when the backend is made; none when it cannot be
    std::string unavailable_;  // why SDL cannot be opened

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlFrameRenderer> drawer_;
    bool prepared_ = false;
    std::unique_ptr<GlFramebuffer> shot_;
    std::vector<uint8_t> pixels_;
    AudioPlayer audio_;
    EventTranslator events_;
    bool videoStarted_ = false;
    bool vsync_ = false;
    Uint64 lastFrame_ = 0;
};

// The desktop backend over SDL2: a window, drawing, text, sound and input.
std::unique_ptr<Backend> CreateSdlBackend();
