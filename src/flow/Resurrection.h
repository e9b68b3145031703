#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class UILabel;
class UISprite;
class UITweener;

// The revive panel: spend one stored revive and go on with the stage ("Continue"), or give up
// and see the result screen ("Return"). Buttons wait for the panel's closing animation.
class Resurrection : public SteppedBehaviour {
  public:
    Resurrection();

    std::vector<Ref<UITweener>> tweenTrans;
    std::string pendingAction;
    bool isAnimating = false;
    Ref<UILabel> ResurrectionNum;   // "X " and the stored revives
    Ref<UISprite> ResurrectionIco;  // the current tank's picture

    void ButtonMessage(GameObject* button);
    void PlayAnimate();
    void AnimateFinished();

  protected:
    void Start() override;
};
