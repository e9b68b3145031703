#include "platform/backend/sdl/OffscreenCapture.h"

#include <memory>

#include "platform/backend/sdl/SoftwareCanvas.h"
#include "platform/runtime/Screen.h"

namespace {
// Kept between shots so that textures and sprites are made once; remade when the screen size
// changes.
std::unique_ptr<SoftwareCanvas>& Canvas() {
    static std::unique_ptr<SoftwareCanvas> canvas;
    return canvas;
}
}  // namespace

bool OffscreenCapture::Take(const std::string& path, std::string* error) {
    auto& canvas = Canvas();
    if (!canvas || canvas->width() != Screen::width() || canvas->height() != Screen::height())
        canvas = std::make_unique<SoftwareCanvas>(Screen::width(), Screen::height());
    if (!canvas->ok()) {
        if (error) *error = canvas->error();
        canvas.reset();
        return false;
    }
    canvas->Draw();
    return canvas->SavePng(path, error);
}

void OffscreenCapture::Release() {
    Canvas().reset();
}
