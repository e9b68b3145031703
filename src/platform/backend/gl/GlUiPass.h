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
#include "platform/ui/UIWidget.h"

class GlScenePass;
class Renderer;
class Transform;
class UILabel;
class UISprite;

// Draws what lies over the 3D scene, in screen pixels, without depth: the screen images (in
// rising depth, then the order they were enabled), the UI widgets in the kit's draw order
// (screens far to near, then depth) and the house banner of the advertising stand-in. All of
// it is gathered into one vertex buffer and drawn in as few calls as the order allows: one call
// for each run of quads that use the same texture.
//
// The 3D models that hang under a screen (renderers below the UI parent, on the UI camera's
// layers) draw with that screen, after its widgets: in front of the screens behind it and
// behind the screens in front of it. They are drawn through the UI camera by the scene pass
// (GlScenePass::DrawModels), lit as the battlefield is, on a depth buffer cleared for each
// screen, so that a model's parts hide one another but never cut into another screen.
//
// A sprite is its atlas sprite's picture stretched over the widget's corners and tinted with its
// final colour; a filled sprite shows only its visible part. Only the part of the picture that
// shows anything is drawn: the clear margins round it cost no pixels. A label draws each line
// (broken at
// "\n" and, with a maxWidth, wrapped at that width with the real font) at its screen font size,
// from the top of its box down, aligned left, centred or right within the box.
class GlUiPass {
  public:
    GlUiPass(GlTextures& textures, GlStateCache& state, GlScenePass& scene);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool Init(std::string* error);
    // Has GL make ready, ahead of the frames, the shader variants the pass uses with each of
    // `textures` (a draw that covers no pixel).
    void Prepare(const std::vector<GLuint>& textures);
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
        int models = -1;  // else the screen in models_ whose models this batch draws
    };
    // The models of one screen, and where they come in the draw order: after its widgets.
    struct Models {
        const Transform* screen;
        UIWidget::DrawKey key;
        std::vector<const Renderer*> renderers;
    };

    // Lists the models under the screens, in draw order.
    void GatherModels();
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
    GlScenePass& scene_;
    std::vector<Models> models_;
    GlProgram program_;
    GLint screenSize_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int indexQuads_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};
