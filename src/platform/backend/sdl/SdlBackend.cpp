#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <string>

#include "platform/backend/gl/GlFrameRenderer.h"
#include "platform/backend/gl/GlFramebuffer.h"
#include "platform/backend/gl/OffscreenCapture.h"
#include "platform/backend/gl/PngWriter.h"
#include "platform/backend/sdl/FontLibrary.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/Application.h"

namespace {
// Headless runs take their screenshots off screen through the GL renderer.
[[maybe_unused]] const bool offscreenInstalled = [] {
    Backend::SetOffscreenScreenshot(
        [](const std::string& path, std::string* error, bool* noContext) {
            return OffscreenCapture::Take(path, error, noContext);
        });
    return true;
}();

std::string NoDisplay(const std::string& reason) {
    return "no display to open a window on (" + reason +
           "); run with --headless to play without a window";
}

std::string NoGl(const std::string& reason) {
    return "no OpenGL ES 3.0 for the window (" + reason +
           "); install libgl1-mesa-dri, or run with --headless";
}
}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(const BackendOptions& options, std::string* error) {
    // The mouse is finger 0 and touches are fingers of their own: SDL makes neither from the
    // other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // OpenGL ES through EGL on X11 too, the same API as off screen.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = NoDisplay(SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // Without a window system SDL falls back to drivers that show nothing; those count only when
    // asked for by name (SDL_VIDEODRIVER, as the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        if (error) *error = NoDisplay("SDL found only its " + driver + " video driver");
        Close();
        return false;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ =
        SDL_CreateWindow("Tank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window_) {
        // A window without GL tells whether the display or its OpenGL ES is what is missing.
        const std::string reason = SDL_GetError();
        SDL_Window* plain = SDL_CreateWindow("Tank", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (error) *error = plain ? NoGl(reason) : NoDisplay(reason);
        if (plain) SDL_DestroyWindow(plain);
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = NoGl(SDL_GetError());
        Close();
        return false;
    }
    drawer_ = std::make_unique<GlFrameRenderer>();
    std::string glError;
    if (!drawer_->Init(&glError)) {
        if (error) *error = NoGl(glError);
        Close();
        return false;
    }
    shot_ = std::make_unique<GlFramebuffer>();
    SetVsync(Application::targetFrameRate < 0);
    int w = options.width, h = options.height;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::SetResolution(w, h);
    FontLibrary::Instance().Configure(options.font);
    audio_.Open();
    lastFrame_ = 0;
    return true;
}

void SdlBackend::SetVsync(bool on) {
    vsync_ = on;
    if (context_) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void SdlBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.Handle(e, window_);
}

double SdlBackend::NextFrameTime() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The shortest frame: the target rate, or the display's rate when vsync paces the frames
    // (so a display without vsync does not spin).
    double shortest = 0.0;
    if (Application::targetFrameRate > 0) {
        if (vsync_) SetVsync(false);
        shortest = 1.0 / Application::targetFrameRate;
    } else {
        if (!vsync_) SetVsync(true);
        SDL_DisplayMode mode{};
        const int rate =
            window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                ? mode.refresh_rate
                : 60;
        shortest = 1.0 / rate;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastFrame_ == 0) {
        lastFrame_ = now;
        return shortest;
    }
    double elapsed = static_cast<double>(now - lastFrame_) / frequency;
    if (elapsed < shortest) {
        const Uint32 ms = static_cast<Uint32>((shortest - elapsed) * 1000.0);
        if (ms > 1) SDL_Delay(ms - 1);
        do {
            now = SDL_GetPerformanceCounter();
            elapsed = static_cast<double>(now - lastFrame_) / frequency;
        } while (elapsed < shortest);
    }
    lastFrame_ = now;
    return elapsed;
}

void SdlBackend::Present() {
    if (!drawer_) return;
    SDL_GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawer_->Draw(Screen::width(), Screen::height());
    SDL_GL_SwapWindow(window_);
    // Once the first frame is on the screen, while the game waits to show its first screen.
    if (!prepared_) {
        prepared_ = true;
        drawer_->Prepare();
    }
    audio_.Sync();
}

int SdlBackend::drawCalls() const {
    return drawer_ ? drawer_->stats().drawCalls : 0;
}

bool SdlBackend::Screenshot(const std::string& path, std::string* error) {
    if (!drawer_) {
        if (error) *error = "the window is not open";
        return false;
    }
    // The frame on screen is gone after the swap: the shot draws the frame again off screen.
    SDL_GL_MakeCurrent(window_, context_);
    const int w = Screen::width(), h = Screen::height();
    if (!shot_->Ensure(w, h)) {
        if (error) *error = "no off-screen framebuffer for the screenshot";
        return false;
    }
    shot_->Bind();
    drawer_->Draw(w, h);
    shot_->Read(pixels_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return PngWriter::Save(path, w, h, pixels_, error);
}

void SdlBackend::Close() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        shot_.reset();
        drawer_.reset();
        SDL_GL_DeleteContext(context_);
    }
    shot_.reset();
    drawer_.reset();
    context_ = nullptr;
    audio_.Close();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

std::unique_ptr<Backend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}
