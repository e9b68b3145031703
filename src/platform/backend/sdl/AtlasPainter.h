#pragma once
#include "platform/backend/sdl/PixelImage.h"
#include "platform/ui/UIAtlas.h"

// Paints an atlas sprite from its recipe: each shape in order over a transparent picture of the
// sprite's pixel size, edges anti-aliased, fills plain or as a vertical gradient, outlines on the
// inner side of the shape's edge, texts through the font library; the soft shapes (vignette,
// glow, ring) lay their fill with a smooth falloff and no edge at all.
class AtlasPainter {
  public:
    // Raised whenever a change to the painting changes the picture of any recipe: painted
    // pictures kept from a run of another version are not used.
    static constexpr int kVersion = 1;

    static PixelImage Paint(const UIAtlas::Sprite& sprite);
    // Paints one shape over `image`.
    static void PaintShape(const UIAtlas::Shape& shape, PixelImage& image);
};
