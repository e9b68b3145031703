#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class UIWidget;

// A value from 0 to 1 set by pressing or dragging along a track. The track is the rectangle of
// `foreground` (left to right, or bottom to top), or the touch box of the slider's object when
// there is no foreground; the slider's object needs a touch box to be dragged. The foreground,
// when it is a filled sprite, shows the value as its fill amount; `thumb` is moved along the
// track's middle line.
//
// Each change of the value (by the pointer or by SetValue) sends `functionName` by name to
// `eventReceiver` with the new value as a float; nothing is sent without a receiver.
class UISlider : public SteppedBehaviour {
  public:
    enum class Direction { Horizontal, Vertical };

    Ref<UIWidget> foreground;
    Ref<Transform> thumb;
    Direction direction = Direction::Horizontal;
    Ref<GameObject> eventReceiver;
    std::string functionName;

    UISlider();

    float value() const { return value_; }
    // Sets the value (clamped to 0 to 1); a change updates the look and notifies.
    void SetValue(float v);

  protected:
    void Start() override;

  private:
    void OnPress(bool isPressed);
    void OnDrag();
    void SetFromPointer();
    bool Track(const Transform** space, float* from, float* to, float* across) const;
    void UpdateLook();

    float value_ = 1.0f;
};
