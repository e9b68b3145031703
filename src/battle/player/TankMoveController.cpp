/*
 * Turns the touch stick into directions for the motor and moves the camera after the tank. Awake
 * creates the stick and records the camera's offset from the tank, Start fixes the ground axes
 * from the camera's yaw, and FixedUpdate then combines both with the current stick position. The
 * motor is only written to here; it applies the directions in its own physics step. The cursor and
 * plane functions at the end stand apart from this path.
 */
#include "battle/player/TankMoveController.h"

#include "battle/player/Joystick.h"
#include "battle/player/MovementMotor.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenImage.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"

namespace {
void PlaceImage(GameObject* obj, Rect rect) {
    if (!obj) return;
    if (auto* image = obj->GetComponent<ScreenImage>()) image->pixelInset = rect;
}
}  // namespace

void TankMoveController::Awake() {
    if (motor) {
        motor->movementDirection = Vector3::zero();
        motor->facingDirection = Vector3::zero();
    }
    if (Camera* cam = Camera::main()) {
        viewCamera = cam;
        viewCameraTransform = cam->transform();
    }
    // Must come before the offset below, which reads the character's position; FixedUpdate also
    // uses character without a null check.
    if (!character) character = transform();
    if (viewCameraTransform) cameraToTank = viewCameraTransform->position() - character->position();
    if (joystickPrefabl) {
        if (GameObject* s = Instantiate(joystickPrefabl)) {
            s->SetName("Joystick Left");
            stickObject = s;
            stick = s->GetComponent<Joystick>();
        }
        if (joystickbgPrefabl) stickBgObject = Instantiate(joystickbgPrefabl);
        UIManager::Joystick = {stickObject, stickBgObject};
    }
}

void TankMoveController::Start() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Both sides are fractions of the width, so the images stay square on every screen. At 1000 x
    // 500 the stick is 125 wide from x 79 and the background 163 wide from x 60, so both are
    // centred at x 141.5.
    PlaceImage(stickObject.get(), Rect(0.079f * w, 0.177f * h, 0.125f * w, 0.125f * w));
    PlaceImage(stickBgObject.get(), Rect(0.06f * w, 0.145f * h, 0.163f * w, 0.163f * w));
    // Only the yaw is kept, so a camera that looks down still gives level axes. It is read once; a
    // later turn of the camera does not change the steering.
    const float yaw = viewCameraTransform ? viewCameraTransform->eulerAngles().y : 0.0f;
    viewYaw = Quaternion::Euler(0.0f, yaw, 0.0f);
    viewForward = viewYaw * Vector3::forward();
    viewRight = viewYaw * Vector3::right();
}

void TankMoveController::OnEnable() {
    if (Joystick* s = stick.get()) s->SetEnabled(true);
}

void TankMoveController::OnDisable() {
    if (Joystick* s = stick.get()) s->SetEnabled(false);
}

void TankMoveController::FixedUpdate() {
    const Vector2 input = stick ? stick->position : Vector2::zero();
    const Vector3 raw = viewRight * input.x + viewForward * input.y;
    if (motor) {
        motor->facingDirection = raw;
        // Shortens diagonals without raising small inputs: stick (1, 1) has length 1.41 and
        // becomes 1, while (0.3, 0) stays 0.3.
        motor->movementDirection = raw.sqrMagnitude() > 1.0f ? raw.normalized() : raw;
    }
    const Vector3 at = character->position();
    character->SetPosition({at.x, 0.5f, at.z});
    if (Transform* cam = viewCameraTransform.get()) {
        // The clamp applies to the tank's position before the offset and look-ahead are added.
        // With the tank at x 80 the camera follows x 77, and a full push along +x still moves the
        // target 2 further at the default cameraPreview.
        const Vector3 target = Vector3(MathUtil::Clamp(at.x, -77.0f, 77.0f), 0.5f,
                                       MathUtil::Clamp(at.z, -60.0f, 38.0f)) +
                               cameraToTank + raw * cameraPreview;
        // SmoothDamp keeps its speed in cameraFollowVelocity from step to step, so that field must
        // not be reset in between.
        cam->SetPosition(Vector3::SmoothDamp(cam->position(), target, cameraFollowVelocity,
                                             cameraSmoothing, Time::deltaTime()));
    }
}

