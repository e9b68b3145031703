#include "platform/ui/UIKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/runner/StateDump.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFillScreen.h"
#include "platform/ui/UIFollowsWorld.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace {
UIKit::GameStateGetter& stateGetter() {
    static UIKit::GameStateGetter getter;
    return getter;
}
UIKit::ClickSoundPlayer& clickPlayer() {
    static UIKit::ClickSoundPlayer player;
    return player;
}

// True when the object is named `name`, or, for a name with a '/', when its path ends with it.
bool matches(const GameObject* go, const std::string& name) {
    if (name.find('/') == std::string::npos) return go->name() == name;
    const std::string path = go->transform()->path();
    if (path == name) return true;
    return path.size() > name.size() &&
           path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

constexpr float kSlack = 0.5f;  // half a pixel of rounding

// The path of `t` from its screen down ("GoldShop/Slot3/Title"); none for an object that is
// not on a screen or that stands in a group following the world.
bool screenPath(const Transform* t, const Transform* uiParent, std::string* path) {
    std::string out;
    for (const Transform* cur = t; cur; cur = cur->parent()) {
        if (cur == uiParent) {
            *path = out;
            return true;
        }
        if (cur->gameObject()->GetComponent<UIFollowsWorld>()) return false;
        out = out.empty() ? cur->gameObject()->name() : cur->gameObject()->name() + "/" + out;
    }
    return false;
}

// The layout checks of the screens' widgets, front-most first: those whose box reaches past the
// screen's edge or whose text spills out of its room, and those that reach into a strip that
// something drawn over the UI covers (backdrops lie under it by design).
void addWidgetChecks(Json& d) {
    Json outside = Json::Array();
    Json covered = Json::Array();
    const UIRoot* root = UIRoot::Instance();
    const Transform* parent = root ? root->uiParent.get() : nullptr;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const UIRoot::Cover cover = UIRoot::Covered();
    const Rect bottom(0.0f, 0.0f, w, cover.bottom - kSlack);
    const Rect top(0.0f, h - cover.top + kSlack, w, cover.top - kSlack);
    std::vector<UIWidget*> widgets = parent ? UIWidget::DrawList() : std::vector<UIWidget*>();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        const UIWidget* widget = *it;
        std::string path;
        if (!screenPath(widget->transform(), parent, &path)) continue;
        const Rect r = widget->screenRect();
        const auto* label = dynamic_cast<const UILabel*>(widget);
        if (r.xMin() < -kSlack || r.yMin() < -kSlack || r.xMax() > w + kSlack ||
            r.yMax() > h + kSlack || (label && !label->fits()))
            outside.push_back(path);
        if (!widget->GetComponent<UIFillScreen>() &&
            ((cover.bottom > kSlack && r.Overlaps(bottom)) ||
             (cover.top > kSlack && r.Overlaps(top))))
            covered.push_back(path);
    }
    d["widgetsOutside"] = std::move(outside);
    d["widgetsCovered"] = std::move(covered);
}
}  // namespace

void UIKit::Init() {
    static bool done = false;
    if (done) return;
    done = true;
    UIEventSystem::Instance();
    UIAtlas::LoadPackaged();
    Localization::LoadPackaged();
    ScriptRunner::SetClickHook(
        [](const std::string& name, std::string* error) { return Click(name, error); });
    StateDump::Add("screens", [](Json& d) {
        Json screens = Json::Array();
        for (const GameObject* go : UIRoot::Screens()) screens.push_back(go->name());
        d["screens"] = std::move(screens);
        // What `click` accepts: the active, enabled buttons, front-most first.
        Json buttons = Json::Array();
        for (const UIBoxCollider* box : UIEventSystem::PickableFrontToBack())
            buttons.push_back(box->gameObject()->name());
        d["buttons"] = std::move(buttons);
        // Those of them whose touch box reaches past an edge of the screen.
        Json outside = Json::Array();
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        for (const UIBoxCollider* box : UIEventSystem::PickableFrontToBack()) {
            Vector2 c[4];
            bool inside = box->ScreenCorners(c);
            for (const Vector2& p : c)
                if (inside &&
                    (p.x < -kSlack || p.x > w + kSlack || p.y < -kSlack || p.y > h + kSlack))
                    inside = false;
            if (!inside) outside.push_back(box->gameObject()->name());
        }
        d["buttonsOutside"] = std::move(outside);
        addWidgetChecks(d);
    });
}

GameObject* UIKit::AddChild(GameObject* parent, const Template* tmpl, float depth) {
    if (!tmpl) {
        Debug::LogWarning("AddChild: no template to place under \"" +
                          (parent ? parent->name() : std::string("none")) + "\"");
        return nullptr;
    }
    GameObject* copy = Instantiate(tmpl);
    if (copy && parent) {
        Transform* t = copy->transform();
        t->SetParent(parent->transform(), false);
        t->SetLocalPosition(Vector3(0.0f, 0.0f, depth));
        t->SetLocalRotation(Quaternion::identity());
        t->SetLocalScale(Vector3::one());
        copy->SetLayer(parent->layer());
    }
    return copy;
}

void UIKit::SetGameStateGetter(GameStateGetter getter) {
    stateGetter() = std::move(getter);
}
int UIKit::gameState() {
    return stateGetter() ? stateGetter()() : -1;
}

void UIKit::SetClickSoundPlayer(ClickSoundPlayer player) {
    clickPlayer() = std::move(player);
}
void UIKit::PlayClickSound(const AudioClip* clip) {
    if (clip && clickPlayer()) clickPlayer()(clip);
}

bool UIKit::Click(const std::string& name, std::string* error) {
    UIBoxCollider* best = UIEventSystem::FrontMost(
        [&](const UIBoxCollider& box) { return matches(box.gameObject(), name); });
    Vector2 corners[4];
    if (!best || !best->ScreenCorners(corners)) {
        if (error) *error = "no active, enabled button named " + name;
        return false;
    }
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    UIEventSystem::DeliverClick(best->gameObject(), centre);
    return true;
}
