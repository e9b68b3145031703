#pragma once
#include "platform/runtime/SteppedBehaviour.h"

class Transform;

// Keeps a marker that hangs under a unit just over the unit's body, however tall the unit is:
// each late step it moves `visual` (a child of the marker) so that the visual's origin stands
// `gap` units above the top of the box collider of the marker's parent, wherever the marker's
// own object was placed under that parent. Without a parent (or a box) it leaves the visual at
// the marker's origin.
class MarkerLift : public SteppedBehaviour {
  public:
    Transform* visual = nullptr;
    float gap = 1.0f;

  protected:
    void LateUpdate() override;
};
