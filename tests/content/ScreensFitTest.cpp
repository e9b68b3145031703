// Every screen of the game lies wholly on the screen, with every text within its room, at the
// screen shapes players have: 4:3, 16:9 at two sizes and 21:9, in English and in Chinese. One
// walk through the game opens each screen the way the game does (from level selection and from
// the battle's HUD where both open it; directly where nothing in the game opens it) and reads
// the state dump's layout checks after each step. While the banner shows (the menus before the
// first stage), nothing but the background lies under it.
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "data/UserData.h"
#include "flow/MenuFixture.h"
#include "flow/UIManager.h"
#include "platform/ads/Ads.h"
#include "platform/core/GameObject.h"
#include "platform/runner/StateDump.h"
#include "platform/runtime/Screen.h"

namespace {
using GS = UIManager::GameState;

// One run of the walk: the screen size in pixels and the language the game starts in.
struct Shape {
    int width, height;
    const char* language;
};

// The fixture carries one Shape through one whole walk; the steps reach its ui() through the
// reference handed to them.
class ScreensFitTest : public MenuTest, public ::testing::WithParamInterface<Shape> {
  protected:
    std::string language() const override { return GetParam().language; }
    // The size is set before the test body calls Launch, so the main menu is already opened at the
    // shape under test.
    void SetUp() override {
        MenuTest::SetUp();
        Screen::SetResolution(GetParam().width, GetParam().height);
    }
    // The resolution is static state that outlives the fixture, so it is put back for whatever
    // test runs next in the same process.
    void TearDown() override {
        MenuTest::TearDown();
        Screen::SetResolution(1280, 720);
    }

    // One step of the walk: what it does, and the screen in front of all others afterwards.
    struct Step {
        const char* what;
        // Compared with the name of UIRoot::Screens().front(), so a step that opens nothing, or
        // opens its screen behind another, fails.
        const char* front;
        std::function<void(ScreensFitTest&)> act;
        // Steps differ where half a second does not suit: the loading screen is read at once
        // (0.0), the ad card after a full second.
        double settle = 0.5;  // seconds of real time for the screen's opening animation
    };

    // Screens that the walk leaves without a button go this way. The frame that follows lets the
    // removal take effect before the caller opens the next screen; a null screen is skipped, but
    // the frame still runs.
    static void Destroy(GameObject* screen) {
        if (screen) Object::Destroy(screen);
        Frames(1);
    }
    // Puts up a screen straight from its template, under the same parent the game's own screens
    // use.
    GameObject* Place(const Template* tmpl, float depth) {
        return UIKit::AddChild(ui().UIParent, tmpl, depth);
    }
    // With nothing to spend, the next click on a card's Button1 leads to the not-enough-gold
    // pop-up instead of a purchase.
    static void NoGold() { UserData::Instance().goldNum = 0; }
    // Takes away exactly the number held, so none is left whatever the profile started with; no
    // entry for prop 11 means there is nothing to take.
    static void NoRepairKits() {
        const UserProp* kits = UserData::Instance().GetUserProp(11);
        if (kits) UserData::Instance().SubUserProp(11, kits->num);
    }
    // Needs level selection in front. A failed ASSERT leaves only this function: the calling step
    // still runs to its end, and the test stops at its HasFatalFailure check.
    static void StartStage() {
        Click("Level_1/SubLevel_1");
        RunFor(6.0);
        ASSERT_EQ(UIManager::gameState, GS::run);
    }

