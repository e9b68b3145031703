/*
 * Picks the sprite from the touch box's enabled flag, the event and UIEventSystem::IsHovered, and
 * stores no button state of its own. Start and OnEnable pass the current flag back through
 * SetIsEnabled, which only refreshes the sprite.
 */
#include "platform/ui/UIImageButton.h"

#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UISprite.h"

UIImageButton::UIImageButton() {
    RegisterMethod("OnHover", &UIImageButton::OnHover);
    RegisterMethod("OnPress", &UIImageButton::OnPress);
}

bool UIImageButton::isEnabled() const {
    const UIBoxCollider* box = GetComponent<UIBoxCollider>();
    return box && box->enabled();
}

void UIImageButton::SetIsEnabled(bool on) {
    if (UIBoxCollider* box = GetComponent<UIBoxCollider>()) box->SetEnabled(on);
    if (!on)
        Show(disabledSprite.empty() ? normalSprite : disabledSprite);
    else
        Show(UIEventSystem::IsHovered(gameObject()) && !hoverSprite.empty() ? hoverSprite
                                                                            : normalSprite);
}

void UIImageButton::Start() {
    SetIsEnabled(isEnabled());
}
void UIImageButton::OnEnable() {
    SetIsEnabled(isEnabled());
}

void UIImageButton::OnHover(bool isOver) {
    if (enabled() && isEnabled()) Show(isOver && !hoverSprite.empty() ? hoverSprite : normalSprite);
}

void UIImageButton::OnPress(bool isPressed) {
    if (!enabled() || !isEnabled()) return;
    // A release, or a press without a pressed sprite, falls back to the hover or normal sprite,
    // depending on whether a pointer is still over the object.
    if (isPressed && !pressedSprite.empty())
        Show(pressedSprite);
    else
        OnHover(UIEventSystem::IsHovered(gameObject()));
}

void UIImageButton::Show(const std::string& name) {
    // An empty name leaves the sprite as it is.
    if (target && !name.empty()) target->spriteName = name;
}
