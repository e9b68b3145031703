/*
 * Turns presses and drags along a track into a value and shows it. Both handlers go through
 * SetFromPointer, which uses Track to find the ends and passes the result to SetValue; that
 * updates the look and then notifies. UpdateLook places the thumb with the same Track, so pointer
 * and thumb agree on the ends.
 */
#include "platform/ui/UISlider.h"

#include "platform/core/MathUtil.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

UISlider::UISlider() {
    RegisterMethod("OnPress", &UISlider::OnPress);
    RegisterMethod("OnDrag", &UISlider::OnDrag);
}

void UISlider::SetValue(float v) {
    v = MathUtil::Clamp01(v);
    // Compared after clamping, so dragging on beyond an end sends nothing more, and a receiver
    // that sets the same value again does not start a loop.
    if (v == value_) return;
    value_ = v;
    UpdateLook();
    if (eventReceiver && !functionName.empty()) eventReceiver->SendMessage(functionName, value_);
}

void UISlider::Start() {
    UpdateLook();
}

void UISlider::OnPress(bool isPressed) {
    if (isPressed) SetFromPointer();
}

void UISlider::OnDrag() {
    SetFromPointer();
}

void UISlider::SetFromPointer() {
    const UIEventSystem::Pointer* p = UIEventSystem::current();
    const Transform* space = nullptr;
    float from = 0.0f, to = 0.0f, across = 0.0f;
    Vector3 world;
    if (!enabled() || !p || !Track(&space, &from, &to, &across) ||
        !UIRoot::ScreenToWorld(p->position, &world))
        return;
    const Vector3 local = space->InverseTransformPoint(world);
    // On a track from -100 to 100, a pointer at local 50 gives 150 / 200 = 0.75.
    SetValue(
        MathUtil::InverseLerp(from, to, direction == Direction::Horizontal ? local.x : local.y));
}

// The track in local units of `space`: from its start to its end along the slider's
// direction, and the middle line across it.
bool UISlider::Track(const Transform** space, float* from, float* to, float* across) const {
    Rect r;
    if (foreground) {
        r = foreground->localRect();
        *space = foreground->transform();
    } else if (const UIBoxCollider* box = GetComponent<UIBoxCollider>(); box && box->LocalBox(&r)) {
        *space = transform();
    } else {
        return false;
    }
    const bool horizontal = direction == Direction::Horizontal;
    *from = horizontal ? r.xMin() : r.yMin();
    *to = horizontal ? r.xMax() : r.yMax();
    *across = horizontal ? r.center().y : r.center().x;
    // A track of no length is refused, as positions along it cannot be told apart.
    return *to != *from;
}

void UISlider::UpdateLook() {
    // The cast yields null for a missing foreground as well as for another kind of widget.
    if (auto* sprite = dynamic_cast<UISprite*>(foreground.get());
        sprite && sprite->type == UISprite::Type::Filled)
        sprite->fillAmount = value_;
    const Transform* space = nullptr;
    float from = 0.0f, to = 0.0f, across = 0.0f;
    if (!thumb || !Track(&space, &from, &to, &across)) return;
    const float along = MathUtil::Lerp(from, to, value_);
    const Vector3 local = direction == Direction::Horizontal ? Vector3(along, across, 0.0f)
                                                             : Vector3(across, along, 0.0f);
    const Vector3 world = space->TransformPoint(local);
    // Only x and y follow the track; the thumb keeps its own z.
    thumb->SetPosition(Vector3(world.x, world.y, thumb->position().z));
}
