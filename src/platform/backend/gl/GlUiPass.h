#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/gl/GlFrameStats.h"
#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/GlStateCache.h"
#include "platform/backend/gl/GlTextures.h"
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

class UILabel;
class UISprite;

// Draws what lies over the 3D scene, in screen pixels, without depth: the screen images (in
// rising depth, then the order they were enabled), the UI widgets in the kit's draw order
// (screens far to near, then depth) and the house banner of the advertising stand-in. All of
// it is gathered into one vertex buffer and drawn in as few calls as the order allows: one call
// for each run of quads that use the same texture.
//
// A sprite is its atlas sprite's picture stretched over the widget's corners and tinted with its
// final colour; a filled sprite shows only its visible part. A label draws each line (broken at
// "\n" and, with a maxWidth, wrapped at that width with the real font) at its screen font size,
// from the top of its box down, aligned left, centred or right within the box.
class GlUiPass {
  public:
    explicit GlUiPass(GlTextures& textures, GlStateCache& state);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string* error);
    // Draws everything into the bound framebuffer, a `width` x `height` frame.
    void Draw(int width, int height, GlFrameStats& stats);

    // The lines a label shows at an em size of `pixelSize`, wrapped at `maxPixels` (0: no
    // wrapping): broken at spaces, and between any two Chinese characters, but never before a
    // closing mark such as "。".
    static std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int pixelSize,
                                              float maxPixels);

  private:
    struct Vertex {
        float x, y, u, v;
        uint8_t color[4];  // premultiplied
    };
    struct Batch {
        GLuint texture;
        int firstQuad, quads;
    };

    void DrawScreenImages();
    void DrawWidgets();
    void DrawSprite(const UISprite& sprite);
    void DrawLabel(const UILabel& label);
    void DrawBanner(int width, int height);
    // A quad with corners in pixels from the lower-left corner (bottom-left, top-left, top-right,
    // bottom-right) and texture coordinates u0..u1 across and v0..v1 up.
    void Quad(GLuint texture, const Vector2 (&corners)[4], float u0, float v0, float u1, float v1,
              Color color);
    void Rectangle(float x, float y, float w, float h, Color color);

    GlTextures& textures_;
    GlStateCache& state_;
    GlProgram program_;
    GLint screenSize_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};
