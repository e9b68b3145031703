#pragma once
#include "platform/core/Quaternion.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class Camera;
class Joystick;
class MovementMotor;
class Template;

// The player tank's steering. At the tank's creation it makes the touch stick ("Joystick
// Left") and its background; every physics step, in every game state, it turns the stick's
// output into a ground direction relative to the camera's yaw for the drive, keeps the tank
// at its height and lets the main camera follow the tank (clamped to the field, with a
// look-ahead along the stick).
class TankMoveController : public SteppedBehaviour {
  public:
    // A plane for the cursor operations: the points p with Dot(normal, p) + distance = 0.
    struct Plane {
        Vector3 normal = Vector3::up();
        float distance = 0.0f;
    };

    // ---- set on the template ---------------------------------------------------------------
    MovementMotor* motor = nullptr;
    Transform* character = nullptr;               // the moved tank; the own transform when empty
    const Template* joystickPrefabl = nullptr;    // the touch stick
    const Template* joystickbgPrefabl = nullptr;  // the stick's background image
    float cameraSmoothing = 0.01f;                // smoothing time of the camera follow, seconds
    float cameraPreview = 2.0f;                   // look-ahead per unit of raw stick direction
    // Settings of the cursor operation that nothing calls.
    const Template* cursorPrefab = nullptr;
    Transform* cursorObject = nullptr;
    float cursorPlaneHeight = 0.0f;
    float cursorFacingCamera = 0.0f;
    float cursorSmallerWithDistance = 0.0f;
    float cursorSmallerWhenClose = 1.0f;

    // ---- working state ---------------------------------------------------------------------
    Ref<Camera> viewCamera;
    Ref<Transform> viewCameraTransform;
    Ref<Joystick> stick;
    Ref<GameObject> stickObject;
    Ref<GameObject> stickBgObject;
    Vector3 cameraToTank;  // camera position minus tank position at creation
    Vector3 cameraFollowVelocity;
    Quaternion viewYaw;
    Vector3 viewForward;  // the ground direction that screen-up points to
    Vector3 viewRight;    // and screen-right

    // ---- operations that nothing in the game calls ------------------------------------------
    // Moves the cursor object to `point`, turns it toward the facing direction blended toward
    // the camera by cursorFacingCamera, and scales it by the facing length and the point's
    // depth; keys O/P and K/L tune cursorFacingCamera and cursorSmallerWithDistance.
    void HandleCursorAlignment(Vector3 point);
    // Where the camera's ray through a screen point meets the plane.
    static Vector3 ScreenPointToWorldPointOnPlane(Vector3 screenPoint, const Plane& plane,
                                                  const Camera* camera);
    // The ray's point where it meets the plane (the origin when it runs parallel to it).
    static Vector3 PlaneRayIntersection(const Plane& plane, const Ray& ray);

  protected:
    // The tank's creation: clears the motor, finds the camera, makes the stick and its
    // background.
    void Awake() override;
    // First activation: places the stick's images for the screen and takes the camera's yaw.
    void Start() override;
    // Each physics step, in every state: the drive's directions, the tank's height, the camera.
    void FixedUpdate() override;
    // The stick is switched on and off with the steering.
    void OnEnable() override;
    void OnDisable() override;
};
