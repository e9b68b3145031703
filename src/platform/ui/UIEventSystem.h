#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/runtime/Engine.h"

class GameObject;
class UIBoxCollider;

// Turns the frame's touches into pointer events on UI objects. Each finger (the mouse is
// finger 0) is a pointer; events go by message name to the front-most object whose touch box
// (UIBoxCollider) lies under it, all inside the start of the frame, right after input:
//   "OnHover"(true)        the pointer came over the object (a finger going down counts)
//   "OnPress"(true)        a finger went down on it
//   "OnDrag"               the finger that pressed it moved (see current() for where), also
//                          when it moved in the frame it went up
//   "OnPress"(false)       that finger went up or was cancelled (sent to the pressed object)
//   "OnClick"              ... and it went up over the object it pressed
//   "OnDoubleClick"        ... and that was the second tap of a double tap (after "OnClick")
//   "OnHover"(false)       the pointer left the object, or the finger went up
// Front-most: the nearest screen (smallest local z under the UI parent), then the highest
// depth, then the box enabled last. The back key is arbitrated at the same moment (UIBackKey).
class UIEventSystem : public EngineSystem {
  public:
    // The event system, joined to the frame loop on first use.
    static UIEventSystem& Instance();

    struct Pointer {
        int fingerId = 0;
        Vector2 position;  // pixels from the lower-left corner
        Vector2 delta;     // movement this frame, pixels
        int tapCount = 1;
        Ref<GameObject> pressed;
        Ref<GameObject> hovered;
    };
    // The pointer whose event is being delivered; none outside a delivery.
    static const Pointer* current();

    // The front-most pickable touch box that `accept` takes, or none.
    static UIBoxCollider* FrontMost(const std::function<bool(const UIBoxCollider&)>& accept);
    // Every pickable touch box, front-most first.
    static std::vector<UIBoxCollider*> PickableFrontToBack();
    // The object of the front-most pickable touch box under a pixel, or none.
    static GameObject* Pick(Vector2 pixel);
    // True while some pointer is over `go`.
    static bool IsHovered(const GameObject* go);

    // Delivers "OnPress"(true), "OnPress"(false) and "OnClick" to `target` at once, as a
    // pointer at `pixel` that pressed and released it would (the runner's click).
    static void DeliverClick(GameObject* target, Vector2 pixel);

    void BeginFrame() override;
    void Reset() override;

  private:
    UIEventSystem();
    Pointer& PointerFor(int fingerId);
    void Hover(Pointer& p, GameObject* over);

    std::vector<Pointer> pointers_;
    const Pointer* current_ = nullptr;
};
