#pragma once
#include <SDL.h>

#include <string>
#include <vector>

class TextureCache;
class UILabel;
class UISprite;

// Draws what lies over the 3D scene: the screen images (in rising depth, then the order they
// were enabled), the UI widgets in the kit's draw order (screens far to near, then depth) and
// the house banner of the advertising stand-in.
//
// A sprite is its atlas sprite's picture (painted once) stretched over the widget's corners and
// tinted with its final colour; a filled sprite shows only its visible part. A label draws each
// line (broken at "\n" and, with a maxWidth, wrapped at that width with the real font) at its
// screen font size, from the top of its box down, aligned left, centred or right within the box.
class UIDrawer {
  public:
    explicit UIDrawer(TextureCache& textures);

    void DrawScreenImages(int width, int height);
    void DrawWidgets(int width, int height);
    // The banner strip when a banner is visible: across the bottom (or the top, for a banner
    // placed there), its size in pixels, a plain card with the stand-in's house text.
    void DrawBanner(int width, int height);

    // The lines a label shows at an em size of `pixelSize`, wrapped at `maxPixels` (0: no
    // wrapping): broken at spaces, and between any two Chinese characters, but never before a
    // closing mark such as "。".
    static std::vector<std::string> WrapLines(const std::vector<std::string>& lines, int pixelSize,
                                              float maxPixels);

  private:
    struct Point {
        float x, y;
    };
    void DrawSprite(const UISprite& sprite, int height);
    void DrawLabel(const UILabel& label, int height);
    // A textured quad from corners in SDL pixels (top-left, top-right, bottom-right,
    // bottom-left) with texture coordinates u0..u1 across and v0..v1 down.
    void Quad(SDL_Texture* texture, const Point (&corners)[4], float u0, float v0, float u1,
              float v1, SDL_Color color);

    TextureCache& textures_;
    SDL_Renderer* renderer_;
};
