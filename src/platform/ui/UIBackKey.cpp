/*
 * Chooses, once a frame, the one screen that takes a release of the back key. BeginFrame compares
 * the screens of listeners, bound buttons and modals and stores the front-most in `winner`.
 * ReleasedFor and screen only read it, so they hold good after BeginFrame has run for that frame.
 */
#include "platform/ui/UIBackKey.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIRoot.h"

namespace {
std::vector<Ref<Component>>& listeners() {
    static std::vector<Ref<Component>> list;
    return list;
}
Ref<const Transform> winner;
}  // namespace

// Null and repeated registrations are ignored, so a component is listed at most once.
void UIBackKey::AddListener(Component* listener) {
    if (!listener) return;
    for (const auto& l : listeners())
        if (l.get() == listener) return;
    listeners().push_back(listener);
}

void UIBackKey::RemoveListener(Component* listener) {
    auto& list = listeners();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<Component>& l) { return l.get() == listener; }),
               list.end());
}

// Compares screens, not components, so several listeners on the winning screen all get true.
bool UIBackKey::ReleasedFor(const Component* listener) {
    const Transform* s = winner.get();
    return s && listener && UIRoot::ScreenOf(listener->transform()) == s;
}

const Transform* UIBackKey::screen() {
    return winner.get();
}

void UIBackKey::BeginFrame() {
    auto& list = listeners();
    // Cleared out first because the loop below dereferences each entry.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& l) { return !l; }),
               list.end());
    // Reset before the early return, or the last winner would carry over into frames without a
    // release.
    winner.reset();
    if (!Input::GetKeyUp(KeyCode::Escape)) return;
    const Transform* best = nullptr;
    auto consider = [&](const Component* c) {
        const Transform* s = UIRoot::ScreenOf(c->transform());
        // The first candidate stands unless a later one is strictly in front of it.
        if (!best || UIRoot::InFront(s, best)) best = s;
    };
    for (const auto& l : list)
        if (l->isActiveAndEnabled()) consider(l.get());
    const int state = UIKit::gameState();
    for (const UIButtonMessage* b : UIButtonMessage::Live())
        if (b->escape && b->state == state) consider(b);
    // A modal screen takes the release even when it does not act on it.
    for (const UIModal* m : UIModal::Live()) consider(m);
    if (best) winner = best;
}

void UIBackKey::Reset() {
    listeners().clear();
    winner.reset();
}
