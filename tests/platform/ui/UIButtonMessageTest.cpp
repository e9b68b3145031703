/*
 * Checks when a UIButtonMessage sends its message and which objects receive it. Two paths lead to
 * a send: pointer events, chosen by the trigger, and the back key, for buttons armed with escape
 * and a game state. Recorders on the receiving objects log each message with the button's name,
 * and the tests compare those logs. A back-key send disarms the button, while pointer sends can
 * repeat.
 */
#include "platform/core/Template.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFixture.h"

namespace {
constexpr int kSelectLevel = 3;
constexpr int kGameMenu = 17;

using Trigger = UIButtonMessage::Trigger;

// Puts one recorder on the menu screen, which is the target of most buttons here, so its log shows
// what they sent. The game state comes from a field that tests change between releases.
class UIButtonMessageTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        UIKit::SetGameStateGetter([this] { return gameState; });
        menu = MakeScreen("Menu", -1.0f);
        screen = menu->AddComponent<UIRecorder>();
    }
    // A button on the menu screen with the back-key binding armed for `state`.
    UIButtonMessage* BoundButton(const std::string& name, int state,
                                 Trigger trigger = Trigger::OnClick) {
        UIButtonMessage* b = MakeButton(menu, name, {0, 0}, {100, 50}, menu);
        b->escape = true;
        b->state = state;
        b->trigger = trigger;
        return b;
    }

    int gameState = kGameMenu;
    GameObject* menu = nullptr;
    UIRecorder* screen = nullptr;
};

// The binding fires on the first release in its state, and only there; it ignores the trigger.
TEST_F(UIButtonMessageTest, BackKeyBindingFiresOnceInItsStateOnly) {
    // The triggers are ones that a key release could not satisfy as a pointer event, so a send in
    // the first two rows proves that the binding does not look at the trigger.
    struct Case {
        const char* what;
        bool escape;
        int state;
        int gameState;
        bool enabled;
        Trigger trigger;
        size_t sends;
    } cases[] = {
        {"armed, matching state, press trigger", true, kGameMenu, kGameMenu, true, Trigger::OnPress,
         1},
        {"armed, matching state, double-click trigger", true, kGameMenu, kGameMenu, true,
         Trigger::OnDoubleClick, 1},
        {"armed, other state", true, kGameMenu, kSelectLevel, true, Trigger::OnPress, 0},
        {"not armed", false, kGameMenu, kGameMenu, true, Trigger::OnPress, 0},
        {"armed but disabled", true, kGameMenu, kGameMenu, false, Trigger::OnPress, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        UIButtonMessage* b = BoundButton("Close", c.state, c.trigger);
        b->escape = c.escape;
        b->SetEnabled(c.enabled);
        gameState = c.gameState;
        Frames(1);
        ReleaseBack();
        EXPECT_EQ(screen->log.size(), c.sends);
        // Firing clears escape. The first row goes from true to false, the row with the other
        // state stays true, and the row that was never armed stays false.
        EXPECT_EQ(b->escape, c.escape && c.sends == 0);
        ReleaseBack();
        EXPECT_EQ(screen->log.size(), c.sends) << "a binding fires once per button object";
        TearDown();
    }
}

// A release in the wrong state must not use up the binding: the same button still fires once its
// state arrives.
TEST_F(UIButtonMessageTest, BindingStaysArmedUntilItsStateComes) {
    UIButtonMessage* b = BoundButton("Close", kGameMenu);
    gameState = kSelectLevel;
    ReleaseBack();
    EXPECT_TRUE(screen->log.empty());
    EXPECT_TRUE(b->escape);
    gameState = kGameMenu;
    ReleaseBack();
    EXPECT_EQ(screen->log, std::vector<std::string>{"ButtonMessage:Close"});
}

// Matching buttons on one screen do not compete, so A and B both send, in the order they were
// made. Other fails on its state and Off on being disabled.
TEST_F(UIButtonMessageTest, EveryMatchingEnabledButtonFiresOnTheSameRelease) {
    BoundButton("A", kGameMenu);
    BoundButton("B", kGameMenu, Trigger::OnRelease);
    BoundButton("Other", kSelectLevel);
    BoundButton("Off", kGameMenu)->SetEnabled(false);
    ReleaseBack();
    EXPECT_EQ(screen->log, (std::vector<std::string>{"ButtonMessage:A", "ButtonMessage:B"}));
}

TEST_F(UIButtonMessageTest, ANewCopyOfTheTemplateIsArmedAgain) {
    // The builder arms the button, so each copy made from the template must start armed, whatever
    // happened to an earlier copy.
    Template dialog("Dialog", [] {
        GameObject* d = GameObject::Create("Dialog");
        d->AddComponent<UIRecorder>();
        UIButtonMessage* b = MakeButton(d, "Close", {0, 0}, {100, 50}, d);
        b->escape = true;
        b->state = kGameMenu;
        return d;
    });
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        GameObject* d = UIKit::AddChild(uiParent, &dialog, -5.0f);
        UIRecorder* rec = d->GetComponent<UIRecorder>();
        ReleaseBack();
        // The second release must add nothing, as this copy has already fired.
        ReleaseBack();
        EXPECT_EQ(rec->log, std::vector<std::string>{"ButtonMessage:Close"});
        Object::Destroy(d);
        // Lets a frame pass after the Destroy, so the old copy is out of the way before the next
        // one is made.
        Frames(1);
    }
}