// ---- operations that nothing in the game calls -------------------------------------------

void TankMoveController::HandleCursorAlignment(Vector3 point) {
    if (!cursorObject) return;
    cursorObject->SetPosition(point);
    const Vector3 facing = motor ? motor->facingDirection : Vector3::zero();
    Quaternion worldRotation = cursorObject->rotation();
    if (facing != Vector3::zero()) worldRotation = Quaternion::LookRotation(facing);
    Quaternion billboard = worldRotation;
    Camera* cam = viewCamera.get();
    Transform* camT = viewCameraTransform.get();
    if (cam && camT) {
        // The pointer is the first touch (a mouse acts as one); without one the cursor keeps
        // its world turn.
        if (Input::touchCount() > 0) {
            const Vector2 pointer = Input::GetTouch(0).position;
            const Vector3 origin = cam->WorldToScreenPoint(character->position() +
                                                           character->up() * cursorPlaneHeight);
            const Vector3 onScreen(pointer.x - origin.x, pointer.y - origin.y, 0.0f);
            billboard = camT->rotation() * Quaternion::LookRotation(onScreen, Vector3::back());
        }
    }
    cursorObject->SetRotation(Quaternion::Slerp(worldRotation, billboard, cursorFacingCamera));

    // A tenth of the distance along the camera's view: 20 units ahead gives 2. Scaling by it
    // offsets the shrinking by perspective; a cursorSmallerWithDistance of 1 replaces it with 1
    // and lets the cursor shrink.
    const float depth =
        camT ? 0.1f * Vector3::Dot(point - camT->position(), camT->forward()) : 1.0f;
    // A facing length of 0.5 or less gives 0.7, 2.25 gives 0.85, and 4 or more gives 1.
    const float byFacing =
        MathUtil::Lerp(0.7f, 1.0f, MathUtil::InverseLerp(0.5f, 4.0f, facing.magnitude()));
    const float s = MathUtil::Lerp(depth, 1.0f, cursorSmallerWithDistance) * byFacing;
    cursorObject->SetLocalScale({s, s, s});

    const float step = Time::deltaTime() * 0.5f;
    if (Input::GetKey(KeyCode::O)) cursorFacingCamera += step;
    if (Input::GetKey(KeyCode::P)) cursorFacingCamera -= step;
    cursorFacingCamera = MathUtil::Clamp01(cursorFacingCamera);
    if (Input::GetKey(KeyCode::K)) cursorSmallerWithDistance += step;
    if (Input::GetKey(KeyCode::L)) cursorSmallerWithDistance -= step;
    cursorSmallerWithDistance = MathUtil::Clamp01(cursorSmallerWithDistance);
}

Vector3 TankMoveController::PlaneRayIntersection(const Plane& plane, const Ray& ray) {
    const float along = Vector3::Dot(ray.direction, plane.normal);
    if (MathUtil::Abs(along) < 1e-6f) return ray.origin;
    // Solves Dot(normal, origin + t * direction) + distance = 0 for t. For the plane y = 2 (normal
    // up, distance -2) and a ray straight down from y = 10, t = -(10 - 2) / -1 = 8. The test above
    // keeps the divisor away from 0.
    const float distance = -(Vector3::Dot(ray.origin, plane.normal) + plane.distance) / along;
    return ray.GetPoint(distance);
}

Vector3 TankMoveController::ScreenPointToWorldPointOnPlane(Vector3 screenPoint, const Plane& plane,
                                                           const Camera* camera) {
    if (!camera) return Vector3::zero();
    return PlaneRayIntersection(plane, camera->ScreenPointToRay(screenPoint));
}
