/*
 * Measures, while a battle runs, how much of the fight the player could see, and hands the totals
 * to a state dump. LateUpdate compares each slot's firing counters with those it stored a frame
 * earlier, and tests a unit that fired against the screen edges and the HUD rectangles. The same
 * pass adds up time without a target and time with the tank off centre. Awake registers the
 * instance that Current returns and Fill reads, so Fill writes null when none is registered.
 * ScreenBox and ScreenBoxJson stand apart: they keep no state and work without an instance.
 */
#include "content/ViewWatch.h"

#include <algorithm>
#include <cmath>

#include "battle/NPCManager.h"
#include "battle/enemies/BulletFlower.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runner/Json.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIWidget.h"

namespace {
Ref<ViewWatch>& current() {
    static Ref<ViewWatch> watch;
    return watch;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
// 10 and 10 to 20 fail at 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// True when `t` is `top` or lies below an object of `top` named one of the pop-up panels.
bool InPopUp(const Transform* t, const Transform* top) {
    for (; t && t != top; t = t->parent()) {
        const std::string& name = t->gameObject()->name();
        if (name == "TipWavePanel" || name == "PromptPanel") return true;
    }
    return false;
}

// Rounds to the nearest multiple of `step`: 12.34 with step 0.1 becomes 123.4, then 123, then
// about 12.3.
float Round(float v, float step) {
    return std::round(v / step) * step;
}
}  // namespace

ViewWatch* ViewWatch::Current() {
    return current().get();
}

void ViewWatch::Awake() {
    current() = this;
}

void ViewWatch::OnDestroy() {
    // The comparison matters when another watch has awoken before this one is destroyed: the newer
    // registration must survive.
    if (current().get() == this) current().reset();
}

std::vector<Rect> ViewWatch::HudRects() {
    std::vector<Rect> rects;
    HudRects(rects);
    return rects;
}

void ViewWatch::HudRects(std::vector<Rect>& rects) {
    rects.clear();
    const UIManager* ui = UIManager::UIManagerScript.get();
    const GameObject* hud = ui ? ui->gameScene.get() : nullptr;
    // With no HUD the list stays empty, so Seen then tests the screen edges alone.
    if (!hud) return;
    const Transform* top = hud->transform();
    for (const UIWidget* w : UIWidget::Live()) {
        if (!w->isVisible()) continue;
        const Transform* t = w->transform();
        bool under = false;
        // Live() is not limited to the battle HUD, so the climb through the parents picks out the
        // widgets at or below `top`.
        for (const Transform* p = t; p; p = p->parent())
            if (p == top) under = true;
        if (!under || InPopUp(t, top)) continue;
        const Rect r = w->screenRect();
        if (r.width > 0.0f && r.height > 0.0f) rects.push_back(r);
    }
}

bool ViewWatch::Seen(const NPC& unit, const std::vector<Rect>& hud) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Transform* t = unit.transform();
    const BoxCollider* box = unit.GetComponent<BoxCollider>();
    // Without a collider all eight corners fall on the unit's own position, and the body becomes a
    // single point.
    const Vector3 c = box ? box->center() : Vector3::zero();
    const Vector3 h = box ? box->size() * 0.5f : Vector3::zero();
    const float w = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    float x0 = w, y0 = sh, x1 = 0.0f, y1 = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of `i` choose the sign on each axis, so 0 to 7 visits all corners; i
        // = 5 gives +x, -y, +z.
        const Vector3 corner(c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y),
                             c.z + ((i & 4) ? h.z : -h.z));
        const Vector3 s = cam->WorldToScreenPoint(t->TransformPoint(corner));
        // One corner behind the camera or off the screen settles the answer. Past this test the
        // corners lie within the screen, so the starting extremes above are always replaced.
        if (s.z <= 0.0f || s.x < 0.0f || s.x > w || s.y < 0.0f || s.y > sh) return false;
        x0 = std::min(x0, s.x);
        x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y);
        y1 = std::max(y1, s.y);
    }
    const Rect body(x0, y0, x1 - x0, y1 - y0);
    for (const Rect& r : hud)
        if (Overlap(body, r)) return false;
    return true;
}

