/*
 * Runs the frame loop's fixed sequence and connects screenshots to the active backend.
 */
#include "platform/backend/Backend.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/ScreenCapture.h"

namespace {
// Created on first use, so a shot function can be set even during static initialisation.
Backend::OffscreenShot& offscreen() {
    static Backend::OffscreenShot shot;
    return shot;
}
}  // namespace

void Backend::RunFrame() {
    // Events come first, so the engine's frame sees this frame's input.
    PollEvents();
    Engine::Instance().Frame(NextFrameTime());
    Present();
}

// The provider keeps the plain pointer, so call this with null before the backend is destroyed.
void Backend::SetCurrent(Backend* backend) {
    // Game code saves frames through the engine's screen capture, which reaches this backend.
    if (backend)
        ScreenCapture::SetProvider([backend](const std::string& path, std::string* error) {
            return backend->Screenshot(path, error);
        });
    else
        ScreenCapture::SetProvider({});
}
void Backend::SetOffscreenScreenshot(OffscreenShot shot) {
    offscreen() = std::move(shot);
}
const Backend::OffscreenShot& Backend::offscreenScreenshot() {
    return offscreen();
}
