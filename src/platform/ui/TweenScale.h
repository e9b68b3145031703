#pragma once
#include "platform/core/Vector3.h"
#include "platform/ui/UITweener.h"

// Tweens its object's local scale from `from` to `to`.
class TweenScale : public UITweener {
  public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

  protected:
    void OnUpdate(float factor) override;
};
