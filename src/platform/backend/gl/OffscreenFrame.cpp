/*
 * Builds a context, then a framebuffer, then a renderer, each needing the ones before it, and
 * draws into and reads back from that framebuffer. Without a renderer, drawing and reading do
 * nothing. Pixels read back stay in memory, where At and SavePng take them from.
 */
#include "platform/backend/gl/OffscreenFrame.h"

#include "platform/backend/gl/PngWriter.h"

OffscreenFrame::~OffscreenFrame() {
    Close();
}

void OffscreenFrame::Close() {
    // The renderer and the framebuffer are let go of in their own context.
    if (context_.isOpen()) context_.MakeCurrent();
    renderer_.reset();
    framebuffer_.Release();
    pixels_.clear();
    context_.Close();
}

bool OffscreenFrame::Open(int width, int height, std::string* error) {
    if (!context_.isOpen() && !context_.Open(error)) return false;
    context_.MakeCurrent();
    if (!framebuffer_.Ensure(width, height)) {
        if (error)
            *error = "no off-screen framebuffer of " + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels";
        return false;
    }
    if (!renderer_) {
        // Held in a local until Init succeeds, so that ok() never reports a renderer that failed
        // to start and a later Open tries again.
        auto renderer = std::make_unique<GlFrameRenderer>();
        if (!renderer->Init(error)) return false;
        renderer_ = std::move(renderer);
    }
    return true;
}

void OffscreenFrame::Draw() {
    if (!renderer_) return;
    context_.MakeCurrent();
    framebuffer_.Bind();
    renderer_->Draw(framebuffer_.width(), framebuffer_.height());
}

void OffscreenFrame::Finish() {
    if (renderer_) glFinish();
}

void OffscreenFrame::Read() {
    if (!renderer_) return;
    context_.MakeCurrent();
    framebuffer_.Read(pixels_);
}

void OffscreenFrame::DrawAndRead() {
    Draw();
    Read();
}

OffscreenFrame::Pixel OffscreenFrame::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height() || pixels_.empty()) return {};
    // Four bytes a pixel, row after row: in a frame 100 wide, pixel (3, 2) starts at byte (2 * 100
    // + 3) * 4 = 812.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenFrame::SavePng(const std::string& path, std::string* error) const {
    return PngWriter::Save(path, width(), height(), pixels_, error);
}
