#pragma once
#include "platform/core/Vector2.h"
#include "platform/runtime/SteppedBehaviour.h"

// Keeps its object at a side or corner of the screen (or its centre), whatever the aspect:
// each frame its x and y become that point of the UI camera's view plus `offset` (UI units);
// its z stays. Needs a UI root with a camera.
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

  protected:
    void Update() override;
};
