#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ray.h"
#include "platform/core/Rect.h"
#include "platform/render/Matrix4x4.h"
#include "platform/runtime/SteppedBehaviour.h"

// A view into the scene, looking along its object's forward (+z). Perspective cameras use a
// vertical field of view; orthographic ones a half-height `orthographicSize`. Screen points
// are pixels from the lower-left corner of the screen, with z the distance in front of the
// camera along its forward axis.
class Camera : public Behaviour {
  public:
    bool orthographic = false;
    float fieldOfView = 60.0f;      // degrees, vertical
    float orthographicSize = 5.0f;  // half the view height, in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};   // the part of the screen it draws to, 0 to 1
    float depth = 0.0f;                  // cameras draw in rising depth
    uint32_t cullingMask = 0xFFFFFFFFu;  // layers it sees
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    bool clearColor = true;  // clears to the background colour before drawing

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // The ray through a screen point (z ignored), starting on the near plane.
    Ray ScreenPointToRay(Vector3 screen) const;

    // For a drawer: world to the camera's local frame (x right, y up, z forward, in world
    // units; scale ignored), and that frame to clip space (see Matrix4x4::Perspective). A point's
    // screen pixel is rect's corner + (ndc.x × 0.5 + 0.5) × pixelWidth, likewise for y.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;
};
