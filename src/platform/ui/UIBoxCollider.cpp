/*
 * Works out where a touch box lies on the screen and whether a pointer position falls inside it.
 * The box goes from local units through the transform and the UI camera to four screen corners,
 * which are then tested as a quad, so turned and mirrored boxes work. The list of enabled boxes,
 * their depth and their sequence number are what a caller needs to choose among overlapping ones.
 */
#include "platform/ui/UIBoxCollider.h"

#include <algorithm>
#include <climits>

#include "platform/core/GameObject.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace {
// Starts at 1, so a sequence of 0 marks a box that was never enabled.
uint64_t nextSequence = 1;

// Positive when b lies to the left of the line from o to a, with y up, and 0 when it is on it: o
// (0,0), a (4,0), b (0,3) gives 12.
float cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

bool UIBoxCollider::LocalBox(Rect* out) const {
    if (size.x != 0.0f && size.y != 0.0f) {
        *out = Rect(center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y);
        return true;
    }
    const UIWidget* w = GetComponent<UIWidget>();
    if (!w) return false;
    *out = w->localRect();
    // The rectangle is written even when the result is false, so callers must go by the result.
    return out->width != 0.0f && out->height != 0.0f;
}

bool UIBoxCollider::ScreenCorners(Vector2 out[4]) const {
    Rect r;
    if (!LocalBox(&r)) return false;
    const Transform* t = transform();
    const Vector3 world[4] = {t->TransformPoint(Vector3(r.xMin(), r.yMin(), center.z)),
                              t->TransformPoint(Vector3(r.xMin(), r.yMax(), center.z)),
                              t->TransformPoint(Vector3(r.xMax(), r.yMax(), center.z)),
                              t->TransformPoint(Vector3(r.xMax(), r.yMin(), center.z))};
    for (int i = 0; i < 4; ++i)
        if (!UIRoot::WorldToScreen(world[i], &out[i])) return false;
    return true;
}

bool UIBoxCollider::ContainsScreenPoint(Vector2 p) const {
    Vector2 c[4];
    if (!ScreenCorners(c)) return false;
    // Inside a convex quad when the point is on the same side of all four edges (either
    // winding, so mirrored boxes work too); a box squashed to no area contains nothing.
    bool anyPositive = false, anyNegative = false, anyArea = false;
    for (int i = 0; i < 4; ++i) {
        const float side = cross(c[i], c[(i + 1) % 4], p);
        if (side > 0.0f) anyPositive = true;
        if (side < 0.0f) anyNegative = true;
        // Without this a box with all corners in one spot gives 0 for each edge and would seem to
        // contain every point.
        if (cross(c[i], c[(i + 1) % 4], c[(i + 2) % 4]) != 0.0f) anyArea = true;
    }
    // A point exactly on an edge sets neither flag for that edge, so the border counts as inside.
    return anyArea && !(anyPositive && anyNegative);
}

bool UIBoxCollider::pickable() const {
    return isActiveAndEnabled() && !UIPanel::HiddenAt(transform()) && !UIModal::Blocks(transform());
}

int UIBoxCollider::pickDepth() const {
    // The widget on the object itself decides even when it is not visible; visibility matters only
    // for those below.
    if (const UIWidget* own = GetComponent<UIWidget>()) return own->depth;
    std::vector<UIWidget*> below;
    gameObject()->GetComponentsInChildren<UIWidget>(below);
    int best = INT_MIN;
    for (const UIWidget* w : below)
        if (w->isVisible()) best = std::max(best, w->depth);
    // INT_MIN stands for "none found", so a highest depth of -5 is returned as -5 and not raised
    // to 0.
    return best == INT_MIN ? 0 : best;
}

const std::vector<UIBoxCollider*>& UIBoxCollider::Live() {
    return live().Items();
}

void UIBoxCollider::EngineEnabled() {
    // A fresh number at each enabling: a box switched off and on again comes after those enabled
    // in the meantime.
    sequence_ = nextSequence++;
    live().Add(this);
}

void UIBoxCollider::EngineDisabled(bool) {
    live().Remove(this);
}

SlotList<UIBoxCollider>& UIBoxCollider::live() {
    static SlotList<UIBoxCollider> list(
        [](UIBoxCollider* item) -> size_t& { return item->livePlace_; });
    return list;
}
