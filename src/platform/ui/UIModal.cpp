/*
 * Keeps a list of the enabled marks and answers input queries from it. The enable and disable
 * hooks add and remove entries, FrontScreen picks the front-most screen among them, and Blocks
 * compares another object's screen with that one.
 */
#include "platform/ui/UIModal.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIRoot.h"

namespace {
std::vector<UIModal*>& live() {
    static std::vector<UIModal*> list;
    return list;
}
}  // namespace

const std::vector<UIModal*>& UIModal::Live() {
    return live();
}

const Transform* UIModal::FrontScreen() {
    const Transform* best = nullptr;
    for (const UIModal* mark : live()) {
        const Transform* screen = UIRoot::ScreenOf(mark->transform());
        if (!best || UIRoot::InFront(screen, best)) best = screen;
    }
    return best;
}

bool UIModal::Blocks(const Transform* t) {
    // The empty check guards the comparison below: without marks FrontScreen returns null, which
    // InFront would dereference.
    if (!t || live().empty()) return false;
    const Transform* modal = FrontScreen();
    const Transform* screen = UIRoot::ScreenOf(t);
    return screen != modal && UIRoot::InFront(modal, screen);
}

void UIModal::EngineEnabled() {
    live().push_back(this);
}

void UIModal::EngineDisabled(bool) {
    live().erase(std::remove(live().begin(), live().end(), this), live().end());
}
