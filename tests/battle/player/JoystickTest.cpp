#include <vector>

#include "battle/player/Joystick.h"
#include "flow/UIManager.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenImage.h"
#include "platform/runtime/Screen.h"
#include "support/EngineFixture.h"

namespace {
using GS = UIManager::GameState;

// A stick whose knob rests at pixels (100, 100) to (200, 200): centre (150, 150), and the
// knob's corner may travel from 50 to 150 on each axis, so a finger at 150 + 50 a reads a.
class JoystickTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        UIManager::gameState = GS::run;
        Joystick::allJoysticks.clear();
        Joystick::joysticksListed = false;
    }
    void TearDown() override {
        EngineTest::TearDown();
        UIManager::gameState = GS::Init;
        Joystick::allJoysticks.clear();
        Joystick::joysticksListed = false;
    }

    static Joystick* MakeStick(bool touchPad = false, Vector2 deadZone = {}, bool normalize = false,
                               Rect image = Rect(100, 100, 100, 100), const char* texture = "knob",
                               Vector3 at = Vector3::zero()) {
        World& world = World::Instance();
        world.BeginBuild();
        GameObject* go = GameObject::Create("Stick");
        go->transform()->SetPosition(at);
        auto* img = go->AddComponent<ScreenImage>();
        img->pixelInset = image;
        img->texture = texture;
        auto* stick = go->AddComponent<Joystick>();
        stick->touchPad = touchPad;
        stick->deadZone = deadZone;
        stick->normalize = normalize;
        world.EndBuild();
        world.FinishBuild(go);
        Frames(1);  // its activation step
        return stick;
    }
    static Rect Knob(Joystick* s) { return s->stickTexture->pixelInset; }
    static void Down(int f, Vector2 p) {
        Input::QueueTouchDown(f, p);
        Frames(1);
    }
    static void Move(int f, Vector2 p) {
        Input::QueueTouchMove(f, p);
        Frames(1);
    }
    static void Up(int f, Vector2 p) {
        Input::QueueTouchUp(f, p);
        Frames(1);
    }
};

TEST_F(JoystickTest, WithoutTouchesTheKnobRestsAndTheOutputIsZero) {
    Joystick* s = MakeStick();
    s->stickTexture->pixelInset = Rect(120, 90, 100, 100);  // anywhere: the reset puts it back
    s->position = Vector2(0.5f, 0.5f);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_EQ(s->position, Vector2(0, 0));
        EXPECT_EQ(Knob(s).x, 100.0f);
        EXPECT_EQ(Knob(s).y, 100.0f);
    }
}

TEST_F(JoystickTest, AFingerDraggedFarPinsTheKnobAtTheEdge) {
    Joystick* s = MakeStick();
    Down(0, {150, 150});
    EXPECT_EQ(s->trackedFingerId, 0);
    Move(0, {175, 150});
    EXPECT_FLOAT_EQ(s->position.x, 0.5f);
    Move(0, {900, -400});  // far off the knob: still followed, pinned at the range's corner
    EXPECT_EQ(s->position, Vector2(1, -1));
    EXPECT_EQ(Knob(s).x, 150.0f);
    EXPECT_EQ(Knob(s).y, 50.0f);
    Up(0, {900, -400});
    EXPECT_EQ(s->position, Vector2(0, 0));
    EXPECT_EQ(s->trackedFingerId, -1);
    EXPECT_EQ(Knob(s).x, 100.0f);
}

TEST_F(JoystickTest, AFingerThatSlidesOntoTheKnobIsCaughtThere) {
    Joystick* s = MakeStick();
    Down(3, {600, 400});
    EXPECT_EQ(s->trackedFingerId, -1);
    EXPECT_EQ(s->position, Vector2(0, 0));
    Move(3, {160, 150});
    EXPECT_EQ(s->trackedFingerId, 3);
    EXPECT_FLOAT_EQ(s->position.x, 0.2f);
    // The newest finger on the knob wins.
    Down(4, {150, 130});
    EXPECT_EQ(s->trackedFingerId, 4);
    EXPECT_FLOAT_EQ(s->position.y, -0.4f);
}

TEST_F(JoystickTest, TwoTapsWithinTheWindowCountTwoAndTheCountLapses) {
    Joystick* s = MakeStick();
    Down(0, {150, 150});
    EXPECT_EQ(s->tapCount, 1);
    Up(0, {150, 150});
    Down(0, {150, 150});
    EXPECT_EQ(s->tapCount, 2);
    Up(0, {150, 150});
    RunFor(0.3);
    EXPECT_EQ(s->tapCount, 0);
}

