#include "platform/ui/UIModal.h"

#include "platform/ui/UIBackKey.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFixture.h"

namespace {
// A screen that acts on the back key in its frame step, as the game's screens do.
class BackCounter : public SteppedBehaviour {
  public:
    int releases = 0;

  protected:
    void Awake() override { UIBackKey::AddListener(this); }
    void Update() override {
        if (UIBackKey::ReleasedFor(this)) ++releases;
    }
};

// A HUD at z -1 with a button at (300, 200) and a listener; a dialog at z -26 with a small
// button of its own in the middle.
class UIModalTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        hud = MakeScreen("HUD", -1.0f);
        hudListener = hud->AddComponent<BackCounter>();
        hudLog = hud->AddComponent<UIRecorder>();
        MakeButton(hud, "Pause", {300, 200}, {100, 50}, hud);
        dialog = MakeScreen("Dialog", -26.0f);
        dialogLog = dialog->AddComponent<UIRecorder>();
        MakeButton(dialog, "Cancel", {0, 0}, {100, 50}, dialog);
    }
    std::vector<std::string> Buttons() {
        std::vector<std::string> names;
        for (const UIBoxCollider* box : UIEventSystem::PickableFrontToBack())
            names.push_back(box->gameObject()->name());
        return names;
    }
    GameObject* hud = nullptr;
    GameObject* dialog = nullptr;
    BackCounter* hudListener = nullptr;
    UIRecorder* hudLog = nullptr;
    UIRecorder* dialogLog = nullptr;
};

TEST_F(UIModalTest, AModalScreenTakesEveryTouchAndClickMeantForTheScreensBehindIt) {
    // Not modal: the dialog does not cover the HUD's button, so a tap there reaches it.
    Tap(Pixel(300, 200));
    EXPECT_EQ(hudLog->log, (std::vector<std::string>{"ButtonMessage:Pause"}));

    UIModal* modal = dialog->AddComponent<UIModal>();
    hudLog->log.clear();
    Tap(Pixel(300, 200));
    Tap(Pixel(0, 0));
    EXPECT_TRUE(hudLog->log.empty());
    EXPECT_EQ(dialogLog->log, (std::vector<std::string>{"ButtonMessage:Cancel"}));
    std::string error;
    EXPECT_FALSE(UIKit::Click("Pause", &error));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Cancel"}));

    // A screen in front of the modal one takes the input as usual.
    GameObject* front = MakeScreen("Front", -40.0f);
    auto* frontLog = front->AddComponent<UIRecorder>();
    MakeButton(front, "Ok", {300, 200}, {100, 50}, front);
    Tap(Pixel(300, 200));
    EXPECT_EQ(frontLog->log, (std::vector<std::string>{"ButtonMessage:Ok"}));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Ok", "Cancel"}));
    Object::Destroy(front);
    Frames(1);

    // Switched off or gone, the mark gives the input back.
    modal->SetEnabled(false);
    EXPECT_TRUE(UIKit::Click("Pause", &error)) << error;
    modal->SetEnabled(true);
    Object::Destroy(dialog);
    Frames(1);
    Tap(Pixel(300, 200));
    EXPECT_EQ(hudLog->log,
              (std::vector<std::string>{"ButtonMessage:Pause", "ButtonMessage:Pause"}));
}

TEST_F(UIModalTest, AModalScreenSwallowsTheBackKeyWhenNothingOnItActsOnIt) {
    dialog->AddComponent<UIModal>();
    ReleaseBack();
    EXPECT_EQ(hudListener->releases, 0);
    BackCounter* own = dialog->AddComponent<BackCounter>();
    ReleaseBack();
    EXPECT_EQ(own->releases, 1);
    EXPECT_EQ(hudListener->releases, 0);
    Object::Destroy(dialog);
    Frames(1);
    ReleaseBack();
    EXPECT_EQ(hudListener->releases, 1);
}

TEST_F(UIModalTest, TheBackKeyBindingOfAButtonBehindAModalScreenDoesNotFire) {
    UIKit::SetGameStateGetter([] { return 6; });
    UIButtonMessage* bound = MakeButton(hud, "Back", {-300, 200}, {100, 50}, hud);
    bound->escape = true;
    bound->state = 6;
    dialog->AddComponent<UIModal>();
    ReleaseBack();
    EXPECT_TRUE(hudLog->log.empty());
    EXPECT_TRUE(bound->escape);
}
}  // namespace
