/*
 * Checks who hears a release of the back key when several screens are open. Listeners register
 * with UIBackKey and ask it in each frame step whether the release was meant for them; the
 * front-most screen with an active listener wins. Button bindings compete for the same place, but
 * only while the game state matches theirs, so the fixture supplies that state through a getter.
 */
#include "platform/ui/UIBackKey.h"

#include "platform/ui/UIFixture.h"

namespace {
constexpr int kRun = 6;
constexpr int kGameOver = 11;

// A screen that acts on the back key in its frame step, as the game's screens do.
class BackListener : public SteppedBehaviour {
  public:
    int releases = 0;

  protected:
    void Awake() override { UIBackKey::AddListener(this); }
    void Update() override {
        // Counts instead of setting a flag, so a release heard twice would show up as 2.
        if (UIBackKey::ReleasedFor(this)) ++releases;
    }
};

class UIBackKeyTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // The lambda reads the field at each call, so a test can change gameState after its
        // screens exist.
        UIKit::SetGameStateGetter([this] { return gameState; });
    }
    // The lower z is, the nearer the screen is to the front: -31 lies before -26, and -26 before
    // -1.
    BackListener* Listener(const std::string& name, float z) {
        return MakeScreen(name, z)->AddComponent<BackListener>();
    }
    int gameState = kRun;
};

TEST_F(UIBackKeyTest, OneReleaseReachesTheFrontMostListenerOnly) {
    BackListener* hud = Listener("HUD", -1.0f);
    BackListener* shop = Listener("GoldShop", -26.0f);
    BackListener* popup = Listener("PopUp", -31.0f);
    ReleaseBack();
    EXPECT_EQ(popup->releases, 1);
    EXPECT_EQ(shop->releases, 0);
    EXPECT_EQ(hud->releases, 0);

    // With the pop-up gone (or switched off) the next release goes to the shop.
    popup->SetEnabled(false);
    ReleaseBack();
    EXPECT_EQ(shop->releases, 1);
    Object::Destroy(shop->gameObject());
    ReleaseBack();
    EXPECT_EQ(hud->releases, 1);
}

TEST_F(UIBackKeyTest, EveryListenerOfTheFrontScreenHearsIt) {
    // Two listeners share this screen, one on its root and one on a child, and both must hear the
    // same release.
    GameObject* screen = MakeScreen("Shop", -6.0f);
    BackListener* own = screen->AddComponent<BackListener>();
    BackListener* child =
        GameObject::Create("Part", screen->transform())->AddComponent<BackListener>();
    BackListener* behind = Listener("Level", -1.0f);
    ReleaseBack();
    EXPECT_EQ(own->releases, 1);
    EXPECT_EQ(child->releases, 1);
    EXPECT_EQ(behind->releases, 0);
    EXPECT_EQ(UIBackKey::screen(), screen->transform());
    Frames(1);
    EXPECT_EQ(UIBackKey::screen(), nullptr) << "the choice lasts one frame";
}

TEST_F(UIBackKeyTest, AListenerThatLeftHearsNothing) {
    BackListener* l = Listener("Quiet", -1.0f);
    // The component stays enabled and keeps asking, so the zero below comes from the removal
    // alone.
    UIBackKey::RemoveListener(l);
    ReleaseBack();
    EXPECT_EQ(l->releases, 0);
}

// A button binding counts as a listener of its screen while it would fire.
TEST_F(UIBackKeyTest, ButtonBindingsTakeTheirScreensPlace) {
    // With the game in kGameOver, a binding for that state takes the release from the HUD behind
    // it. One for kRun does not hold the place, so the HUD hears the key although the other screen
    // is in front.
    struct Case {
        const char* what;
        int bindingState;
        int hudReleases;
        size_t bindingSends;
    } cases[] = {
        {"binding in front matches the state", kGameOver, 0, 1},
        {"binding in front waits for another state", kRun, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        gameState = kGameOver;
        BackListener* hud = Listener("HUD", -1.0f);
        GameObject* result = MakeScreen("GameOver", -26.0f);
        UIRecorder* rec = result->AddComponent<UIRecorder>();
        UIButtonMessage* close = MakeButton(result, "Close", {0, 0}, {100, 50}, result);
        close->escape = true;
        close->state = c.bindingState;
        ReleaseBack();
        EXPECT_EQ(hud->releases, c.hudReleases);
        EXPECT_EQ(rec->log.size(), c.bindingSends);
        TearDown();
    }
}

TEST_F(UIBackKeyTest, ABindingBehindTheFrontMostListenerDoesNotFire) {
    gameState = kRun;
    GameObject* hud = MakeScreen("HUD", -1.0f);
    UIRecorder* rec = hud->AddComponent<UIRecorder>();
    UIButtonMessage* b = MakeButton(hud, "Leave", {0, 0}, {100, 50}, hud);
    b->escape = true;
    b->state = kRun;
    BackListener* pause = Listener("Pause", -26.0f);
    ReleaseBack();
    EXPECT_EQ(pause->releases, 1);
    EXPECT_TRUE(rec->log.empty());
    // A binding that was passed over is not used up; it stays armed for a later release.
    EXPECT_TRUE(b->escape);
}
}  // namespace
