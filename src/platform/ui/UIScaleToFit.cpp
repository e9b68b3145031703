/*
 * Recomputes scale and position in Start and in each Update, so a change of the screen or the
 * cover is followed. Fit remembers where it last put the object, to tell its own lift from a move
 * made by others.
 */
#include "platform/ui/UIScaleToFit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"

float UIScaleToFit::FitFactor() const {
    Rect area;
    if (!UIRoot::FreeArea(&area) || designSize.x <= 0.0f || designSize.y <= 0.0f) return 1.0f;
    // A 1280 by 720 design in a free area of 960 by 720 gives min(1, 0.75, 1) = 0.75.
    return std::max(0.0f, std::min({1.0f, area.width / designSize.x, area.height / designSize.y}));
}

void UIScaleToFit::Fit() {
    Transform* t = transform();
    const Vector3 at = t->position();
    if (!haveBase_) {
        base_ = t->localScale();
        basePosition_ = Vector2(at.x, at.y);
        placed_ = basePosition_;
        haveBase_ = true;
    } else if (std::fabs(at.x - placed_.x) > 1e-3f || std::fabs(at.y - placed_.y) > 1e-3f) {
        basePosition_ = Vector2(at.x, at.y);  // moved since: that is where it stands now
    }
    const float fit = FitFactor();
    t->SetLocalScale(Vector3(std::min(base_.x, fit), std::min(base_.y, fit), base_.z));

    // The lift: from the middle of the screen to the middle of its free part.
    Rect area;
    const UIRoot* root = UIRoot::Instance();
    const Camera* cam = root ? root->uiCamera.get() : nullptr;
    Vector2 lift;
    if (cam && UIRoot::FreeArea(&area)) {
        const Vector3 middle = cam->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.0f));
        lift = area.center() - Vector2(middle.x, middle.y);
    }
    t->SetPosition(Vector3(basePosition_.x + lift.x, basePosition_.y + lift.y, at.z));
    const Vector3 now = t->position();
    // Read back from the transform, so that rounding in it is not taken for a move next time.
    placed_ = Vector2(now.x, now.y);
}

void UIScaleToFit::Start() {
    Fit();
}

void UIScaleToFit::Update() {
    Fit();
}
