#include "platform/backend/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/backend/sdl/FontLibrary.h"
#include "platform/backend/sdl/FrameDrawer.h"
#include "platform/backend/sdl/OffscreenCapture.h"
#include "platform/backend/sdl/ScreenshotWriter.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/Application.h"

namespace {
// Headless runs take their screenshots off screen through this backend's drawing.
[[maybe_unused]] const bool offscreenInstalled = [] {
    Backend::SetOffscreenScreenshot(&OffscreenCapture::Take);
    return true;
}();

std::string NoDisplay(const std::string& reason) {
    return "no display to open a window on (" + reason +
           "); run with --headless to play without a window";
}
}  // namespace

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(const BackendOptions& options, std::string* error) {
    // The mouse is finger 0 and touches are fingers of their own: SDL makes neither from the
    // other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = NoDisplay(SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // Without a window system SDL falls back to drivers that draw nowhere; those count only when
    // asked for by name (SDL_VIDEODRIVER, as the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && std::string(asked).find(driver) != std::string::npos)) {
        if (error) *error = NoDisplay("SDL found only its " + driver + " video driver");
        Close();
        return false;
    }
    window_ = SDL_CreateWindow("Tank", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        if (error) *error = NoDisplay(SDL_GetError());
        Close();
        return false;
    }
    vsync_ = Application::targetFrameRate < 0;
    renderer_ = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | (vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
        Close();
        return false;
    }
    int w = options.width, h = options.height;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetResolution(w, h);
    IMG_Init(IMG_INIT_PNG);
    FontLibrary::Instance().Configure(options.font);
    drawer_ = std::make_unique<FrameDrawer>(renderer_);
    audio_.Open();
    lastFrame_ = 0;
    return true;
}

void SdlBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.Handle(e, window_, renderer_);
}

double SdlBackend::NextFrameTime() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The shortest frame: the target rate, or the display's rate when vsync paces the frames
    // (so a display without vsync does not spin).
    double shortest = 0.0;
    if (Application::targetFrameRate > 0) {
        if (vsync_ && renderer_) SDL_RenderSetVSync(renderer_, 0);
        vsync_ = false;
        shortest = 1.0 / Application::targetFrameRate;
    } else {
        if (!vsync_ && renderer_) SDL_RenderSetVSync(renderer_, 1);
        vsync_ = true;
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
    if (!renderer_) return;
    drawer_->Draw();
    SDL_RenderPresent(renderer_);
    audio_.Sync();
}

bool SdlBackend::Screenshot(const std::string& path, std::string* error) {
    if (!renderer_) {
        if (error) *error = "the window is not open";
        return false;
    }
    const int w = Screen::width(), h = Screen::height();
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        if (target) SDL_DestroyTexture(target);
        return OffscreenCapture::Take(path, error);  // a renderer that cannot draw into a texture
    }
    drawer_->Draw();
    const bool ok = ScreenshotWriter::SaveRenderer(renderer_, w, h, path, error);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    return ok;
}

void SdlBackend::Close() {
    drawer_.reset();
    audio_.Close();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

std::unique_ptr<Backend> CreateSdlBackend() {
    return std::make_unique<SdlBackend>();
}
