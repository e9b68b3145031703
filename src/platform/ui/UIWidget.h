#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/SlotList.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// The base of everything the UI draws: a rectangle of `width` x `height` local units placed on
// its object by `pivot`, with a `depth` (higher draws in front within a screen) and a colour
// with alpha. A disabled widget is not drawn.
//
// For the drawer: DrawList() gives the visible widgets in draw order (screens from far to
// near, then depth, then the order in which they were enabled); each widget gives its corners
// in screen pixels (ScreenCorners, which follow rotation and scale), its bounding rectangle in
// pixels, and its final colour (alpha times the alpha of every panel above it).
class UIWidget : public Behaviour {
  public:
    enum class Pivot {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    float width = 100.0f;
    float height = 100.0f;
    Pivot pivot = Pivot::Center;
    int depth = 0;
    Color color = Color::white();

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // The size in local units (a label computes its own from its text).
    virtual Vector2 localSize() const { return {width, height}; }
    // The rectangle in the object's local space, placed by the pivot.
    Rect localRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vector3 out[4]) const;
    // The same corners in screen pixels through the UI camera; false without a UI root.
    bool ScreenCorners(Vector2 out[4]) const;
    // The pixel rectangle that bounds the corners (empty without a UI root).
    Rect screenRect() const;

    // Drawn: enabled on an active object, and no disabled panel above it.
    bool isVisible() const;
    // The colour with its alpha times the alpha of every panel on this object and above.
    Color finalColor() const;

    // What orders drawing and pointer picking: the screen's z (far first), the screen's place
    // among its siblings, the depth, then the enabling order.
    struct DrawKey {
        float screenZ = 0.0f;
        int screenIndex = 0;
        int depth = 0;
        uint64_t sequence = 0;
    };
    DrawKey drawKey() const;
    static DrawKey KeyFor(const Transform* t, int depth, uint64_t sequence);
    static bool DrawsBefore(const DrawKey& a, const DrawKey& b);

    // Every enabled widget on an active object, in the order they were enabled.
    static const std::vector<UIWidget*>& Live();
    // The visible widgets in draw order (first drawn first).
    static std::vector<UIWidget*> DrawList();

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;

  private:
    uint64_t sequence_ = 0;
    // The enabled widgets, in the order they were enabled.
    static SlotList<UIWidget>& live();
    size_t livePlace_ = SlotList<UIWidget>::kNone;  // place in live()
};
