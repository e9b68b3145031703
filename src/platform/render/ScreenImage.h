#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

// A textured rectangle drawn over the scene (the touch stick's knob and its background). It
// covers `pixelInset` (pixels from the lower-left corner of the screen) moved by its object's
// position read as fractions of the screen (x × width, y × height). Images are drawn after the
// 3D scene in rising `depth`, then in the order they were enabled.
class ScreenImage : public Behaviour {
  public:
    Rect pixelInset;
    std::string texture;  // a procedural texture by name; empty: none
    Color color = Color::white();
    int depth = 0;

    bool hasTexture() const { return !texture.empty(); }
    // Where it is drawn now, in screen pixels.
    Rect screenRect() const;
    // True when the screen point (pixels from the lower-left corner) lies on it, edges included.
    bool HitTest(Vector2 screenPoint) const;

    // Every enabled image on an active object.
    static const std::vector<ScreenImage*>& all();

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;
};