    // The steps form one chain and cannot be reordered or dropped singly: each starts from the
    // screen the one before left open, which is why many begin by clicking that screen's Close or
    // Cancel.
    std::vector<Step> Walk() {
        return {
            {"the main menu", "GameMenu", [](ScreensFitTest&) {}},
            {"help", "GameHelp", [](ScreensFitTest&) { Click("Help"); }},
            {"about", "GameInfo",
             [](ScreensFitTest&) {
                 Click("Close");
                 Click("About");
             }},
            {"settings", "GameSetting",
             [](ScreensFitTest&) {
                 Click("Close");
                 Click("SetAnOption");
             }},
            {"the information panel", "Information",
             [](ScreensFitTest& t) {
                 Click("Close");
                 Destroy(t.ui().gameMenu.get());
                 t.ui().ShowInfo();
             }},
            {"level selection, first visit", "GameLevel",
             [](ScreensFitTest&) {
                 Click("Close");
                 Click("StartGame");
                 ASSERT_NE(AdBanner::Visible(), nullptr) << "the banner shows on the first visit";
             }},
            {"the gold upgrade shop from level selection", "GoldShop",
             [](ScreensFitTest&) { Click("GoldShop"); }},
            {"the not-enough-gold pop-up", "PopUpShop",
             [](ScreensFitTest&) {
                 NoGold();
                 Click("Button1");
             }},
            {"the gold pack shop from the pop-up", "MoneyGoldShop",
             [](ScreensFitTest&) { Click("Confirm"); }},
            {"the gold pack shop's confirm panel", "MoneyGoldShop",
             [](ScreensFitTest&) { Click("Button1"); }},
            {"the gold pack shop from the upgrade shop", "MoneyGoldShop",
             [](ScreensFitTest&) {
                 // Cancel leaves the confirm panel and Close the pack shop, so that MoreGold can
                 // be clicked on the upgrade shop beneath. The panel belongs to the pack shop's
                 // screen, hence the same front name in both steps.
                 Click("Cancel");
                 Click("Close");
                 RunFor(0.5);
                 Click("MoreGold");
             }},
            {"the prop shop from level selection", "MoneyShop",
             [](ScreensFitTest&) {
                 // Two screens are closed here, first the pack shop and then the upgrade shop.
                 // Both buttons are called Close, so the pause lets the first screen go before the
                 // second click looks for its button.
                 Click("Close");
                 RunFor(0.5);
                 Click("Close");
                 RunFor(0.5);
                 // Gold comes back after the pop-up step emptied it; the later pop-up over the HUD
                 // empties it again.
                 UserData::Instance().goldNum = 1800;
                 Click("MoneyShop");
             }},
            {"the loading screen", "Loading",
             [](ScreensFitTest&) {
                 Click("Close");
                 RunFor(0.5);
                 // The loading screen gives way to the battle by itself, so it gets no settling
                 // time; the next step then waits 6 seconds for the HUD, as StartStage does.
                 Click("Level_1/SubLevel_1");
             },
             0.0},
            {"the HUD", "GameScene", [](ScreensFitTest&) { RunFor(6.0); }},
            {"the gold upgrade shop from the HUD", "GoldShop",
             [](ScreensFitTest&) { Click("GoldShop"); }},
            {"the prop shop from the HUD", "MoneyShop",
             [](ScreensFitTest&) {
                 Click("Close");
                 RunFor(0.5);
                 Click("MoneyShop");
             }},
            {"the not-enough-gold pop-up over the HUD", "PopUpShop",
             [](ScreensFitTest&) {
                 NoGold();
                 Click("Button1");
             }},
            {"the out-of-stock dialog", "HintShop",
             [](ScreensFitTest&) {
                 Click("Cancel");
                 RunFor(0.5);
                 Click("Close");
                 RunFor(0.5);
                 // The kits must be gone before the click, since the dialog is for a prop that has
                 // run out.
                 NoRepairKits();
                 Click("FixBox");
             }},
            {"pause", "GamePause",
             [](ScreensFitTest&) {
                 Click("Cancel");
                 RunFor(0.5);
                 Click("Pause");
             }},
            {"the revive offer", "ReviveShop",
             [](ScreensFitTest& t) {
                 Click("Continue");
                 // Gives the battle two frames to leave the pause before the offer is put over it.
                 Frames(2);
                 t.ui().ShowReviveShop(GS::run, -26);
             }},
            {"the level offer", "LevelShop",
             [](ScreensFitTest& t) {
                 Destroy(t.ui().reviveShop.get());
                 t.ui().ShowLevelShop();
             }},
            {"the revive panel", "Resurrection",
             [](ScreensFitTest& t) {
                 Destroy(t.ui().levelShop.get());
                 t.Place(Content::ReviveTemplate(), -30);
             }},
            {"the tank upgrade screen", "GameShop",
             [](ScreensFitTest& t) {
                 // The front screen is the revive panel placed a step earlier: the test has just
                 // asserted its name, so nothing else can be destroyed here. The tank upgrade
                 // screen is removed the same way in the next step.
                 Destroy(UIRoot::Screens().front());
                 t.Place(Content::GameShopTemplate(), -26);
             }},
            {"the result screen, lost", "GameOver",
             [](ScreensFitTest& t) {
                 Destroy(UIRoot::Screens().front());
                 t.ui().ShowGameOver(-26);
             }},
            {"the ad card", "AdCard", [](ScreensFitTest&) { Click("Return"); }, 1.0},
            {"the result screen, won", "GameOver",
             [](ScreensFitTest& t) {
                 Click("AdClose");
                 RunFor(1.0);
                 // The won result needs a stage in play again. Closing the ad card leaves level
                 // selection in front, where the stage can be clicked.
                 StartStage();
                 t.ui().ShowGameWin(-26);
             }},
        };
    }
};

// A field the dump lacks reads "absent", which never equals "[]", so a missing layout check fails
// instead of passing as an empty list.
std::string Field(const Json& dump, const char* name) {
    const Json* field = StateDump::Lookup(dump, name);
    return field ? field->dump() : "absent";
}

TEST_P(ScreensFitTest, EveryScreenLiesWhollyOnTheScreen) {
    Launch();
    for (const Step& step : Walk()) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        // An ASSERT inside a step returns only from its lambda or helper, so the failure has to be
        // looked for here.
        if (HasFatalFailure()) return;
        RunFor(step.settle);
        ASSERT_FALSE(UIRoot::Screens().empty());
        // Fatal, because the later steps build on this screen and the layout checks would
        // otherwise judge the wrong one. The layout checks themselves only EXPECT, so one run
        // reports every screen that does not fit.
        ASSERT_EQ(UIRoot::Screens().front()->name(), step.front);
        const Json dump = StateDump::Build();
        EXPECT_EQ(Field(dump, "buttonsOutside"), "[]");
        EXPECT_EQ(Field(dump, "widgetsOutside"), "[]");
        // Asked anew after each step, since the banner comes and goes during the walk.
        if (AdBanner::Visible()) {
            EXPECT_EQ(Field(dump, "widgetsCovered"), "[]");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensFitTest,
                         ::testing::Values(Shape{1024, 768, "English"}, Shape{1280, 720, "English"},
                                           Shape{1920, 1080, "English"},
                                           Shape{2560, 1080, "English"},
                                           Shape{1024, 768, "ChineseSimplified"},
                                           Shape{1280, 720, "ChineseSimplified"},
                                           Shape{1920, 1080, "ChineseSimplified"},
                                           Shape{2560, 1080, "ChineseSimplified"}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Gives names such as 1024x768English; GoogleTest accepts only
                             // letters, digits and underscores here, and each name must be unique.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + info.param.language;
                         });
}  // namespace
