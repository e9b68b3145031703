#pragma once
#include "platform/core/Component.h"

// Groups the widgets below it: `alpha` multiplies the alpha of every widget on its object and
// below (nested panels multiply), and a disabled panel hides everything below it: those
// widgets are not drawn and their touch boxes take no pointer events.
class UIPanel : public Behaviour {
  public:
    float alpha = 1.0f;

    // The product of the alphas of the enabled panels on `t` and its ancestors.
    static float AlphaAt(const Transform* t);
    // True when a panel on `t` or one of its ancestors is disabled.
    static bool HiddenAt(const Transform* t);
};
