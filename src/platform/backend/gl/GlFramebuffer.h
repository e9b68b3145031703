#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/gl/Gl.h"

// A frame drawn off screen: an RGBA8 colour buffer and a 24-bit depth buffer of one size, in the
// current GL context.
class GlFramebuffer {
  public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Makes (or remakes, when the size differs) the buffers; false when GL cannot.
    bool Ensure(int width, int height);
    // Draws go here from now on.
    void Bind() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Waits for the frame and reads it: `width` x `height` RGBA pixels, the bottom row first.
    void Read(std::vector<uint8_t>& rgba) const;
    // Lets go of the buffers (in the current context).
    void Release();

  private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};
