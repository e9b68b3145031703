/*
 * Turns each tween factor into an alpha, looking its target up anew.
 */
#include "platform/ui/TweenAlpha.h"

#include "platform/core/MathUtil.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

void TweenAlpha::OnUpdate(float factor) {
    // Not clamped: from 0 to 1, factor 1.2 gives 1.2.
    const float a = MathUtil::LerpUnclamped(from, to, factor);
    if (UIPanel* panel = GetComponent<UIPanel>())
        panel->alpha = a;
    else if (UIWidget* widget = GetComponent<UIWidget>())
        widget->SetAlpha(a);
}
