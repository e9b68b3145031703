#include "platform/ui/UIScaleToFit.h"

#include <algorithm>

#include "platform/runtime/Screen.h"
#include "platform/ui/UIRoot.h"

float UIScaleToFit::FitFactor() const {
    const float perUnit = UIRoot::PixelsPerUnit();
    if (perUnit <= 0.0f || designSize.x <= 0.0f || designSize.y <= 0.0f) return 1.0f;
    const float width = static_cast<float>(Screen::width()) / perUnit;
    const float height = static_cast<float>(Screen::height()) / perUnit;
    return std::min({1.0f, width / designSize.x, height / designSize.y});
}

void UIScaleToFit::Fit() {
    Transform* t = transform();
    if (!haveBase_) {
        base_ = t->localScale();
        haveBase_ = true;
    }
    const float fit = FitFactor();
    t->SetLocalScale(Vector3(std::min(base_.x, fit), std::min(base_.y, fit), base_.z));
}

void UIScaleToFit::Start() {
    Fit();
}

void UIScaleToFit::Update() {
    Fit();
}