TEST_F(UIButtonMessageTest, IncludeChildrenReachesEveryObjectBelowTheTarget) {
    GameObject* target = GameObject::Create("Target", menu->transform());
    GameObject* child = GameObject::Create("Child", target->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    // The target comes first, so index 0 is the object that hears the message in both passes; the
    // others hear it only with includeChildren.
    std::vector<UIRecorder*> recs = {target->AddComponent<UIRecorder>(),
                                     child->AddComponent<UIRecorder>(),
                                     grandchild->AddComponent<UIRecorder>()};
    for (bool includeChildren : {false, true}) {
        SCOPED_TRACE(includeChildren);
        // The recorders outlive each pass, so without this the second pass would also count the
        // messages of the first.
        for (UIRecorder* r : recs) r->log.clear();
        UIButtonMessage* b = MakeButton(menu, "Go", {0, 0}, {100, 50}, target);
        b->includeChildren = includeChildren;
        Tap(Pixel(0, 0));
        EXPECT_EQ(recs[0]->log, std::vector<std::string>{"ButtonMessage:Go"});
        for (size_t i = 1; i < recs.size(); ++i)
            EXPECT_EQ(recs[i]->log.size(), includeChildren ? 1u : 0u);
        // The next pass puts its button on the same spot, so this one has to go or it could take
        // the tap.
        Object::Destroy(b->gameObject());
        Frames(1);
    }
}

// No target is given here. The button's own object receives the message and is then stored as the
// target, and the menu above it hears nothing.
TEST_F(UIButtonMessageTest, WithoutATargetTheButtonSendsToItselfAndKeepsIt) {
    UIButtonMessage* b = MakeButton(menu, "Self");
    UIRecorder* own = b->gameObject()->AddComponent<UIRecorder>();
    Tap(Pixel(0, 0));
    EXPECT_EQ(own->log, std::vector<std::string>{"ButtonMessage:Self"});
    EXPECT_EQ(b->target.get(), b->gameObject());
    EXPECT_TRUE(screen->log.empty());
}

// Which pointer events send the message, by trigger: one tap, then a second tap soon after.
TEST_F(UIButtonMessageTest, EachTriggerSendsOnItsPointerEvent) {
    // Both numbers are totals since the log was cleared, not sends per tap. OnClick goes from 1 to
    // 2, while OnDoubleClick sends nothing on the first tap and once on the second.
    struct Case {
        Trigger trigger;
        size_t afterTap;
        size_t afterDoubleTap;
    } cases[] = {
        {Trigger::OnClick, 1, 2}, {Trigger::OnMouseOver, 1, 2}, {Trigger::OnMouseOut, 1, 2},
        {Trigger::OnPress, 1, 2}, {Trigger::OnRelease, 1, 2},   {Trigger::OnDoubleClick, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trigger));
        screen->log.clear();
        UIButtonMessage* b = MakeButton(menu, "B", {0, 0}, {100, 50}, menu);
        b->trigger = c.trigger;
        Tap(Pixel(0, 0));
        EXPECT_EQ(screen->log.size(), c.afterTap);
        // Two pixels away from the first tap, which must still count as a double click.
        Tap(Pixel(2, 2));
        EXPECT_EQ(screen->log.size(), c.afterDoubleTap);
        Object::Destroy(b->gameObject());
        // Leaves a gap, so the first tap of the next case is not taken as following this one's
        // second tap.
        Frames(30);
    }
}

// The finger goes down and stays where it is, so the first message comes from the touch and the
// second can only come from switching the button back on.
TEST_F(UIButtonMessageTest, ReEnabledUnderAStillPointerCountsAsMovingOver) {
    UIButtonMessage* b = MakeButton(menu, "B", {0, 0}, {100, 50}, menu);
    b->trigger = Trigger::OnMouseOver;
    Input::QueueTouchDown(0, Pixel(0, 0));
    Frames(1);
    ASSERT_EQ(screen->log.size(), 1u);
    b->SetEnabled(false);
    b->SetEnabled(true);
    // No frame runs between the switch and this check, so the message must be sent from within
    // SetEnabled.
    EXPECT_EQ(screen->log.size(), 2u);
    // Lifts the finger again, so the test does not end with touch 0 held down.
    Input::QueueTouchUp(0, Pixel(0, 0));
    Frames(1);
}
}  // namespace
