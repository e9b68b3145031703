#pragma once
#include "platform/ui/UITweener.h"

// Tweens the alpha of the panel on its object (or, without one, of the widget on it) from
// `from` to `to`.
class TweenAlpha : public UITweener {
  public:
    float from = 1.0f;
    float to = 1.0f;

  protected:
    void OnUpdate(float factor) override;
};
