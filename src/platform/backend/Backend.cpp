#include "platform/backend/Backend.h"

#include "platform/runtime/Engine.h"

namespace {
Backend* current = nullptr;
Backend::OffscreenShot& offscreen() {
    static Backend::OffscreenShot shot;
    return shot;
}
}  // namespace

void Backend::RunFrame() {
    PollEvents();
    Engine::Instance().Frame(NextFrameTime());
    Present();
}

Backend* Backend::Current() {
    return current;
}
void Backend::SetCurrent(Backend* backend) {
    current = backend;
}
void Backend::SetOffscreenScreenshot(OffscreenShot shot) {
    offscreen() = std::move(shot);
}
const Backend::OffscreenShot& Backend::offscreenScreenshot() {
    return offscreen();
}
