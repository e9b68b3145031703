#pragma once
#include <cstddef>
#include <string>

#include "platform/backend/gl/GlFrameStats.h"
#include "platform/backend/gl/GlMeshes.h"
#include "platform/backend/gl/GlScenePass.h"
#include "platform/backend/gl/GlStateCache.h"
#include "platform/backend/gl/GlTextures.h"
#include "platform/backend/gl/GlUiPass.h"

// Draws one whole frame of the engine through OpenGL ES 3.0 into the framebuffer bound in the
// current context (a window's or an off-screen one), at `width` x `height` pixels:
//   1. black, then every enabled camera in rising depth, each clearing its rectangle to its
//      background colour when it clears (and its depth always); each camera other than the UI
//      camera draws the 3D scene it sees (GlScenePass);
//   2. the screen images, the UI widgets with the 3D models that hang under their screens, and
//      the house banner, in screen space (GlUiPass).
// An atlas sprite is painted when it is first drawn (the sprites a frame does not show cost
// nothing). Everything it makes lives in the context that was current at Init.
class GlFrameRenderer {
  public:
    GlFrameRenderer();
    ~GlFrameRenderer();
    GlFrameRenderer(const GlFrameRenderer&) = delete;
    GlFrameRenderer& operator=(const GlFrameRenderer&) = delete;

    // Prepares the shaders and buffers; false with `error` set when GL cannot.
    bool Init(std::string* error);
    void Draw(int width, int height);
    // Makes ready ahead of the frames what the first frames would otherwise wait for: the
    // shader variants of every kind of draw (compiled by the GL driver on first use), the
    // font, and the sprites whose pictures the picture cache holds. Draws nothing; a window
    // calls it while it waits for its first screen.
    void Prepare();

    // What the last frame cost.
    const GlFrameStats& stats() const { return stats_; }
    GlTextures& textures() { return textures_; }

  private:
    GlTextures textures_;
    GlMeshes meshes_;
    GlStateCache state_;
    GlScenePass scene_;
    GlUiPass ui_;
    GlFrameStats stats_;
    int frames_ = 0;
};
