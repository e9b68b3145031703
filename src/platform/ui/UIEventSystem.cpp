/*
 * Turns touches into named messages: each finger owns a Pointer, BeginFrame walks the touches in
 * order, and `current_` names the pointer whose messages are being sent. Targets come from Pick,
 * which ranks the pickable boxes by the widgets' draw key, so the box drawn last wins. A press
 * stays with its object wherever the finger goes, while hover follows the finger as it moves.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIWidget.h"

namespace {
void notify(GameObject* go, const char* event, const MessageArg& arg = {}) {
    if (go) go->SendMessage(event, arg);
}
}  // namespace

UIEventSystem& UIEventSystem::Instance() {
    static UIEventSystem system;
    return system;
}

UIEventSystem::UIEventSystem() {
    // Input first, so that this frame's touches and keys are in place when the UI reads them.
    Input::Instance();
    Engine::Instance().AddSystem(this);
}

const UIEventSystem::Pointer* UIEventSystem::current() {
    return Instance().current_;
}

UIBoxCollider* UIEventSystem::FrontMost(const std::function<bool(const UIBoxCollider&)>& accept) {
    UIBoxCollider* best = nullptr;
    UIWidget::DrawKey bestKey;
    for (UIBoxCollider* box : UIBoxCollider::Live()) {
        if (!box->pickable() || !accept(*box)) continue;
        const UIWidget::DrawKey key =
            UIWidget::KeyFor(box->transform(), box->pickDepth(), box->sequence());
        // On equal keys the box met first stays, which agrees with the stable sort in
        // PickableFrontToBack; `bestKey` means nothing until `best` is set.
        if (!best || UIWidget::DrawsBefore(bestKey, key)) {
            best = box;
            bestKey = key;
        }
    }
    return best;
}

std::vector<UIBoxCollider*> UIEventSystem::PickableFrontToBack() {
    std::vector<std::pair<UIWidget::DrawKey, UIBoxCollider*>> keyed;
    for (UIBoxCollider* box : UIBoxCollider::Live())
        if (box->pickable())
            keyed.emplace_back(
                UIWidget::KeyFor(box->transform(), box->pickDepth(), box->sequence()), box);
    // DrawsBefore orders back to front; the front-most box is the one drawn last.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return UIWidget::DrawsBefore(b.first, a.first);
    });
    std::vector<UIBoxCollider*> boxes;
    boxes.reserve(keyed.size());
    for (const auto& k : keyed) boxes.push_back(k.second);
    return boxes;
}

GameObject* UIEventSystem::Pick(Vector2 pixel) {
    UIBoxCollider* box =
        FrontMost([&](const UIBoxCollider& b) { return b.ContainsScreenPoint(pixel); });
    return box ? box->gameObject() : nullptr;
}

bool UIEventSystem::IsHovered(const GameObject* go) {
    // A pointer over nothing holds a null `hovered`, which would otherwise match a null `go` and
    // report it as hovered.
    if (!go) return false;
    for (const Pointer& p : Instance().pointers_)
        if (p.hovered.get() == go) return true;
    return false;
}

void UIEventSystem::DeliverClick(GameObject* target, Vector2 pixel) {
    UIEventSystem& self = Instance();
    // This pointer is a local that does not enter `pointers_`, so IsHovered does not see it and no
    // OnHover is sent. `outer` is put back at the end, so a click delivered from inside another
    // event's handler leaves that event's pointer in place.
    Pointer p;
    p.fingerId = -1;
    p.position = pixel;
    p.pressed = target;
    const Pointer* outer = self.current_;
    self.current_ = &p;
    Ref<GameObject> t = target;
    notify(t, "OnPress", true);
    notify(t, "OnPress", false);
    notify(t, "OnClick");
    self.current_ = outer;
}

// The result refers into `pointers_`, so adding another finger may invalidate it; BeginFrame asks
// again for each touch.
UIEventSystem::Pointer& UIEventSystem::PointerFor(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.fingerId == fingerId) return p;
    Pointer p;
    p.fingerId = fingerId;
    pointers_.push_back(p);
    return pointers_.back();
}

void UIEventSystem::Hover(Pointer& p, GameObject* over) {
    if (p.hovered.get() == over) return;
    Ref<GameObject> old = p.hovered;
    // Stored before the messages go out, so a handler that calls IsHovered already gets the new
    // state. The old object is told first, and notify skips a null on either side.
    p.hovered = over;
    notify(old, "OnHover", false);
    notify(over, "OnHover", true);
}

void UIEventSystem::BeginFrame() {
    UIBackKey::BeginFrame();
    std::vector<int> ended;
    for (const Touch& touch : Input::touches()) {
        Pointer& p = PointerFor(touch.fingerId);
        p.position = touch.position;
        p.delta = touch.deltaPosition;
        p.tapCount = touch.tapCount;
        current_ = &p;
        switch (touch.phase) {
            case TouchPhase::Began: {
                Hover(p, Pick(p.position));
                p.pressed = p.hovered;
                notify(p.pressed, "OnPress", true);
                break;
            }
            case TouchPhase::Moved: {
                Hover(p, Pick(p.position));
                notify(p.pressed, "OnDrag");
                break;
            }
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                const Ref<GameObject> pressed = p.pressed;
                // A finger that moved and lifted within one frame still dragged first.
                if (touch.phase == TouchPhase::Ended && p.delta != Vector2::zero())
                    notify(pressed, "OnDrag");
                notify(pressed, "OnPress", false);
                // Pick runs after the release message, so a handler that closes or covers the
                // object there also prevents the click. Pressing A and lifting over B sends A its
                // release, but neither gets a click.
                if (touch.phase == TouchPhase::Ended && pressed &&
                    Pick(p.position) == pressed.get()) {
                    notify(pressed, "OnClick");
                    if (p.tapCount >= 2) notify(pressed, "OnDoubleClick");
                }
                p.pressed = nullptr;
                // Hover ends last: during the release and click messages IsHovered still reports
                // the object last hovered, which lets UIImageButton go back to its hover sprite.
                Hover(p, nullptr);
                ended.push_back(touch.fingerId);
                break;
            }
        }
        current_ = nullptr;
    }
    // Pointers end with their finger (and are dropped if input forgot the finger).
    pointers_.erase(
        std::remove_if(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) {
                           // An ended finger is still listed in Input::touches() in this frame, so
                           // the test below would keep its pointer.
                           if (std::find(ended.begin(), ended.end(), p.fingerId) != ended.end())
                               return true;
                           const auto& touches = Input::touches();
                           return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
                               return t.fingerId == p.fingerId;
                           });
                       }),
        pointers_.end());
}

void UIEventSystem::Reset() {
    // Presses and hovers in progress are forgotten without a release or hover-out message.
    pointers_.clear();
    current_ = nullptr;
    UIBackKey::Reset();
}
