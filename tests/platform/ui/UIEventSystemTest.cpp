#include "platform/ui/UIEventSystem.h"

#include "platform/ui/UIFixture.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {
const std::vector<std::string> kPointerEvents = {"OnHover", "OnPress", "OnClick", "OnDoubleClick",
                                                 "OnDrag"};

// Records every pointer event with its argument.
class EventLog : public SteppedBehaviour {
  public:
    std::vector<std::string> log;
    EventLog() {
        for (const std::string& e : kPointerEvents)
            RegisterMessage(e, [this, e](const MessageArg& arg) {
                log.push_back(e == "OnHover" || e == "OnPress"
                                  ? e + (arg.asBool() ? "(true)" : "(false)")
                                  : e);
            });
    }
};

class UIEventSystemTest : public UITest {
  protected:
    EventLog* Box(GameObject* parent, const std::string& name, Vector2 at, int depth = 0) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition(Vector3(at.x, at.y, 0.0f));
        go->AddComponent<UIBoxCollider>()->size = Vector3(100.0f, 50.0f, 0.0f);
        UISprite* sprite = go->AddComponent<UISprite>();
        sprite->depth = depth;
        return go->AddComponent<EventLog>();
    }
};

TEST_F(UIEventSystemTest, ATapGoesHoverPressReleaseClickOut) {
    EventLog* b = Box(MakeScreen("S", -1.0f), "B", {0, 0});
    Tap(Pixel(10, 10));
    EXPECT_EQ(b->log, (std::vector<std::string>{"OnHover(true)", "OnPress(true)", "OnPress(false)",
                                                "OnClick", "OnHover(false)"}));
}

TEST_F(UIEventSystemTest, FingersAndTheMouseBehaveTheSame) {
    for (int finger : {0, 1, 4}) {
        SCOPED_TRACE(finger);
        EventLog* b = Box(MakeScreen("S", -1.0f), "B", {0, 0});
        Tap(Pixel(0, 0), finger);
        EXPECT_EQ(b->log.size(), 5u);
        Object::Destroy(b->gameObject()->transform()->parent()->gameObject());
        Frames(30);
    }
}

TEST_F(UIEventSystemTest, ASecondTapSoonAfterIsADoubleClick) {
    EventLog* b = Box(MakeScreen("S", -1.0f), "B", {0, 0});
    Tap(Pixel(0, 0));
    Tap(Pixel(5, 0));
    ASSERT_EQ(b->log.size(), 11u);
    EXPECT_EQ(b->log[8], "OnClick");
    EXPECT_EQ(b->log[9], "OnDoubleClick");
}

TEST_F(UIEventSystemTest, ReleasedAwayFromThePressedObjectIsNoClick) {
    GameObject* s = MakeScreen("S", -1.0f);
    EventLog* a = Box(s, "A", {0, 0});
    EventLog* b = Box(s, "B", {300, 0});
    Input::QueueTouchDown(0, Pixel(0, 0));
    Frames(1);
    Input::QueueTouchMove(0, Pixel(300, 0));
    Frames(1);
    Input::QueueTouchUp(0, Pixel(300, 0));
    Frames(1);
    EXPECT_EQ(a->log, (std::vector<std::string>{"OnHover(true)", "OnPress(true)", "OnHover(false)",
                                                "OnDrag", "OnPress(false)"}));
    EXPECT_EQ(b->log, (std::vector<std::string>{"OnHover(true)", "OnHover(false)"}));
}

// Two touch boxes at the same place: the nearer screen wins; within a screen the higher depth.
TEST_F(UIEventSystemTest, PointerEventsGoToTheFrontMostTouchBox) {
    struct Case {
        const char* what;
        float zA, zB;
        int depthA, depthB;
        const char* winner;
    } cases[] = {
        {"B's screen is nearer", -1.0f, -26.0f, 9, 0, "B"},
        {"A's screen is nearer", -26.0f, -1.0f, 0, 9, "A"},
        {"same screen z, higher depth", -1.0f, -1.0f, 3, 2, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        GameObject* sa = MakeScreen("SA", c.zA);
        GameObject* sb = c.zA == c.zB ? sa : MakeScreen("SB", c.zB);
        EventLog* a = Box(sa, "A", {0, 0}, c.depthA);
        EventLog* b = Box(sb, "B", {20, 10}, c.depthB);
        EXPECT_EQ(UIEventSystem::Pick(Pixel(10, 5))->name(), c.winner);
        Tap(Pixel(10, 5));
        EXPECT_EQ(a->log.size(), std::string(c.winner) == "A" ? 5u : 0u);
        EXPECT_EQ(b->log.size(), std::string(c.winner) == "B" ? 5u : 0u);
        TearDown();
    }
}

// A button that is switched off in any of these ways sends nothing.
TEST_F(UIEventSystemTest, ADisabledButtonSendsNothing) {
    struct Case {
        const char* what;
        void (*disable)(GameObject* button);
        bool runnerFindsIt;  // the touch box is still there; only the message is off
    } cases[] = {
        {"button message disabled",
         [](GameObject* b) { b->GetComponent<UIButtonMessage>()->SetEnabled(false); }, true},
        {"touch box disabled",
         [](GameObject* b) { b->GetComponent<UIBoxCollider>()->SetEnabled(false); }, false},
        {"image button disabled",
         [](GameObject* b) { b->AddComponent<UIImageButton>()->SetIsEnabled(false); }, false},
        {"below a disabled panel",
         [](GameObject* b) {
             b->transform()->parent()->gameObject()->AddComponent<UIPanel>()->SetEnabled(false);
         },
         false},
        {"object inactive", [](GameObject* b) { b->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        GameObject* s = MakeScreen("S", -1.0f);
        UIRecorder* rec = s->AddComponent<UIRecorder>();
        GameObject* button = MakeButton(s, "B", {0, 0}, {100, 50}, s)->gameObject();
        c.disable(button);
        Tap(Pixel(0, 0));
        EXPECT_TRUE(rec->log.empty());
        std::string error;
        EXPECT_EQ(UIKit::Click("B", &error), c.runnerFindsIt);
        EXPECT_TRUE(rec->log.empty());
        TearDown();
    }
}

TEST_F(UIEventSystemTest, AnImageButtonShowsItsState) {
    GameObject* s = MakeScreen("S", -1.0f);
    GameObject* b = MakeButton(s, "B")->gameObject();
    UISprite* sprite = b->AddComponent<UISprite>();
    UIImageButton* image = b->AddComponent<UIImageButton>();
    image->target = sprite;
    image->normalSprite = "button_green";
    image->hoverSprite = "button_blue";
    image->pressedSprite = "button_orange";
    image->disabledSprite = "button_gray";
    Frames(1);
    EXPECT_EQ(sprite->spriteName, "button_green");
    Input::QueueTouchDown(0, Pixel(0, 0));
    Frames(1);
    EXPECT_EQ(sprite->spriteName, "button_orange");
    Input::QueueTouchUp(0, Pixel(0, 0));
    Frames(1);
    EXPECT_EQ(sprite->spriteName, "button_green");
    image->SetIsEnabled(false);
    EXPECT_EQ(sprite->spriteName, "button_gray");
    EXPECT_FALSE(image->isEnabled());
}
}  // namespace
