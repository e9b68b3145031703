/*
 * Takes shots through one lazily made OffscreenFrame, which lives until a failed Open or Release
 * drops it, so that later shots reuse its context and renderer.
 */
#include "platform/backend/gl/OffscreenCapture.h"

#include <memory>

#include "platform/backend/gl/OffscreenFrame.h"
#include "platform/runtime/Screen.h"

namespace {
// Kept between shots so that textures and sprites are made once.
std::unique_ptr<OffscreenFrame>& Frame() {
    static std::unique_ptr<OffscreenFrame> frame;
    return frame;
}
}  // namespace

bool OffscreenCapture::Take(const std::string& path, std::string* error, bool* noContext) {
    if (noContext) *noContext = false;
    auto& frame = Frame();
    if (!frame) frame = std::make_unique<OffscreenFrame>();
    // Only a failure on a frame that had no renderer yet is reported as noContext; a frame that
    // had one already had its context.
    const bool hadContext = frame->ok();
    if (!frame->Open(Screen::width(), Screen::height(), error)) {
        if (noContext) *noContext = !hadContext;
        frame.reset();
        return false;
    }
    frame->DrawAndRead();
    return frame->SavePng(path, error);
}

void OffscreenCapture::Release() {
    Frame().reset();
}
