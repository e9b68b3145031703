/*
 * The handlers answer to messages by name and compare each event with `trigger`; hover and press
 * carry a bool, so each serves two triggers and plays through PlayOwn, while a click goes out
 * through the UIKit hook instead.
 */
#include "platform/ui/UIButtonSound.h"

#include "platform/audio/Audio.h"
#include "platform/ui/UIKit.h"

UIButtonSound::UIButtonSound() {
    RegisterMethod("OnHover", &UIButtonSound::OnHover);
    RegisterMethod("OnPress", &UIButtonSound::OnPress);
    RegisterMethod("OnClick", &UIButtonSound::OnClick);
}

void UIButtonSound::OnHover(bool isOver) {
    if ((isOver && trigger == Trigger::OnMouseOver) || (!isOver && trigger == Trigger::OnMouseOut))
        PlayOwn();
}

void UIButtonSound::OnPress(bool isPressed) {
    if ((isPressed && trigger == Trigger::OnPress) || (!isPressed && trigger == Trigger::OnRelease))
        PlayOwn();
}

void UIButtonSound::OnClick() {
    if (enabled() && trigger == Trigger::OnClick) UIKit::PlayClickSound(audioClip);
}

void UIButtonSound::PlayOwn() {
    if (enabled()) Audio::PlayOneShot(audioClip, volume, pitch);
}
