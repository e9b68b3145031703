/*
 * Lists the enabled images and computes where each lies on the screen, afresh on every call, so a
 * moved object or resized screen takes effect at once.
 */
#include "platform/render/ScreenImage.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/runtime/Screen.h"

namespace {
std::vector<ScreenImage*>& images() {
    static std::vector<ScreenImage*> list;
    return list;
}
}  // namespace

const std::vector<ScreenImage*>& ScreenImage::all() {
    return images();
}

void ScreenImage::EngineEnabled() {
    images().push_back(this);
}

void ScreenImage::EngineDisabled(bool) {
    auto& list = images();
    // Keeps the order of the rest, which decides drawing among equal depths.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Rect ScreenImage::screenRect() const {
    const Vector3 p = transform()->position();
    // On a screen 800 wide, x = 0.5 with an inset of -50 starts at 350.
    return {pixelInset.x + p.x * static_cast<float>(Screen::width()),
            pixelInset.y + p.y * static_cast<float>(Screen::height()), pixelInset.width,
            pixelInset.height};
}

bool ScreenImage::HitTest(Vector2 screenPoint) const {
    return screenRect().Contains(screenPoint);
}
