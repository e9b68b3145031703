/*
 * Plays position, scale and alpha tweens and checks the values they apply, their direction, their
 * enabled flag and the message sent at an end. Slide builds a half-second move that reports to the
 * recorder on the screen. The tests then let time pass with RunFor, for longer than the duration
 * to reach an end or for less to stop midway. A tween that reaches an end switches itself off, and
 * Toggle or a Play call sets it going again.
 */
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {
class UITweenerTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        screen = MakeScreen("Result", -26.0f);
        receiver = screen->AddComponent<UIRecorder>(std::vector<std::string>{"AnimateFinished"});
    }
    // The tween comes enabled and starts by itself, so its fields are set here before any frame
    // runs. The caller decides whether it follows real time or the scaled game time.
    TweenPosition* Slide(bool realTime) {
        TweenPosition* t =
            GameObject::Create("Panel", screen->transform())->AddComponent<TweenPosition>();
        t->from = Vector3(0.0f, -400.0f, 0.0f);
        t->to = Vector3(0.0f, 0.0f, 0.0f);
        t->duration = 0.5f;
        t->ignoreTimeScale = realTime;
        t->eventReceiver = screen;
        t->callWhenFinished = "AnimateFinished";
        return t;
    }
    GameObject* screen = nullptr;
    UIRecorder* receiver = nullptr;
};

// The result screen freezes time and still animates: a real-time tween ends, a game-time one does
// not.
TEST_F(UITweenerTest, OnlyARealTimeTweenFinishesAtTimeScaleZero) {
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime);
        receiver->log.clear();
        // The scale has to be 0 before the first frame of the tween, or the game-time one would
        // move a little.
        Time::SetTimeScale(0.0f);
        TweenPosition* t = Slide(realTime);
        RunFor(1.0);
        EXPECT_EQ(receiver->log.size(), realTime ? 1u : 0u);
        // The frozen tween has still applied its start: the panel stands at y -400, not at the 0
        // it was created with.
        EXPECT_EQ(t->transform()->localPosition(), realTime ? t->to : t->from);
        EXPECT_EQ(t->enabled(), !realTime);
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(UITweenerTest, FinishingSendsTheNamedMethodOnceWithTheTweensObject) {
    TweenPosition* t = Slide(false);
    RunFor(0.25);
    // Half the duration gives half the way: -400 + 0.5 * 400 = -200. The tolerance of 10 units
    // allows for frames that do not end exactly at 0.25 s.
    EXPECT_NEAR(t->transform()->localPosition().y, -200.0f, 10.0f);
    EXPECT_TRUE(receiver->log.empty());
    RunFor(1.0);
    // The run goes on well past the end, so a message repeated on later frames would show up here.
    EXPECT_EQ(receiver->log, std::vector<std::string>{"AnimateFinished:Panel"});
    EXPECT_FALSE(t->enabled());
}

TEST_F(UITweenerTest, ToggleOpensThenClosesAndReportsBothEnds) {
    TweenPosition* t = Slide(true);
    RunFor(0.6);
    ASSERT_EQ(receiver->log.size(), 1u);
    t->Toggle();
    EXPECT_EQ(t->direction(), -1);
    RunFor(0.6);
    EXPECT_EQ(receiver->log.size(), 2u);
    EXPECT_EQ(t->transform()->localPosition(), t->from);
    EXPECT_FLOAT_EQ(t->tweenFactor(), 0.0f);
}

TEST_F(UITweenerTest, ToggleHalfwayTurnsBackFromWhereItStands) {
    TweenPosition* t = Slide(false);
    RunFor(0.25);
    t->Toggle();
    // The tween turns at a factor of about 0.5, and 0.1 s of the 0.5 s duration takes it down to
    // about 0.3. The 0.15 s then left fits into the 0.3 s run below.
    RunFor(0.1);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_LT(t->tweenFactor(), 0.5f);
    RunFor(0.3);
    EXPECT_EQ(receiver->log.size(), 1u);
    EXPECT_EQ(t->transform()->localPosition(), t->from);
}

TEST_F(UITweenerTest, ResetAndPlayForwardStartOverFromTheBeginning) {
    TweenScale* t = GameObject::Create("Gain", screen->transform())->AddComponent<TweenScale>();
    t->from = Vector3::zero();
    t->to = Vector3(2.0f, 2.0f, 1.0f);
    t->duration = 0.2f;
    RunFor(0.5);
    EXPECT_EQ(t->transform()->localScale(), t->to);
    // No frame runs between this call and the check, so the reset itself must write the start
    // value.
    t->ResetToBeginning();
    EXPECT_EQ(t->transform()->localScale(), Vector3::zero()) << "the start is applied at once";
    // The tween had switched itself off at its end, so PlayForward also has to enable it.
    t->PlayForward();
    EXPECT_TRUE(t->enabled());
    RunFor(0.1);
    EXPECT_NEAR(t->transform()->localScale().x, 1.0f, 0.1f);
    // The tween is still running forward at about half size here, and it turns round without a
    // reset.
    t->PlayReverse();
    RunFor(0.5);
    EXPECT_EQ(t->transform()->localScale(), Vector3::zero());
}

TEST_F(UITweenerTest, AlphaGoesToThePanelElseToTheWidget) {
    for (bool withPanel : {true, false}) {
        SCOPED_TRACE(withPanel);
        GameObject* go = GameObject::Create("Fade", screen->transform());
        UIPanel* panel = withPanel ? go->AddComponent<UIPanel>() : nullptr;
        UISprite* sprite = go->AddComponent<UISprite>();
        TweenAlpha* t = go->AddComponent<TweenAlpha>();
        t->from = 1.0f;
        t->to = 0.0f;
        t->duration = 0.1f;
        RunFor(0.2);
        if (withPanel) {
            // With a panel on the object, the sprite keeps its own alpha of 1 and fades only
            // through the product in finalColor: 1 * 0 = 0.
            EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
            EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
        } else {
            EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
        }
        EXPECT_FLOAT_EQ(sprite->finalColor().a, 0.0f);
    }
}

TEST_F(UITweenerTest, ADisabledTweenWaitsToBePlayed) {
    TweenPosition* t = Slide(false);
    // Switched off before its first frame, the tween never starts by itself; PlayForward below
    // enables it.
    t->SetEnabled(false);
    RunFor(1.0);
    EXPECT_TRUE(receiver->log.empty());
    t->PlayForward();
    RunFor(1.0);
    EXPECT_EQ(receiver->log.size(), 1u);
}
}  // namespace
