#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Rect.h"
#include "platform/core/SlotList.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// The touch box of a UI object: pointer events (press, release, click, double click, pointer
// over and out, drag) go to the front-most object whose touch box lies under the pointer.
// The box is `size` around `center` in the object's local units; with a size of 0 in x or y
// it is the rectangle of the widget on the same object. A disabled box, one below a disabled
// panel, or one on a screen behind a modal screen (UIModal), takes no events.
class UIBoxCollider : public Behaviour {
  public:
    Vector3 center;
    Vector3 size;

    // The box in local units; false when it has no area (no size and no widget).
    bool LocalBox(Rect* out) const;
    // Its corners in screen pixels (bottom-left, top-left, top-right, bottom-right).
    bool ScreenCorners(Vector2 out[4]) const;
    bool ContainsScreenPoint(Vector2 pixel) const;
    // Enabled, on an active object, not below a disabled panel and not behind a modal screen.
    bool pickable() const;
    // The depth that orders it among boxes of one screen: the depth of the widget on its
    // object, else the highest depth of the visible widgets below it, else 0.
    int pickDepth() const;
    uint64_t sequence() const { return sequence_; }

    // Every enabled touch box on an active object, in the order they were enabled.
    static const std::vector<UIBoxCollider*>& Live();

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;

  private:
    uint64_t sequence_ = 0;
    // The enabled touch boxes, in the order they were enabled.
    static SlotList<UIBoxCollider>& live();
    size_t livePlace_ = SlotList<UIBoxCollider>::kNone;  // place in live()
};
