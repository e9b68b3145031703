#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/EglContext.h"
#include "platform/backend/gl/GlFrameRenderer.h"
#include "platform/backend/gl/GlFramebuffer.h"

// A frame drawn without any display: the GL renderer in an EGL surfaceless context, into an
// off-screen framebuffer of a given size. Headless screenshots, the drawing tests and the
// benchmarks use it.
class OffscreenFrame {
  public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    OffscreenFrame() = default;
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // Makes the context, the renderer and a framebuffer of `width` x `height`; false with a
    // one-line `error` naming what is missing.
    bool Open(int width, int height, std::string* error);
    bool ok() const { return renderer_ != nullptr; }
    // Lets go of the renderer, the framebuffer and the context.
    void Close();
    int width() const { return framebuffer_.width(); }
    int height() const { return framebuffer_.height(); }

    // Draws the engine's current frame (without waiting for it to finish).
    void Draw();
    // Waits until the frame is finished (glFinish).
    void Finish();
    // Reads the frame drawn last back, once it is finished; At() then reads it.
    void Read();
    // Draws, then reads the finished frame back.
    void DrawAndRead();
    // A pixel of the last frame read, counted from the lower-left corner as the engine counts
    // screen pixels. Outside the frame: transparent black.
    Pixel At(int x, int y) const;
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Saves the last frame read as PNG.
    bool SavePng(const std::string& path, std::string* error) const;

    GlFrameRenderer& renderer() { return *renderer_; }

  private:
    EglContext context_;
    GlFramebuffer framebuffer_;
    std::unique_ptr<GlFrameRenderer> renderer_;
    std::vector<uint8_t> pixels_;
};
