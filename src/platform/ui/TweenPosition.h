#pragma once
#include "platform/core/Vector3.h"
#include "platform/ui/UITweener.h"

// Tweens its object's local position from `from` to `to`.
class TweenPosition : public UITweener {
  public:
    Vector3 from;
    Vector3 to;

  protected:
    void OnUpdate(float factor) override;
};