void ViewWatch::LateUpdate() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    const float dt = Time::deltaTime();
    // The HUD's rectangles are gathered only in a frame in which some unit fired.
    bool hudKnown = false;

    bool fighterOnScreen = false;
    for (size_t i = 0; i < NPCManager::SceneNpc.size(); ++i) {
        const NPC* unit = NPCManager::SceneNpc[i].get();
        SlotLook& look = last_[i];
        if (!unit) {
            // Forgetting the unit makes the slot's next occupant count as new, even if it has the
            // same address.
            look.unit = nullptr;
            continue;
        }
        fighterOnScreen = fighterOnScreen || (unit->inScreen && unit->npcDis <= kFightingRange);
        const BulletFlower* turret = unit->bulletFlower;
        const Counts counts{turret ? turret->volleysFired() : 0, unit->shotsFired()};
        const bool known = look.unit == unit;
        const Counts before = look.counts;
        look.unit = unit;
        look.counts = counts;
        // A unit met for the first time in its slot only sets the baseline. What it fired before
        // that is not counted, as there is nothing to compare with.
        if (!known) continue;
        const int newVolleys = counts.volleys - before.volleys;
        // The baseline above moves on during flight too, so those shots are not added after
        // landing: 4 to 6 in the air and 7 on the ground counts one.
        const int newShots =
            unit->bossState == NPC::BossState::Fly ? 0 : counts.shots - before.shots;
        if (newVolleys <= 0 && newShots <= 0) continue;
        if (!hudKnown) {
            HudRects(hud_);
            hudKnown = true;
        }
        const bool seen = Seen(*unit, hud_);
        // One difference can be negative while the other is positive, since a unit without a
        // turret reads as 0 volleys; the clamp keeps the totals from falling.
        volleys += std::max(newVolleys, 0);
        bossShots += std::max(newShots, 0);
        if (!seen) {
            unseenVolleys += std::max(newVolleys, 0);
            unseenBossShots += std::max(newShots, 0);
        }
    }

    if (fighterOnScreen && !PlayerManager::playerTarget) {
        untargeted += dt;
        // Updated while the stretch still runs, so the longest time needs no correction in Fill,
        // unlike the number of long stretches, which grows when a stretch ends.
        if (untargeted > longestUntargeted) longestUntargeted = untargeted;
    } else {
        if (untargeted > kLongUntargeted) ++longUntargeted;
        untargeted = 0.0f;
    }

    const Camera* cam = Camera::main();
    if (const Transform* tank = PlayerManager::playerTransform.get();
        cam && tank && tank->gameObject()->activeInHierarchy()) {
        const Vector3 s = cam->WorldToViewportPoint(tank->position());
        // Viewport coordinates run from 0 to 1 across the screen, so 0.25 to 0.75 is its middle
        // half; a tank behind the camera counts as outside.
        if (s.z <= 0.0f || s.x < 0.25f || s.x > 0.75f || s.y < 0.25f || s.y > 0.75f)
            tankOutsideMiddle += dt;
    }
}

bool ViewWatch::ScreenBox(const GameObject& object, Rect& box) {
    const Camera* cam = Camera::main();
    if (!cam || !object.activeInHierarchy()) return false;
    std::vector<MeshRenderer*> parts;
    object.GetComponentsInChildren<MeshRenderer>(parts, false);
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool any = false;
    for (const MeshRenderer* part : parts) {
        const Material* paint = part->sharedMaterial().get();
        if (!part->enabled() || !part->mesh() || !paint) continue;
        const int layer = part->gameObject()->layer();
        if (layer != object.layer() || !(cam->cullingMask & (1u << layer))) continue;
        if (paint->shader() == "Additive" || paint->shader() == "Transparent") continue;
        const Matrix4x4 place = part->localToWorldMatrix();
        for (const Vector3& v : part->mesh()->vertices()) {
            const Vector3 s = cam->WorldToScreenPoint(place.MultiplyPoint3x4(v));
            // A point behind the camera has no usable screen position, so the whole measurement is
            // given up and `box` keeps its old value.
            if (s.z <= 0.0f) return false;
            // The first vertex sets both extremes; starting from the zeros would stretch the box
            // to the screen's corner.
            if (!any) {
                x0 = x1 = s.x;
                y0 = y1 = s.y;
                any = true;
            }
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
    }
    if (any) box = Rect(x0, y0, x1 - x0, y1 - y0);
    return any;
}

Json ViewWatch::ScreenBoxJson(const GameObject* object) {
    Rect box;
    if (!object || !ScreenBox(*object, box)) return nullptr;
    // The whole pixels the box touches.
    const int x0 = static_cast<int>(std::floor(box.x));
    const int y0 = static_cast<int>(std::floor(box.y));
    Json j = Json::Object();
    j["x"] = x0;
    j["y"] = y0;
    // The far edge is rounded up before subtracting, not the width: x 10.8 and width 5.4 end at
    // 16.2, giving 17 - 10 = 7 pixels, where rounding the width alone would give 6.
    j["w"] = static_cast<int>(std::ceil(box.x + box.width)) - x0;
    j["h"] = static_cast<int>(std::ceil(box.y + box.height)) - y0;
    return j;
}

void ViewWatch::Fill(Json& dump) {
    const ViewWatch* w = Current();
    if (!w) {
        dump["view"] = nullptr;
        return;
    }
    Json v = Json::Object();
    v["volleys"] = w->volleys;
    v["unseenVolleys"] = w->unseenVolleys;
    v["bossShots"] = w->bossShots;
    v["unseenBossShots"] = w->unseenBossShots;
    v["longestUntargeted"] = Round(w->longestUntargeted, 0.1f);
    // A stretch still going on counts once it is long.
    v["longUntargeted"] = w->longUntargeted + (w->untargeted > kLongUntargeted ? 1 : 0);
    v["tankOutsideMiddle"] = Round(w->tankOutsideMiddle, 0.1f);
    dump["view"] = v;
}
