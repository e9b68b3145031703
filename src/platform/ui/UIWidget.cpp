/*
 * Computes a widget's rectangle, colour and visibility, and sorts the visible widgets for drawing.
 * Corners go from the local rectangle through the transform to world space, then through the UI
 * camera to pixels. The enable and disable hooks keep the shared list that DrawList filters and
 * sorts.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace {
// Shared by all widgets and only counted up, so no two hold the same number and the draw order has
// no ties.
uint64_t nextSequence = 1;

// Where the pivot sits within the rectangle, 0 to 1 from the left and from the bottom.
Vector2 pivotOffset(UIWidget::Pivot p) {
    switch (p) {
        case UIWidget::Pivot::TopLeft:
            return {0.0f, 1.0f};
        case UIWidget::Pivot::Top:
            return {0.5f, 1.0f};
        case UIWidget::Pivot::TopRight:
            return {1.0f, 1.0f};
        case UIWidget::Pivot::Left:
            return {0.0f, 0.5f};
        case UIWidget::Pivot::Center:
            return {0.5f, 0.5f};
        case UIWidget::Pivot::Right:
            return {1.0f, 0.5f};
        case UIWidget::Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case UIWidget::Pivot::Bottom:
            return {0.5f, 0.0f};
        case UIWidget::Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}
}  // namespace

Rect UIWidget::localRect() const {
    const Vector2 size = localSize();
    const Vector2 p = pivotOffset(pivot);
    // The pivot lies at the local origin: a 100 by 40 widget with a TopLeft pivot spans x 0 to 100
    // and y -40 to 0.
    return Rect(-p.x * size.x, -p.y * size.y, size.x, size.y);
}

void UIWidget::WorldCorners(Vector3 out[4]) const {
    const Rect r = localRect();
    const Transform* t = transform();
    // For a positive size the corners run clockwise in local space from the lower left.
    out[0] = t->TransformPoint(Vector3(r.xMin(), r.yMin(), 0.0f));
    out[1] = t->TransformPoint(Vector3(r.xMin(), r.yMax(), 0.0f));
    out[2] = t->TransformPoint(Vector3(r.xMax(), r.yMax(), 0.0f));
    out[3] = t->TransformPoint(Vector3(r.xMax(), r.yMin(), 0.0f));
}

bool UIWidget::ScreenCorners(Vector2 out[4]) const {
    Vector3 world[4];
    WorldCorners(world);
    for (int i = 0; i < 4; ++i)
        if (!UIRoot::WorldToScreen(world[i], &out[i])) return false;
    return true;
}

Rect UIWidget::screenRect() const {
    Vector2 c[4];
    if (!ScreenCorners(c)) return {};
    // The result is the upright box around the corners, so a turned widget gets a larger one: a
    // 100 pixel square at 45 degrees gives about 141 by 141.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool UIWidget::isVisible() const {
    return isActiveAndEnabled() && !UIPanel::HiddenAt(transform());
}

Color UIWidget::finalColor() const {
    Color c = color;
    c.a *= UIPanel::AlphaAt(transform());
    return c;
}

UIWidget::DrawKey UIWidget::drawKey() const {
    return KeyFor(transform(), depth, sequence_);
}

UIWidget::DrawKey UIWidget::KeyFor(const Transform* t, int depth, uint64_t sequence) {
    const Transform* screen = UIRoot::ScreenOf(t);
    return {UIRoot::ScreenZ(screen), screen->GetSiblingIndex(), depth, sequence};
}

bool UIWidget::DrawsBefore(const DrawKey& a, const DrawKey& b) {
    // Back to front, so the larger z comes first, whatever the widget depths. The z and sibling
    // rules mirror UIRoot::InFront and must change together with it.
    if (a.screenZ != b.screenZ) return a.screenZ > b.screenZ;
    if (a.screenIndex != b.screenIndex) return a.screenIndex < b.screenIndex;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sequence < b.sequence;
}

const std::vector<UIWidget*>& UIWidget::Live() {
    return live().Items();
}

std::vector<UIWidget*> UIWidget::DrawList() {
    std::vector<std::pair<DrawKey, UIWidget*>> keyed;
    // Each key is built once here, as it takes a walk up the parents that the sort would otherwise
    // repeat for each comparison.
    for (UIWidget* w : live().Items())
        if (w->isVisible()) keyed.emplace_back(w->drawKey(), w);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return DrawsBefore(a.first, b.first); });
    std::vector<UIWidget*> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed) out.push_back(k.second);
    return out;
}

void UIWidget::EngineEnabled() {
    // A widget enabled again gets a new number and so draws over its equals in screen and depth.
    sequence_ = nextSequence++;
    live().Add(this);
}

void UIWidget::EngineDisabled(bool) {
    live().Remove(this);
}

SlotList<UIWidget>& UIWidget::live() {
    // The list reaches livePlace_ by reference, so that field is the list's to write.
    static SlotList<UIWidget> list([](UIWidget* item) -> size_t& { return item->livePlace_; });
    return list;
}
