#pragma once
#include <cstdint>

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/runtime/SteppedBehaviour.h"

// Keeps its object at a side or corner of the screen (or its centre), whatever the aspect:
// its x and y become that point of the UI camera's view plus `offset` (UI units); its z stays.
// The sides are those of the part of the screen that nothing covers (UIRoot::FreeArea): with a
// banner along the bottom, a bottom corner is the corner just above the banner.
// It places the object when it is enabled, when it first runs and in every frame, so a screen
// is drawn in place from its first frame and follows a change of the screen's size. Needs a UI
// root with a camera.
class UIAnchor : public SteppedBehaviour {
  public:
    enum class Side {
        BottomLeft,
        Left,
        TopLeft,
        Top,
        TopRight,
        Right,
        BottomRight,
        Bottom,
        Center
    };

    Side side = Side::Center;
    Vector2 offset;

    // Moves the object to its place now.
    void Place();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    // What it was last placed from, and its pose stamp just after.
    bool placed_ = false;
    uint64_t placedPose_ = 0;
    Side placedSide_ = Side::Center;
    Vector2 placedOffset_;
    Rect placedArea_;
};
