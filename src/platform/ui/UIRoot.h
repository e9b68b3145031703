#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class Camera;

// The root of the UI: an orthographic UI camera and the UI parent under which screens live.
//
// UI units are virtual pixels of a screen 720 units high (the width follows the aspect). The
// root keeps unit scale, so below it world units are UI units; the UI camera looks along +z
// with a half-height of 360, centred on the root, so its ScreenToWorldPoint gives UI units
// and (0, 0) is the middle of the screen. The camera is not tagged "MainCamera".
//
// Screens are the objects directly under the UI parent. A screen's local z orders it: a
// smaller z is nearer the camera and is drawn in front (and takes pointer events first);
// within a screen, widgets draw by depth. One UI root is expected; the kit uses the first one
// enabled.
class UIRoot : public SteppedBehaviour {
  public:
    static constexpr float kHeight = 720.0f;

    Ref<Camera> uiCamera;
    Ref<Transform> uiParent;

    // Builds a root object on the UI layer with a child "Camera" (the UI camera, at local
    // z -1000) and a child "UIParent". Inside a scene build the hooks wait for the build.
    static UIRoot* Create(const std::string& name = "UI Root");
    // The UI root in use, or none.
    static UIRoot* Instance();

    // Screen pixels (lower-left origin) per UI unit.
    static float PixelsPerUnit();
    // A world point to screen pixels through the UI camera, and back (onto the plane z of the
    // root). False when there is no UI root with a camera.
    static bool WorldToScreen(Vector3 world, Vector2* pixel);
    static bool ScreenToWorld(Vector2 pixel, Vector3* world);

    // The screen holding `t`: its ancestor (or itself) directly under the UI parent; for an
    // object outside the UI parent, its topmost ancestor.
    static const Transform* ScreenOf(const Transform* t);
    // The z that orders a screen: its local z under the UI parent, else its world z.
    static float ScreenZ(const Transform* screen);
    // True when screen `a` is in front of screen `b`: a smaller z, or at equal z the later
    // sibling.
    static bool InFront(const Transform* a, const Transform* b);
    // Every object directly under the UI parent, front to back.
    static std::vector<GameObject*> Screens();

    // Strips along the bottom and the top of the screen that something drawn over the whole
    // UI covers (an advertising banner), in pixels. Screens keep their content out of them:
    // UIScaleToFit fits a screen into the rest and UIAnchor holds its sides there. What draws
    // over the UI sets the source; without one nothing is covered.
    struct Cover {
        float bottom = 0.0f;
        float top = 0.0f;
    };
    using CoverSource = std::function<Cover()>;
    static void SetCoverSource(CoverSource source);
    // The strips covered now, each within 0 and the screen's height.
    static Cover Covered();
    // The part of the screen that nothing covers, in pixels from the lower-left corner.
    static Rect FreePixels();
    // The same part in world space on the root's plane: its lower-left corner and its size in
    // UI units. False when there is no UI root with a camera.
    static bool FreeArea(Rect* area);

  protected:
    void Awake() override;
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;
};
