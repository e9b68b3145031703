/*
 * Checks a muzzle flash that takes a random size and a random turn in each frame while its
 * renderer is on and the game is running. The fixture sets the class-wide state to run and hangs
 * the flash on an object with a known tilt, so a changed angle can be told from a kept one. Tank
 * type 1 turns the flash toward the main camera instead, which the last test checks.
 */
#include <string>
#include <vector>

#include "battle/effects/MuzzleFlashAnimate.h"
#include "flow/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {
using GS = UIManager::GameState;

class MuzzleFlashAnimateTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UIManager::gameState = GS::run;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The game state is class-wide, so it is put back for the tests that follow.
        UIManager::gameState = GS::Init;
    }
    // A flash tilted (10, 20, 30) at unit scale, its renderer on.
    static MuzzleFlashAnimate* MakeFlash(const std::string& axis, int tankType = 0) {
        GameObject* go = GameObject::Create("Flash");
        // Three different angles, so that mixing up two axes would show.
        go->transform()->SetLocalEulerAngles({10, 20, 30});
        auto* r = go->AddComponent<MeshRenderer>();
        auto* m = go->AddComponent<MuzzleFlashAnimate>();
        m->fireRender = r;
        m->rotationAxis = axis;
        m->tankType = tankType;
        return m;
    }
    static Vector3 Angles(MuzzleFlashAnimate* m) { return m->transform()->localEulerAngles(); }
};

TEST_F(MuzzleFlashAnimateTest, EachFrameANewSizeAndATurnAboutTheChosenAxis) {
    struct Case {
        const char* axis;
        bool xFixed, zFixed;  // which Euler angles keep their value
    };
    // The axis names don't map one to one to turns: "y" leaves all three angles as they were.
    for (const Case& c :
         std::vector<Case>{{"z", true, false}, {"x", false, true}, {"y", true, true}}) {
        // Clears the world between the axes.
        Engine::Instance().Reset();
        UIManager::gameState = GS::run;
        MuzzleFlashAnimate* m = MakeFlash(c.axis);
        std::vector<float> sizes;
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            const Vector3 s = m->transform()->localScale();
            // Compared exactly: one number is used for all three axes of the scale.
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.x, s.z);
            EXPECT_GE(s.x, 0.5f);
            EXPECT_LE(s.x, 1.5f);
            sizes.push_back(s.x);
            const Vector3 e = Angles(m);
            EXPECT_NEAR(e.y, 20.0f, 1e-2f) << c.axis;
            // For a free angle the expected value is the angle itself clamped to 0 to 90, which
            // makes this a range check: 45 is compared with 45 and passes, 120 is compared with 90
            // and fails.
            EXPECT_NEAR(e.x, c.xFixed ? 10.0f : MathUtil::Clamp(e.x, 0.0f, 90.0f), 1e-2f) << c.axis;
            EXPECT_NEAR(e.z, c.zFixed ? 30.0f : MathUtil::Clamp(e.z, 0.0f, 90.0f), 1e-2f) << c.axis;
        }
        EXPECT_NE(sizes.front(), sizes.back());
    }
}

TEST_F(MuzzleFlashAnimateTest, OffOrOutsideRunTheFlashKeepsItsLastLook) {
    MuzzleFlashAnimate* m = MakeFlash("z");
    Frames(2);
    const Vector3 size = m->transform()->localScale();
    const Vector3 angles = Angles(m);
    m->fireRender->SetEnabled(false);
    Frames(5);
    EXPECT_EQ(m->transform()->localScale(), size);
    EXPECT_EQ(Angles(m), angles);
    // The renderer is switched on again, so that now the pause alone holds the flash still.
    m->fireRender->SetEnabled(true);
    UIManager::gameState = GS::Pause;
    Frames(5);
    EXPECT_EQ(m->transform()->localScale(), size);
}

TEST_F(MuzzleFlashAnimateTest, TankTypeOneFacesTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 30, -22});
    // With the axis "none" no random turn is mixed into the facing.
    MuzzleFlashAnimate* m = MakeFlash("none", 1);
    m->transform()->SetPosition({5, 1, 4});
    Frames(1);
    const Vector3 toCamera =
        (cam->transform()->position() - m->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Angle(m->transform()->forward(), toCamera), 0.0f, 0.1f);
}
}  // namespace
