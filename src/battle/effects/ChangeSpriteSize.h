#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class UIBoxCollider;

// Sizes a widget, and its touch box, for the Chinese or for any other screen texts, by the
// game's one language switch (Chinese for every Chinese system language, as every label).
class ChangeSpriteSize : public SteppedBehaviour {
  public:
    Ref<UIBoxCollider> thisCollider;  // the widget's touch box; may be none
    Vector3 sizeCN;                   // local scale for Chinese texts
    Vector3 sizeEN;                   // local scale for every other language

    // Applies the size of the current language: the local scale, and the touch box's size as
    // (x, y, 0) of it.
    void Change();

  protected:
    // Each time the component is enabled.
    void OnEnable() override;
};
