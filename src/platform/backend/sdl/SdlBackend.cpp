#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <string>

#include "platform/backend/gl/GlFrameRenderer.h"
#include "platform/backend/gl/GlFramebuffer.h"
#include "platform/backend/gl/OffscreenCapture.h"
#include "platform/backend/gl/PngWriter.h"
#include "platform/backend/sdl/FontLibrary.h"
#include "platform/backend/sdl/SdlLibrary.h"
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

SdlBackend::SdlBackend() : sdl_(SdlLibrary::Open(&unavailable_)) {}

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(const BackendOptions& options, std::string* error) {
    if (!sdl_) {
        if (error) *error = "no window without SDL (" + unavailable_ + "); install libsdl2-2.0-0";
        return false;
    }
    // The mouse is finger 0 and touches are fingers of their own: SDL makes neither from the
    // other.
    sdl_->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    sdl_->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // OpenGL ES through EGL on X11 too, the same API as off screen.
    sdl_->SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (sdl_->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = NoDisplay(sdl_->GetError());
        return false;
    }
    videoStarted_ = true;
    // Without a window system SDL falls back to drivers that show nothing; those count only when
    // asked for by name (SDL_VIDEODRIVER, as the tests do).
    const std::string driver = sdl_->GetCurrentVideoDriver() ? sdl_->GetCurrentVideoDriver() : "";
    const char* asked = sdl_->GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        if (error) *error = NoDisplay("SDL found only its " + driver + " video driver");
        Close();
        return false;
    }
    sdl_->GL_ResetAttributes();
    sdl_->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl_->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl_->GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl_->GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl_->GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl_->GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    sdl_->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl_->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ =
        sdl_->CreateWindow("Tank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                           options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!window_) {
        // A window without GL tells whether the display or its OpenGL ES is what is missing.
        const std::string reason = sdl_->GetError();
        SDL_Window* plain = sdl_->CreateWindow("Tank", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (error) *error = plain ? NoGl(reason) : NoDisplay(reason);
        if (plain) sdl_->DestroyWindow(plain);
        Close();
        return false;
    }
    context_ = sdl_->GL_CreateContext(window_);
    if (!context_) {
        if (error) *error = NoGl(sdl_->GetError());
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
    sdl_->GL_GetDrawableSize(window_, &w, &h);
    Screen::SetResolution(w, h);
    FontLibrary::Instance().Configure(options.font);
    audio_.Open();
    lastFrame_ = 0;
    return true;
}

void SdlBackend::SetVsync(bool on) {
    vsync_ = on;
    if (context_) sdl_->GL_SetSwapInterval(on ? 1 : 0);
}

void SdlBackend::PollEvents() {
    if (!sdl_) return;
    SDL_Event e;
    while (sdl_->PollEvent(&e)) events_.Handle(e, window_);
}

double SdlBackend::NextFrameTime() {
    if (!sdl_) return 1.0 / 60.0;
    const double frequency = static_cast<double>(sdl_->GetPerformanceFrequency());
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
            window_ && sdl_->GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                ? mode.refresh_rate
                : 60;
        shortest = 1.0 / rate;
    }
    Uint64 now = sdl_->GetPerformanceCounter();
    if (lastFrame_ == 0) {
        lastFrame_ = now;
        return shortest;
    }
    double elapsed = static_cast<double>(now - lastFrame_) / frequency;
    if (elapsed < shortest) {
        const Uint32 ms = static_cast<Uint32>((shortest - elapsed) * 1000.0);
        if (ms > 1) sdl_->Delay(ms - 1);
        do {
            now = sdl_->GetPerformanceCounter();
            elapsed = static_cast<double>(now - lastFrame_) / frequency;
        } while (elapsed < shortest);
    }
    lastFrame_ = now;
    return elapsed;
}

void SdlBackend::Present() {
    if (!drawer_) return;
    sdl_->GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawer_->Draw(Screen::width(), Screen::height());
    sdl_->GL_SwapWindow(window_);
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
    sdl_->GL_MakeCurrent(window_, context_);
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
        sdl_->GL_MakeCurrent(window_, context_);
        shot_.reset();
        drawer_.reset();
        sdl_->GL_DeleteContext(context_);
    }
    shot_.reset();
    drawer_.reset();
    context_ = nullptr;
    audio_.Close();
    if (window_) sdl_->DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) sdl_->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

std::unique_ptr<Backend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}
