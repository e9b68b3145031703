#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class UISprite;

// A button drawn by a sprite that changes with its state: `normalSprite`, `hoverSprite` while
// a pointer is over it, `pressedSprite` while pressed, `disabledSprite` while disabled (an
// empty name keeps the normal one). A disabled image button takes no pointer events: its
// object's touch box is switched off.
class UIImageButton : public SteppedBehaviour {
  public:
    Ref<UISprite> target;
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;

    UIImageButton();

    // Whether the button takes pointer events (its touch box is enabled).
    bool isEnabled() const;
    void SetIsEnabled(bool on);

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void Show(const std::string& name);
};
