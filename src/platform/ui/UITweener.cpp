/*
 * Moves a factor between 0 and 1 on each update and hands it to OnUpdate, which a derived tween
 * turns into a value. Play and Toggle only set the direction and enable the tween; Update does the
 * moving.
 */
#include "platform/ui/UITweener.h"

#include "platform/core/MathUtil.h"
#include "platform/runtime/Time.h"

void UITweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    SetEnabled(true);
}

void UITweener::Toggle() {
    direction_ = -direction_;
    SetEnabled(true);
}

void UITweener::ResetToBeginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    Sample(factor_);
}

void UITweener::Sample(float factor) {
    OnUpdate(MathUtil::Clamp01(factor));
}

void UITweener::Start() {
    Sample(factor_);
}

void UITweener::Update() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // With a duration of 2 and a dt of 0.5 the factor moves by 0.25; a duration of 0 or less jumps
    // to the end.
    if (duration > 0.0f)
        factor_ += dt / duration * static_cast<float>(direction_);
    else
        factor_ = direction_ > 0 ? 1.0f : 0.0f;
    const bool finished = direction_ > 0 ? factor_ >= 1.0f : factor_ <= 0.0f;
    factor_ = MathUtil::Clamp01(factor_);
    Sample(factor_);
    if (!finished) return;
    // Disabled first, so that the receiver may play it again.
    SetEnabled(false);
    if (eventReceiver && !callWhenFinished.empty())
        eventReceiver->SendMessage(callWhenFinished, gameObject());
}
