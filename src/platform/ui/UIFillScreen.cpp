/*
 * Stretches the widget over the camera's view by turning two opposite viewport corners into world
 * points; it changes nothing without a root, camera or widget.
 */
#include "platform/ui/UIFillScreen.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

void UIFillScreen::OnEnable() {
    Fill();
}

void UIFillScreen::Start() {
    Fill();
}

void UIFillScreen::Update() {
    Fill();
}

void UIFillScreen::Fill() {
    const UIRoot* root = UIRoot::Instance();
    const Camera* cam = root ? root->uiCamera.get() : nullptr;
    UIWidget* widget = GetComponent<UIWidget>();
    if (!cam || !widget) return;
    const Vector3 lo = cam->ViewportToWorldPoint(Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 hi = cam->ViewportToWorldPoint(Vector3(1.0f, 1.0f, 0.0f));
    Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    // A backdrop that is being scaled from nothing (an opening tween) waits until it has a size.
    if (std::fabs(scale.x) < 1e-4f || std::fabs(scale.y) < 1e-4f) return;
    widget->pivot = UIWidget::Pivot::Center;
    // The size is in local units, so the scale is divided out: a view 4 units wide at scale 0.5
    // needs width 8. The absolute value keeps a mirrored object's size positive.
    widget->width = (hi.x - lo.x) / std::fabs(scale.x);
    widget->height = (hi.y - lo.y) / std::fabs(scale.y);
    t->SetPosition(Vector3((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, t->position().z));
}
