/*
 * Turns pointer events and the back key into a named message to a target object. Each handler
 * compares its event with `trigger` and ends in Send, while Update does the same for a back-key
 * binding that UIBackKey lets through. Enabled buttons are kept in a live list, which UIBackKey
 * reads to find the bindings that compete for a release.
 */
#include "platform/ui/UIButtonMessage.h"

#include <algorithm>

#include "platform/ui/UIBackKey.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIKit.h"

UIButtonMessage::UIButtonMessage() {
    RegisterMethod("OnHover", &UIButtonMessage::OnHover);
    RegisterMethod("OnPress", &UIButtonMessage::OnPress);
    RegisterMethod("OnClick", &UIButtonMessage::OnClick);
    RegisterMethod("OnDoubleClick", &UIButtonMessage::OnDoubleClick);
}

const std::vector<UIButtonMessage*>& UIButtonMessage::Live() {
    return live().Items();
}

void UIButtonMessage::Start() {
    started_ = true;
}

// Nothing happens on the first activation, since started_ is set only in Start.
void UIButtonMessage::OnEnable() {
    // Coming back while the pointer stays over it (or has left) counts as moving over (out).
    if (started_ && highlighted_) OnHover(UIEventSystem::IsHovered(gameObject()));
}

void UIButtonMessage::Update() {
    if (escape && state == UIKit::gameState() && UIBackKey::ReleasedFor(this)) {
        // Cleared before sending, so a binding fires once, and a receiver that sets it again
        // during the message is not overruled.
        escape = false;
        Send();
    }
}

void UIButtonMessage::OnHover(bool isOver) {
    // A disabled button leaves highlighted_ as it was, which is what OnEnable later compares with
    // the pointer.
    if (!enabled()) return;
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))
        Send();
    highlighted_ = isOver;
}

void UIButtonMessage::OnPress(bool isPressed) {
    if (!enabled()) return;
    if ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease))
        Send();
}

void UIButtonMessage::OnClick() {
    if (enabled() && trigger == Trigger::OnClick) Send();
}

void UIButtonMessage::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick) Send();
}

void UIButtonMessage::Send() {
    if (functionName.empty()) return;
    // An empty target becomes the button's own object and stays so for later sends. The receiver
    // gets the button's object as the argument, not the target.
    if (!target) target = gameObject();
    GameObject* receiver = target.get();
    if (includeChildren)
        receiver->BroadcastMessage(functionName, gameObject());
    else
        receiver->SendMessage(functionName, gameObject());
}

void UIButtonMessage::EngineEnabled() {
    SteppedBehaviour::EngineEnabled();
    live().Add(this);
}

void UIButtonMessage::EngineDisabled(bool deactivating) {
    SteppedBehaviour::EngineDisabled(deactivating);
    live().Remove(this);
}

SlotList<UIButtonMessage>& UIButtonMessage::live() {
    static SlotList<UIButtonMessage> list(
        [](UIButtonMessage* item) -> size_t& { return item->livePlace_; });
    return list;
}
