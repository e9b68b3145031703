/*
 * Draws frames into a memory surface through SDL's software renderer and reads pixels or a PNG
 * back from it. The constructor makes surface, renderer and drawer in that order and stops at the
 * first failure, leaving the later ones null.
 */
#include "platform/backend/sdl/SoftwareCanvas.h"

#include "platform/backend/sdl/ScreenshotWriter.h"

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make an off-screen surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<FrameDrawer>(renderer_);
}

SoftwareCanvas::~SoftwareCanvas() {
    // Reverse order of creation: the drawer holds the renderer, which draws into the surface.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::Draw() {
    if (!drawer_) return;
    drawer_->Draw();
    // SDL may queue draw commands, so without the flush the surface could lack some of them.
    SDL_RenderFlush(renderer_);
}

SDL_Color SoftwareCanvas::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Surface rows start at the top: with height 100, y 0 reads row 99.
    const int row = height_ - 1 - y;
    const uint32_t p = *reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch +
        static_cast<size_t>(x) * 4);
    // Alpha is the top byte: 0x80FF4000 gives red 255, green 64, blue 0, alpha 128.
    return {static_cast<Uint8>((p >> 16) & 0xFF), static_cast<Uint8>((p >> 8) & 0xFF),
            static_cast<Uint8>(p & 0xFF), static_cast<Uint8>(p >> 24)};
}

bool SoftwareCanvas::SavePng(const std::string& path, std::string* error) const {
    if (!surface_) {
        if (error) *error = error_;
        return false;
    }
    return ScreenshotWriter::SavePng(surface_, path, error);
}
