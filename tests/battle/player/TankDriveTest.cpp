/*
 * Drives the player tank by writing stick outputs straight into the joystick, lets frames run, and
 * reads the result from the rigid body, the motor, the hull and the camera. Born has to run before
 * a test touches the tank or the stick. Game state and prop values are static members of
 * UIManager, so tests set them directly, mostly after Born. Pausing the game serves as a tool
 * here: the drive adds no force then, while the camera still follows.
 */
#include <cmath>
#include <vector>

#include "battle/player/MovementMotor.h"
#include "battle/player/TankMoveController.h"
#include "battle/player/TankMovementMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/BattleFixture.h"

namespace {
using GS = UIManager::GameState;

// The tank on the battlefield, its stick held at a chosen output: the stick's own frame step is
// switched off so the test sets what the steering reads.
class TankDriveTest : public BattleTest {
  protected:
    bool withWaveDirector() const override { return false; }

    // Returns void because the gtest ASSERT macros leave the enclosing function with a plain
    // return. The frames come first, since the tank does not exist until some have run.
    void Born() {
        Frames(2);
        ASSERT_NE(Tank(), nullptr);
        ASSERT_NE(Stick(), nullptr);
        Stick()->SetEnabled(false);
    }
    static void Hold(Vector2 output) { Stick()->position = output; }
    static Rigidbody* Body() { return Tank()->GetComponent<Rigidbody>(); }
    static MovementMotor* Motor() { return Tank()->GetComponent<TankMovementMotor>(); }
    static TankMoveController* Steering() { return Tank()->GetComponent<TankMoveController>(); }
    static Transform* Hull() { return TankWeapons()->armors; }
    static Vector3 CameraAt() { return Camera::main()->transform()->position(); }
    // Clears the velocity as well, because a paused drive does not brake and leftover speed would
    // carry the tank off the chosen point.
    static void Place(Vector3 at) {
        Tank()->transform()->SetPosition(at);
        Body()->SetVelocity(Vector3::zero());
    }
};

TEST_F(TankDriveTest, TheCameraKeepsItsOffsetFromTheSpawnPoint) {
    Born();
    EXPECT_EQ(Steering()->cameraToTank, Vector3(0, 113, -135));
    // The view axes lie flat on the ground although the camera looks down, so a stick output
    // mapped through them has no vertical part.
    EXPECT_EQ(Steering()->viewForward, Vector3(0, 0, 1));
    EXPECT_EQ(Steering()->viewRight, Vector3(1, 0, 0));
}

TEST_F(TankDriveTest, AtRestTheDriveBrakesKeepsTheHeadingAndStopsTheSpin) {
    Born();
    Hull()->SetRotation(Quaternion::Euler(0, 40, 0));
    Body()->SetVelocity({8, 0, -3});
    Body()->SetAngularVelocity({0, 2, 0});
    Hold({0, 0});
    RunFor(0.1);
    EXPECT_LT(Body()->velocity().magnitude(), 1e-3f);
    EXPECT_EQ(Body()->angularVelocity(), Vector3::zero());
    // A centred stick gives no heading to turn to, so the hull stays at 40 degrees instead of
    // swinging back to 0.
    EXPECT_NEAR(Hull()->eulerAngles().y, 40.0f, 1e-3f);
}

TEST_F(TankDriveTest, FullDiagonalMovesAtUnitLengthButFacesAndLooksAheadAtRootTwo) {
    Born();
    UIManager::gameState = GS::Pause;  // the drive stands still, so the camera settles
    Hold({1, 1});
    RunFor(0.5);
    EXPECT_NEAR(Motor()->movementDirection.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Motor()->facingDirection.magnitude(), std::sqrt(2.0f), 1e-5f);
    // Taking away the tank's position and the resting offset leaves the look-ahead alone. It is 2
    // units per unit of facing, so (1, 1) gives 2 on each axis; the unit-length movement direction
    // would give about 1.41.
    const Vector3 lookAhead =
        CameraAt() - Tank()->transform()->position() - Steering()->cameraToTank;
    EXPECT_NEAR(lookAhead.x, 2.0f, 1e-3f);
    EXPECT_NEAR(lookAhead.z, 2.0f, 1e-3f);
}

TEST_F(TankDriveTest, WithTheCameraTurnedNinetyDegreesStickUpDrivesAlongX) {
    // Turned before Born, so the yaw is already in place when the tank appears. At 90 degrees the
    // camera's forward is +x, which is where stick up must lead.
    Camera::main()->transform()->SetEulerAngles({55, 90, 0});
    Born();
    Hold({0, 1});
    RunFor(0.3);
    const Vector3 v = Body()->velocity();
    EXPECT_NEAR(v.x, 12.0f, 0.05f);  // the move speed of upgrade level 0
    EXPECT_NEAR(v.z, 0.0f, 0.05f);
    EXPECT_GT(Tank()->transform()->position().x, 1.0f);
}

TEST_F(TankDriveTest, TheCameraFollowIsClampedToTheField) {
    struct Case {
        Vector3 tank;
        float cameraX, cameraZ;  // the clamped point the camera keeps its offset from
    };
    // (The field's east edge stands at x 99, so "far right" is x 96 here.)
    const std::vector<Case> cases = {{{96, 0.5f, 0}, 77, 0},
                                     {{-90, 0.5f, -66}, -77, -60},
                                     {{10, 0.5f, 50}, 10, 38},
                                     {{30, 0.5f, -20}, 30, -20}};
    Born();
    UIManager::gameState = GS::Pause;
    // A centred stick makes the look-ahead zero, so the camera minus its offset is exactly the
    // clamped point.
    Hold({0, 0});
    for (const Case& c : cases) {
        Place(c.tank);
        RunFor(0.5);
        const Vector3 cam = CameraAt() - Steering()->cameraToTank;
        EXPECT_NEAR(cam.x, c.cameraX, 1e-3f) << c.tank.x << ", " << c.tank.z;
        EXPECT_NEAR(cam.z, c.cameraZ, 1e-3f) << c.tank.x << ", " << c.tank.z;
        EXPECT_NEAR(Tank()->transform()->position().x, c.tank.x, 1e-3f);  // the tank may pass
    }
}

TEST_F(TankDriveTest, OutsideRunNoForceButTheSpinStopsAndTheHeightIsPinned) {
    Born();
    UIManager::gameState = GS::Pause;
    Hold({0, 1});
    Tank()->transform()->SetPosition({0, 3, 0});
    Body()->SetVelocity({2, 0, 0});
    Body()->SetAngularVelocity({0, 3, 0});
    RunFor(0.2);
    // The old speed survives unchanged, so outside run the drive does not brake either.
    EXPECT_NEAR(Body()->velocity().x, 2.0f, 1e-4f);  // nothing pushed it toward the stick
    EXPECT_NEAR(Body()->velocity().z, 0.0f, 1e-4f);
    EXPECT_EQ(Body()->angularVelocity(), Vector3::zero());
    EXPECT_NEAR(Tank()->transform()->position().y, 0.5f, 1e-4f);
}

TEST_F(TankDriveTest, TheSpeedPropScalesTheWantedSpeedByItsRatio) {
    struct Case {
        float speedProp;
        float speed;
    };
    // The packaged "Speed" offer has the ratio 1.5.
    for (const Case& c : std::vector<Case>{{0.0f, 12.0f}, {0.5f, 18.0f}}) {
        LoadBattle();
        Born();
        // The value only has to be above zero for the ratio to apply: 12 x 1.5 = 18. It is not
        // itself the factor.
        UIManager::speedProp = c.speedProp;
        Hold({0, 1});
        RunFor(0.2);
        EXPECT_NEAR(Body()->velocity().z, c.speed, 0.05f) << c.speedProp;
        UIManager::speedProp = 0.0f;
    }
}

TEST_F(TankDriveTest, TheHullTurnsTowardTheHeading) {
    Born();
    Hold({1, 0});
    // The physics steps are counted from fixed time, because a run of whole frames need not hold
    // exactly ten. With ten, 0.94^10 leaves about 0.539 of the turn, so the hull stands near 41.5
    // degrees.
    const float before = Time::fixedTime();
    RunFor(0.2);  // each physics step turns 3 x 0.02 of what remains
    const float steps = std::round((Time::fixedTime() - before) / 0.02f);
    EXPECT_NEAR(Hull()->eulerAngles().y, 90.0f * (1.0f - std::pow(0.94f, steps)), 0.01f);
    RunFor(2.0);
    EXPECT_NEAR(Hull()->eulerAngles().y, 90.0f, 0.5f);
    EXPECT_TRUE(NPCManager::stopSentRay);
    Hold({0, 0});
    RunFor(0.1);
    EXPECT_FALSE(NPCManager::stopSentRay);
}

TEST_F(TankDriveTest, AngleAroundAxisAndThePlaneIntersection) {
    struct Angle {
        Vector3 a, b, axis;
        float degrees;
    };
    const std::vector<Angle> angles = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 90.0f},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, -90.0f},
        {{0, 5, 1}, {1, -3, 1}, {0, 1, 0}, 45.0f},  // heights are projected away
    };
    for (const Angle& c : angles)
        EXPECT_NEAR(TankMovementMotor::AngleAroundAxis(c.a, c.b, c.axis), c.degrees, 1e-3f);

    TankMoveController::Plane ground;  // y = 0
    // The ray drops 10 units to reach the plane and moves 10 along z meanwhile, so z is 3 + 10 =
    // 13 and x stays 2.
    const Vector3 hit =
        TankMoveController::PlaneRayIntersection(ground, Ray(Vector3(2, 10, 3), Vector3(0, -1, 1)));
    EXPECT_EQ(hit, Vector3(2, 0, 13));
    Born();
    const Camera* cam = Camera::main();
    const Vector3 onScreen = cam->WorldToScreenPoint(Vector3(4, 0, 6));
    // The battle camera stands far off, so the way back holds to float rounding only.
    const Vector3 back = TankMoveController::ScreenPointToWorldPointOnPlane(onScreen, ground, cam);
    EXPECT_NEAR(back.x, 4.0f, 1e-4f);
    EXPECT_EQ(back.y, 0.0f);
    EXPECT_NEAR(back.z, 6.0f, 1e-4f);
}
}  // namespace
