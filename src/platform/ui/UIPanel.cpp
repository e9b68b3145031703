/*
 * Walks up the parent chain on each call, caching nothing, to combine the panels above a
 * transform.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

float UIPanel::AlphaAt(const Transform* t) {
    float a = 1.0f;
    // Panels at 0.5 and 0.4 on the path give 0.2; disabled ones are skipped.
    for (; t; t = t->parent())
        if (const UIPanel* p = t->gameObject()->GetComponent<UIPanel>(); p && p->enabled())
            a *= MathUtil::Clamp01(p->alpha);
    return a;
}

bool UIPanel::HiddenAt(const Transform* t) {
    for (; t; t = t->parent())
        if (const UIPanel* p = t->gameObject()->GetComponent<UIPanel>(); p && !p->enabled())
            return true;
    return false;
}
