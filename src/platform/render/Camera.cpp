/*
 * Converts points between world, viewport and screen, and builds rays and matrices from the
 * camera's transform, lens fields and rect. The viewport conversions work in the camera's own
 * frame, and the screen ones add the rect's corner and size in pixels on top of them. z passes
 * through as the distance along the camera's forward axis. Enabling and disabling keep the shared
 * list that main() and allCameras() read.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Screen.h"

namespace {
std::vector<Camera*>& cameras() {
    // Created on first use, so it does not depend on the order in which static objects of
    // different source files are set up.
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::EngineEnabled() {
    cameras().push_back(this);
}
void Camera::EngineDisabled(bool) {
    cameras().erase(std::remove(cameras().begin(), cameras().end(), this), cameras().end());
}

Camera* Camera::main() {
    // Searched anew on each call, so a changed tag takes effect at once.
    for (Camera* c : cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return cameras();
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width()) * rect.width;
}
float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height()) * rect.height;
}
float Camera::aspect() const {
    const float h = pixelHeight();
    // A view without height reports a square aspect instead of dividing by zero.
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    // Taking off the position and then undoing the rotation gives the point in the camera's frame.
    // The object's scale plays no part.
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    if (orthographic) {
        // With orthographicSize 5, a local y of -5 maps to 0, 0 to 0.5 and 5 to 1.
        return {local.x / (orthographicSize * aspect()) * 0.5f + 0.5f,
                local.y / orthographicSize * 0.5f + 0.5f, local.z};
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * MathUtil::Deg2Rad);
    // Points behind the camera project mirrored, as any perspective mapping does; callers
    // test z to tell.
    const float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    return {local.x / (z * tanHalf * aspect()) * 0.5f + 0.5f, local.y / (z * tanHalf) * 0.5f + 0.5f,
            local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float nx = vp.x * 2.0f - 1.0f;
    const float ny = vp.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * MathUtil::Deg2Rad);
        // The view widens with distance: at 60 degrees tanHalf is about 0.577, so the top edge
        // (vp.y 1) at vp.z 10 lies about 5.77 above the axis. A vp.z of 0 gives the camera's
        // position for any x and y.
        local = {nx * vp.z * tanHalf * aspect(), ny * vp.z * tanHalf, vp.z};
    }
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 vp = WorldToViewportPoint(world);
    // On a screen 800 wide with rect.x 0.5 and rect.width 0.5, a viewport x of 0.5 gives 400 + 0.5
    // × 400 = 600.
    return {rect.x * static_cast<float>(Screen::width()) + vp.x * pixelWidth(),
            rect.y * static_cast<float>(Screen::height()) + vp.y * pixelHeight(), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const float w = pixelWidth();
    const float h = pixelHeight();
    // A view without width or height divides by 1 instead of 0.
    const Vector3 vp((s.x - rect.x * static_cast<float>(Screen::width())) / (w > 0 ? w : 1.0f),
                     (s.y - rect.y * static_cast<float>(Screen::height())) / (h > 0 ? h : 1.0f),
                     s.z);
    return ViewportToWorldPoint(vp);
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    if (orthographic) {
        // Orthographic rays are parallel: the screen point moves the origin, and the direction
        // stays the camera's forward.
        const Vector3 origin = ScreenToWorldPoint(Vector3(s.x, s.y, nearClipPlane));
        return Ray(origin, transform()->forward());
    }
    // The direction comes from the camera's own frame, not from two nearby world points, so
    // it stays exact for a camera far from the world's origin.
    const float w = pixelWidth();
    const float h = pixelHeight();
    // Maps the view to -1 to 1 across: in a view 800 wide starting at 0, pixel 600 gives 0.75 × 2
    // - 1 = 0.5.
    const float nx =
        ((s.x - rect.x * static_cast<float>(Screen::width())) / (w > 0 ? w : 1.0f)) * 2.0f - 1.0f;
    const float ny =
        ((s.y - rect.y * static_cast<float>(Screen::height())) / (h > 0 ? h : 1.0f)) * 2.0f - 1.0f;
    const float tanHalf = std::tan(fieldOfView * 0.5f * MathUtil::Deg2Rad);
    // The offset from the axis at one unit in front of the camera, so its length is above 1 away
    // from the centre of the view.
    const Vector3 local(nx * tanHalf * aspect(), ny * tanHalf, 1.0f);
    const Vector3 origin = ScreenToWorldPoint(Vector3(s.x, s.y, nearClipPlane));
    return Ray(origin, transform()->rotation() * local);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one())
        .inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return orthographic
               ? Matrix4x4::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
               : Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}
