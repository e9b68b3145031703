/*
 * Runs rigid bodies through the physics world in frames of 0.02 s, one physics step each, and
 * compares position and velocity with values worked out by hand. Scenes are built from a ball with
 * a body and, where needed, a box wall. Most set gravity to zero, so that only the velocities and
 * forces given by the test move the ball.
 */
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "support/EngineFixture.h"

namespace {
class BodyTest : public EngineTest {
  protected:
    // The body starts dynamic and under gravity; tests that want otherwise change it on the
    // returned body.
    static Rigidbody* Ball(Vector3 at, float radius = 0.5f) {
        GameObject* go = GameObject::Create("ball");
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return rb;
    }
    static GameObject* Wall(Vector3 at, Vector3 size) {
        GameObject* go = GameObject::Create("wall");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // One physics step per frame.
    static void Steps(int n) { Frames(n, 0.02); }
};

TEST_F(BodyTest, VelocityGravityForcesAndSpin) {
    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetVelocity({3, 0, 0});
    Steps(50);  // one second
    EXPECT_NEAR(rb->transform()->position().x, 3.0f, 1e-3f);

    rb->SetVelocity({});
    rb->SetUseGravity(true);
    Steps(1);
    // One step of gravity from rest: 9.81 * 0.02 = 0.1962 downward.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-5f);

    rb->SetUseGravity(false);
    rb->SetVelocity({});
    rb->SetMass(2);
    struct Case {
        ForceMode mode;
        float expected;  // velocity gained from 10 along x in one step
    };
    // With mass 2 the gains are 0.1, 0.2, 5 and 10: Force and Impulse are divided by the mass,
    // Force and Acceleration are scaled by the step time.
    const Case cases[] = {{ForceMode::Force, 10 / 2.0f * 0.02f},
                          {ForceMode::Acceleration, 10 * 0.02f},
                          {ForceMode::Impulse, 10 / 2.0f},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        rb->SetVelocity({});
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);  // forces last one step only
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5f) << static_cast<int>(c.mode);
    }

    rb->SetVelocity({});
    rb->SetAngularVelocity({0, MathUtil::PI / 2, 0});  // a quarter turn per second about y
    Steps(50);
    EXPECT_NEAR(rb->transform()->eulerAngles().y, 90.0f, 0.1f);
}

// Velocity and a force are both given, yet the position must stay exactly at the origin, hence the
// comparison without a tolerance.
TEST_F(BodyTest, KinematicBodyIgnoresVelocityAndForces) {
    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetIsKinematic(true);
    rb->SetVelocity({5, 0, 0});
    rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_EQ(rb->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(BodyTest, SolidWallStopsADynamicBodyAtAnySpeed) {
    Physics::SetGravity({});
    // Speeds up to and past the fastest the game drives, against a thin and a thick wall.
    const float speeds[] = {5, 20, 40, 80, 200};
    const float thicknesses[] = {0.1f, 2.0f};
    for (float thickness : thicknesses) {
        for (float speed : speeds) {
            // Every pairing of speed and thickness starts from a reset engine, and gravity is
            // switched off again after the reset.
            Engine::Instance().Reset();
            Physics::SetGravity({});
            Rigidbody* rb = Ball({0, 0.5f, 0});
            // The centre is shifted by half the thickness so that the near face stays at x = 10. A
            // ball of radius 0.5 must then stop at 9.5 for both walls. At speed 200 it would move
            // 4 per step, forty times the thin wall.
            Wall({10 + thickness / 2, 0.5f, 0}, {thickness, 4, 20});
            rb->SetVelocity({speed, 0, 0});
            float furthest = 0;
            // 150 steps are 3 s; the slowest ball needs 1.9 s to cover the 9.5 to the wall.
            for (int i = 0; i < 150; ++i) {
                Steps(1);
                // The maximum is kept, not the last position, so a ball that passes into the wall
                // and is pushed back out still fails.
                furthest = std::max(furthest, rb->transform()->position().x);
            }
            EXPECT_LE(furthest, 9.5f + 1e-3f) << speed << " " << thickness;
            EXPECT_GT(furthest, 9.4f) << speed << " " << thickness;
            EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f) << speed << " " << thickness;
        }
    }
}

TEST_F(BodyTest, SlidesAlongAWallAndKeepsDriving) {
    Physics::SetGravity({});
    Rigidbody* rb = Ball({8, 0.5f, 0});
    Wall({10.5f, 0.5f, 0}, {1, 4, 100});
    rb->SetVelocity({40, 0, 10});
    Steps(50);
    const Vector3 p = rb->transform()->position();
    EXPECT_LE(p.x, 9.5f + 1e-3f);
    // Unhindered, 10 per second for one second gives z = 10; the bound leaves some slack.
    EXPECT_GT(p.z, 9.0f);  // the sideways part of the move goes on
    EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-3f);
}

TEST_F(BodyTest, DriveByAccelerationTowardAWantedVelocity) {
    // The tank's drive: each physics step add (wanted - velocity) * 50 as an acceleration.
    struct Drive : SteppedBehaviour {
        Rigidbody* rb = nullptr;
        Vector3 wanted;
        void FixedUpdate() override {
            Vector3 change = wanted - rb->velocity();
            change.y = 0;
            // 50 is one over the step time, so the whole difference is made up in one step: from
            // rest to 12 it asks for 600, and 600 * 0.02 = 12.
            rb->AddForce(change * 50.0f, ForceMode::Acceleration);
            rb->SetAngularVelocity({});
        }
    };
    Physics::SetGravity({});
    Rigidbody* rb = Ball({0, 0.5f, 0});
    auto* drive = rb->gameObject()->AddComponent<Drive>();
    // Must be set before the first step, since FixedUpdate uses rb without a null check.
    drive->rb = rb;
    drive->wanted = {0, 0, 12};
    Steps(10);
    EXPECT_NEAR(rb->velocity().z, 12.0f, 1e-3f);
    drive->wanted = {};
    Steps(3);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 1e-3f);
}

TEST_F(BodyTest, KinematicSolidPushesADynamicBodyAside) {
    Physics::SetGravity({});
    Rigidbody* tank = Ball({0, 0, 0});
    GameObject* mover = Wall({3, 0, 0}, {1, 1, 1});
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(1);
    mover->transform()->SetPosition({0.8f, 0, 0});  // moved into the tank by its transform
    Steps(2);
    // The mover's near face is at 0.8 - 0.5 = 0.3, so a ball of radius 0.5 clears it at x = -0.2
    // or less, with 0.01 allowed.
    EXPECT_LE(tank->transform()->position().x, 0.8f - 0.5f - 0.5f + 0.01f);
}
}  // namespace
