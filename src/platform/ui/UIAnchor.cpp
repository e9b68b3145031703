#include "platform/ui/UIAnchor.h"

#include "platform/ui/UIRoot.h"

namespace {
// The side's point of the free part of the screen, 0 to 1 from the left and from the bottom.
Vector2 viewportPoint(UIAnchor::Side side) {
    switch (side) {
        case UIAnchor::Side::BottomLeft:
            return {0.0f, 0.0f};
        case UIAnchor::Side::Left:
            return {0.0f, 0.5f};
        case UIAnchor::Side::TopLeft:
            return {0.0f, 1.0f};
        case UIAnchor::Side::Top:
            return {0.5f, 1.0f};
        case UIAnchor::Side::TopRight:
            return {1.0f, 1.0f};
        case UIAnchor::Side::Right:
            return {1.0f, 0.5f};
        case UIAnchor::Side::BottomRight:
            return {1.0f, 0.0f};
        case UIAnchor::Side::Bottom:
            return {0.5f, 0.0f};
        case UIAnchor::Side::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}
}  // namespace

void UIAnchor::OnEnable() {
    Place();
}

void UIAnchor::Start() {
    Place();
}

void UIAnchor::Update() {
    Place();
}

void UIAnchor::Place() {
    Rect area;
    if (!UIRoot::FreeArea(&area)) return;
    Transform* t = transform();
    // Placed already from these figures, and neither it nor a parent has been moved since: it
    // stands where it would be put.
    if (placed_ && t->poseStamp() == placedPose_ && side == placedSide_ &&
        offset.Exactly(placedOffset_) && area.Exactly(placedArea_))
        return;
    const Vector2 vp = viewportPoint(side);
    t->SetPosition(Vector3(area.x + vp.x * area.width + offset.x,
                           area.y + vp.y * area.height + offset.y, t->position().z));
    placed_ = true;
    placedPose_ = t->poseStamp();
    placedSide_ = side;
    placedOffset_ = offset;
    placedArea_ = area;
}
