/*
 * Builds the UI camera and the parent of the screens, and converts between pixels, world points
 * and screen order. Enabled roots register in a shared list; the static queries about the camera
 * and the screens go through Instance and fall back or report failure without a root. The cover
 * source feeds Covered, which feeds FreePixels, which FreeArea turns into world space.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UIKit.h"

namespace {
std::vector<UIRoot*>& roots() {
    static std::vector<UIRoot*> list;
    return list;
}
UIRoot::CoverSource& coverSource() {
    static UIRoot::CoverSource source;
    return source;
}
}  // namespace

UIRoot* UIRoot::Create(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(UIKit::kLayer);
    GameObject* camObject = GameObject::Create("Camera", go->transform());
    // At 1000 units back, with clip planes at 0.1 and 3000, the camera takes in local z from
    // -999.9 to 2000.
    camObject->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -1000.0f));
    Camera* cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = kHeight * 0.5f;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 3000.0f;
    cam->depth = 10.0f;
    cam->clearColor = false;
    cam->cullingMask = 1u << UIKit::kLayer;
    GameObject* parent = GameObject::Create("UIParent", go->transform());
    // Outside a scene build the hooks can run inside AddComponent, before the two references below
    // are set, so they must not rely on them.
    UIRoot* root = go->AddComponent<UIRoot>();
    root->uiCamera = cam;
    root->uiParent = parent->transform();
    return root;
}

UIRoot* UIRoot::Instance() {
    return roots().empty() ? nullptr : roots().front();
}

void UIRoot::Awake() {
    UIKit::Init();
}

void UIRoot::EngineEnabled() {
    SteppedBehaviour::EngineEnabled();
    // Added at the back: a root that is disabled and enabled again queues behind the others, so
    // Instance may then return a different one.
    roots().push_back(this);
}

void UIRoot::EngineDisabled(bool deactivating) {
    SteppedBehaviour::EngineDisabled(deactivating);
    roots().erase(std::remove(roots().begin(), roots().end(), this), roots().end());
}

float UIRoot::PixelsPerUnit() {
    const UIRoot* root = Instance();
    const Camera* cam = root ? root->uiCamera.get() : nullptr;
    // A camera 1080 pixels high gives 1080 / 720 = 1.5; without a camera the whole screen's height
    // is used.
    const float h = cam ? cam->pixelHeight() : static_cast<float>(Screen::height());
    return h / kHeight;
}

bool UIRoot::WorldToScreen(Vector3 world, Vector2* pixel) {
    const UIRoot* root = Instance();
    const Camera* cam = root ? root->uiCamera.get() : nullptr;
    if (!cam) return false;
    const Vector3 s = cam->WorldToScreenPoint(world);
    *pixel = Vector2(s.x, s.y);
    return true;
}

bool UIRoot::ScreenToWorld(Vector2 pixel, Vector3* world) {
    const UIRoot* root = Instance();
    const Camera* cam = root ? root->uiCamera.get() : nullptr;
    if (!cam) return false;
    // The distance from the camera to the root's plane along the camera's forward axis.
    const Transform* camT = cam->transform();
    // For a root as Create builds it, this is 0 - (-1000) = 1000.
    const float distance =
        Vector3::Dot(root->transform()->position() - camT->position(), camT->forward());
    *world = cam->ScreenToWorldPoint(Vector3(pixel.x, pixel.y, distance));
    return true;
}

const Transform* UIRoot::ScreenOf(const Transform* t) {
    const UIRoot* root = Instance();
    const Transform* parent = root ? root->uiParent.get() : nullptr;
    // `t` must not be null, as the loop reads its parent at once. Without a UI parent the second
    // test never stops the walk, so the topmost ancestor comes out.
    const Transform* cur = t;
    while (cur->parent() && cur->parent() != parent) cur = cur->parent();
    return cur;
}

float UIRoot::ScreenZ(const Transform* screen) {
    const UIRoot* root = Instance();
    const Transform* parent = root ? root->uiParent.get() : nullptr;
    if (parent && screen->parent() == parent) return screen->localPosition().z;
    return screen->position().z;
}

bool UIRoot::InFront(const Transform* a, const Transform* b) {
    const float za = ScreenZ(a);
    const float zb = ScreenZ(b);
    // A screen at z -10 is in front of one at z 0. No screen is in front of itself, which the sort
    // in Screens needs from its comparison.
    if (za != zb) return za < zb;
    return a->GetSiblingIndex() > b->GetSiblingIndex();
}

std::vector<GameObject*> UIRoot::Screens() {
    std::vector<GameObject*> out;
    const UIRoot* root = Instance();
    const Transform* parent = root ? root->uiParent.get() : nullptr;
    if (!parent) return out;
    // A copy, so that sorting leaves the sibling order alone, which InFront reads during the sort.
    std::vector<Transform*> screens = parent->children();
    std::stable_sort(screens.begin(), screens.end(),
                     [](const Transform* a, const Transform* b) { return InFront(a, b); });
    for (const Transform* t : screens) out.push_back(t->gameObject());
    return out;
}

void UIRoot::SetCoverSource(CoverSource source) {
    coverSource() = std::move(source);
}

UIRoot::Cover UIRoot::Covered() {
    Cover c;
    if (coverSource()) c = coverSource()();
    const float h = static_cast<float>(Screen::height());
    c.bottom = std::clamp(c.bottom, 0.0f, h);
    // The top strip gets only what the bottom one leaves, so the two never overlap: at height
    // 1000, a bottom of 700 and a top of 500 become 700 and 300.
    c.top = std::clamp(c.top, 0.0f, h - c.bottom);
    return c;
}

Rect UIRoot::FreePixels() {
    const Cover c = Covered();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return Rect(0.0f, c.bottom, w, h - c.bottom - c.top);
}

bool UIRoot::FreeArea(Rect* area) {
    const UIRoot* root = Instance();
    const Camera* cam = root ? root->uiCamera.get() : nullptr;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (!cam || w <= 0.0f || h <= 0.0f) return false;
    const Rect px = FreePixels();
    // Every anchor asks in every frame: the last answer holds while the camera (its placement
    // and its view), the screen and the free pixels are what they were.
    struct Asked {
        const Camera* camera = nullptr;
        uint64_t pose = 0;
        bool orthographic = false;
        float size = 0.0f, fieldOfView = 0.0f, w = 0.0f, h = 0.0f;
        Rect rect, free, area;
    };
    // One entry serves all callers. Anything more that comes to affect the view must join the
    // fields, the comparison and the store below, or a stale area is returned.
    static Asked last;
    const uint64_t pose = cam->transform()->poseStamp();
    if (last.camera == cam && last.pose == pose && last.orthographic == cam->orthographic &&
        last.size == cam->orthographicSize && last.fieldOfView == cam->fieldOfView && last.w == w &&
        last.h == h && last.rect.Exactly(cam->rect) && last.free.Exactly(px)) {
        *area = last.area;
        return true;
    }
    // Pixels become viewport fractions. On a 1280 by 720 screen with 72 pixels covered at the
    // bottom, the lower edge is 72 / 720 = 0.1, which is y -288 for a camera centred on 0.
    const Vector3 lo = cam->ViewportToWorldPoint(Vector3(px.xMin() / w, px.yMin() / h, 0.0f));
    const Vector3 hi = cam->ViewportToWorldPoint(Vector3(px.xMax() / w, px.yMax() / h, 0.0f));
    *area = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    // Filled by position, so the order must match the fields of Asked; two swapped floats would
    // still compile.
    last = {cam, pose, cam->orthographic, cam->orthographicSize, cam->fieldOfView, w, h, cam->rect,
            px,  *area};
    return true;
}