TEST_F(JoystickTest, DeadZoneAndNormalising) {
    struct Case {
        float axis;  // the raw output the finger makes
        bool normalize;
        float reads;
    };
    const std::vector<Case> cases = {{0.1f, true, 0.0f},   {0.6f, true, 0.5f},
                                     {-1.0f, true, -1.0f}, {0.6f, false, 0.6f},
                                     {-0.1f, false, 0.0f}, {0.2f, true, 0.0f}};
    for (const Case& c : cases) {
        Engine::Instance().Reset();
        Joystick::joysticksListed = false;
        Joystick* s = MakeStick(false, {0.2f, 0.2f}, c.normalize);
        Down(0, {150 + 50 * c.axis, 150 + 50 * c.axis});
        EXPECT_NEAR(s->position.x, c.reads, 1e-5f) << c.axis << " normalize " << c.normalize;
        EXPECT_NEAR(s->position.y, c.reads, 1e-5f) << c.axis << " normalize " << c.normalize;
    }
}

TEST_F(JoystickTest, OutsideRunTheOutputIsFrozen) {
    Joystick* s = MakeStick();
    Down(0, {150, 150});
    Move(0, {300, 150});
    ASSERT_EQ(s->position.x, 1.0f);
    for (GS frozen : {GS::Pause, GS::GameOver}) {
        UIManager::gameState = frozen;
        Up(0, {300, 150});
        Frames(5);
        EXPECT_EQ(s->position.x, 1.0f) << UIManager::StateName(frozen);
        Down(0, {300, 150});
    }
    UIManager::gameState = GS::run;
    Up(0, {300, 150});
    EXPECT_EQ(s->position.x, 0.0f);
}

TEST_F(JoystickTest, TouchPadReadsTheTravelFromWhereTheFingerWentDown) {
    // Without a texture the zone stays as set: 400 x 300 pixels from the corner.
    Joystick* s = MakeStick(true, {}, false, Rect(0, 0, 10, 10), "");
    s->touchZone = Rect(0, 0, 400, 300);
    Down(1, {100, 100});
    EXPECT_EQ(s->position, Vector2(0, 0));
    Move(1, {250, 40});
    EXPECT_FLOAT_EQ(s->position.x, 0.75f);
    EXPECT_FLOAT_EQ(s->position.y, -0.4f);
    Move(1, {900, 900});  // outside the zone: still followed, clamped
    EXPECT_EQ(s->position, Vector2(1, 1));
    Down(2, {500, 500});  // outside the zone: not caught
    EXPECT_EQ(s->trackedFingerId, 1);
}

TEST_F(JoystickTest, AStickWithATexturedImageTakesItsRestingRectangleAsTouchZone) {
    Joystick* s = MakeStick(true, {}, false, Rect(20, 30, 200, 100), "pad");
    EXPECT_EQ(s->touchZone.x, 20.0f);
    EXPECT_EQ(s->touchZone.width, 200.0f);
    EXPECT_EQ(s->touchZone.height, 100.0f);
}
// The object's position, in screen fractions, moves the image's rectangle to where the knob
// rests; from then on the rectangle alone places it.
TEST_F(JoystickTest, TheRestingRectangleIsTheImageMovedByTheObjectsPosition) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    Joystick* s = MakeStick(false, {}, false, Rect(100, 100, 100, 100), "knob", {0.25f, 0.5f, 0});
    const Vector2 rest(100 + 0.25f * w, 100 + 0.5f * h);
    EXPECT_EQ(s->transform()->position(), Vector3::zero());
    EXPECT_EQ(s->restRect.x, rest.x);
    EXPECT_EQ(s->restRect.y, rest.y);
    Frames(1);  // no touch: the knob rests there
    EXPECT_EQ(Knob(s).x, rest.x);
    EXPECT_EQ(Knob(s).y, rest.y);
    // The range is centred on it: a finger on the centre reads 0, half a knob up reads 1.
    const Vector2 centre = rest + Vector2(50, 50);
    Down(0, centre);
    EXPECT_EQ(s->trackedFingerId, 0);
    EXPECT_EQ(s->position, Vector2(0, 0));
    Move(0, centre + Vector2(0, 50));
    EXPECT_EQ(s->position, Vector2(0, 1));
}

// A finger that slides from one stick onto another belongs to the second: the first lets go.
TEST_F(JoystickTest, AnotherStickTakingTheFingerResetsTheFirst) {
    Joystick* left = MakeStick();
    Joystick* right = MakeStick(false, {}, false, Rect(400, 100, 100, 100));
    Down(0, {150, 150});
    Move(0, {175, 150});
    ASSERT_EQ(left->trackedFingerId, 0);
    ASSERT_FLOAT_EQ(left->position.x, 0.5f);
    Move(0, {450, 175});
    EXPECT_EQ(right->trackedFingerId, 0);
    EXPECT_FLOAT_EQ(right->position.y, 0.5f);
    EXPECT_EQ(left->trackedFingerId, -1);
    EXPECT_EQ(left->position, Vector2(0, 0));
    EXPECT_EQ(Knob(left).x, 100.0f);
    Move(0, {240, 150});  // within the first stick's range, off its knob: it follows no finger
    EXPECT_EQ(left->position, Vector2(0, 0));
    EXPECT_EQ(right->trackedFingerId, 0);
}
}  // namespace
