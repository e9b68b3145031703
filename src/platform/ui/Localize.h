#pragma once
#include <string>

#include "platform/runtime/SteppedBehaviour.h"

// Gives the label on its object its English or Chinese text, once, when first activated: in
// Chinese (Localization::isChinese) the text `CN`, with the object's local scale x and y
// multiplied by `CNExtend` (z kept); otherwise the text `EN` and the scale unchanged. Later
// language changes do not reach it. The object must carry a label.
class Localize : public SteppedBehaviour {
  public:
    std::string EN;
    std::string CN;
    float CNExtend = 1.0f;

  protected:
    void Start() override;
};
