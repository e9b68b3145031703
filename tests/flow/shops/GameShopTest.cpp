// The tank upgrade screen, opened directly: no operation of the game opens it.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/player/PlayerManager.h"
#include "battle/player/Weapons.h"
#include "content/Content.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "flow/shops/GameShop.h"
#include "flow/shops/ShopFixture.h"
#include "flow/shops/Show.h"
#include "platform/backend/gl/OffscreenFrame.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"
#include "support/GlDrivers.h"

namespace {
// Drives the tank upgrade screen from outside: each test adds the screen's template under the UI
// root, clicks buttons by name, lets frames run, and reads back labels, sprites, levels, gold,
// game state and time scale. The tests share process-wide state: the levels held by PlayerManager,
// the gold and saved attributes in UserData, the preference keys and the save file. What a test
// sets up for the opening, such as the game state or the current tank, has to be in place before
// OpenGameShop, while later changes need a redraw or a click to show.
class GameShopTest : public ShopTest {
  protected:
    // These are statics that outlive a test. The icon test leaves currentTank at 1, which would
    // make the next test open the screen for another tank.
    void TearDown() override {
        PlayerManager::currentTank = 0;
        PlayerManager::playerTransform.reset();
        ShopTest::TearDown();
    }
    // The screen at `depth`, its opening animation played out.
    GameShop* OpenGameShop(float depth = -26.0f) {
        GameObject* screen = UIKit::AddChild(ui().UIParent, Content::GameShopTemplate(), depth);
        // Clicks are ignored while the screen animates, so the wait comes before the pointer is
        // handed out. It works with the time scale at 0 because the animation runs on real time.
        RunFor(0.5);
        return screen ? screen->GetComponent<GameShop>() : nullptr;
    }
    // The live levels of tank 0, which the upgrade buttons raise. They are separate from
    // UserData's saved attribute, which the looks and the showcase follow.
    static PlayerAttribute& Tank() { return PlayerManager::playerAttribute[0]; }
    static std::string Sprite(const Ref<UISprite>& s) { return s ? s->spriteName : "<none>"; }
};

TEST_F(GameShopTest, ExactlyThePriceBuysOneLevelAndNothingBuysPastLevelTen) {
    OpenLevels();
    // Exactly the price of the first level, so the purchase must also succeed when nothing is left
    // over.
    UserData::Instance().goldNum = 380;
    GameShop* shop = OpenGameShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(UIManager::gameState, GS::Shop);
    EXPECT_EQ(shop->preGameState, GS::SelectLevel);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Text(shop->currentLevel[0]), "0/10");
    EXPECT_EQ(Text(shop->costGold[0]), "380");
    Click("UpgradeButton1");
    EXPECT_EQ(UserData::Instance().goldNum, 0);
    EXPECT_EQ(Tank().weaponsLevel, 1);
    EXPECT_EQ(Text(shop->currentLevel[0]), "1/10");
    EXPECT_EQ(Text(shop->costGold[0]), "660");
    EXPECT_EQ(Text(shop->goldNum), "0");
    // With 0 gold against a price of 660 the second click must change neither the level nor its
    // label.
    Click("UpgradeButton1");
    EXPECT_EQ(Tank().weaponsLevel, 1);
    EXPECT_EQ(Text(shop->currentLevel[0]), "1/10");

    // At the cap the button does nothing, not even the highlight; the cost reads 0.
    UserData::Instance().goldNum = 100000;
    Tank().moveSpeedLevel = 10;
    // The level was written behind the screen's back, so the labels have to be redrawn before the
    // cost is read.
    shop->ChangeLevel();
    EXPECT_EQ(Text(shop->costGold[2]), "0");
    Click("UpgradeButton3");
    EXPECT_EQ(Tank().moveSpeedLevel, 10);
    EXPECT_EQ(UserData::Instance().goldNum, 100000);
    // Still the slot of the first purchase: the refused click on the third button did not move the
    // selection.
    EXPECT_EQ(shop->selectedIndex, 0);
    // Button numbers start at 1 and slots at 0, so button 6 selects slot 5. Its first level costs
    // 380 too, leaving 99620.
    Click("UpgradeButton6");
    EXPECT_EQ(Tank().propsAdsorptionLevel, 1);
    EXPECT_EQ(UserData::Instance().goldNum, 100000 - 380);
    EXPECT_EQ(shop->selectedIndex, 5);
    EXPECT_EQ(Sprite(shop->iconBack[5]), "Button_Shop_icon_Background02");
    EXPECT_EQ(Sprite(shop->iconBack[0]), "Button_Shop_icon_Background01");
}

TEST_F(GameShopTest, OpenedInResurrectionItShowsThePropTabWithTheReviveSlot) {
    // Set before opening, because the screen picks its starting tab from the state it finds.
    UIManager::gameState = GS::Resurrection;
    GameShop* shop = OpenGameShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shopType, 1);
    EXPECT_FALSE(shop->panel->activeSelf());
    EXPECT_EQ(Text(shop->typeName[3]), "原地复活");
    EXPECT_EQ(Text(shop->upgrade[0]), "购买");
    EXPECT_EQ(Sprite(shop->typeSprite[3]), "UI_Shop_Prop_Tank01_Resurrection");
    EXPECT_EQ(Sprite(shop->typeSprite[1]), "Button_MaxFirePower_Enable");
    EXPECT_EQ(shop->selectedIndex, 3);
    EXPECT_EQ(Sprite(shop->iconBack[3]), "Button_Shop_icon_Background02");
    // Remembered rather than written as a number, since this test does not set the gold itself.
    const int gold = UserData::Instance().goldNum;
    Click("UpgradeButton1");  // nothing is bought on the prop tab
    EXPECT_EQ(UserData::Instance().goldNum, gold);
    EXPECT_EQ(Tank().weaponsLevel, 0);

    Click("Attribute");
    EXPECT_EQ(shop->shopType, 0);
    EXPECT_TRUE(shop->panel->activeSelf());
    EXPECT_EQ(Text(shop->typeName[0]), "炮塔升级");
    EXPECT_EQ(Text(shop->upgrade[0]), "升级");
    // Changing tabs swaps names and icons but keeps the selected slot.
    EXPECT_EQ(shop->selectedIndex, 3);
    EXPECT_EQ(Sprite(shop->iconBack[3]), "Button_Shop_icon_Background02");
    // Slot backgrounds are named by the slot index itself, counted from 0, unlike the upgrade
    // buttons.
    Click("2");  // a slot background picks its slot
    EXPECT_EQ(shop->selectedIndex, 2);
}

TEST_F(GameShopTest, IconNamesFollowTheTankAndTheLevels) {
    struct Case {
        int tank, weapons, armor;
        const char *firePower, *armorIcon, *moveSpeed;
    };
    // The rows sit on both sides of the steps and fit level / 3 + 1: armor 2 gives 01, 5 gives 02,
    // 6 gives 03 and 10 gives 04. The tank number in the name is the index plus one.
    const Case cases[] = {
        {0, 0, 2, "UI_Shop_Attribute_Tank01_FirePower01", "UI_Shop_Attribute_Tank01_Armor01",
         "UI_Shop_Attribute_Tank01_MovementSpeed"},
        {0, 3, 5, "UI_Shop_Attribute_Tank01_FirePower02", "UI_Shop_Attribute_Tank01_Armor02",
         "UI_Shop_Attribute_Tank01_MovementSpeed"},
        {0, 9, 6, "UI_Shop_Attribute_Tank01_FirePower04", "UI_Shop_Attribute_Tank01_Armor03",
         "UI_Shop_Attribute_Tank01_MovementSpeed"},
        {1, 10, 10, "UI_Shop_Attribute_Tank02_FirePower04", "UI_Shop_Attribute_Tank02_Armor04",
         "UI_Shop_Attribute_Tank02_MovementSpeed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firePower);
        // Tank and levels are set first so that the opening itself draws the icons under test.
        PlayerManager::currentTank = c.tank;
        PlayerAttribute& a = PlayerManager::playerAttribute[static_cast<size_t>(c.tank)];
        a.weaponsLevel = c.weapons;
        a.armorLevel = c.armor;
        GameShop* shop = OpenGameShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(Sprite(shop->typeSprite[0]), c.firePower);
        EXPECT_EQ(Sprite(shop->typeSprite[1]), c.armorIcon);
        EXPECT_EQ(Sprite(shop->typeSprite[2]), c.moveSpeed);
        // This icon carries no tank number and is the same for both tanks.
        EXPECT_EQ(Sprite(shop->typeSprite[3]), "UI_Shop_Attribute_FireRate");
        Object::Destroy(shop->gameObject());
        // Lets a frame pass after the destruction, so that the next case does not open its screen
        // beside the old one.
        Frames(1);
    }
}

TEST_F(GameShopTest, ReturnDuringAStageReappliesTheLooksSavesAndResumesTheStage) {
    EnterStage();
    Weapons* weapons = PlayerManager::WeaponsScript.get();
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->weaponIndex, 0);
    PlayerAttribute& saved = UserData::Instance().attribute;
    // Raises all six saved upgrades to level 15 while the weapon in the stage still shows look 0;
    // the new look must come from pressing "Return".
    for (int id = 11; id <= 16; ++id) saved.setAttributeByPropId(id, 15, 1.0f);
    // The background lies just behind the screen's depth of -26, so the test can see "Return"
    // remove it as well.
    ui().ShowBackGround(1, -25);
    UserData::Instance().goldNum = 380;
    GameShop* shop = OpenGameShop();
    ASSERT_NE(shop, nullptr);
    // A counted handle instead of the raw pointer: shop must not be used once the screen is
    // destroyed, whereas this turns false.
    const Ref<GameObject> screen = shop->gameObject();
    EXPECT_EQ(shop->preGameState, GS::run);
    EXPECT_EQ(UIManager::gameState, GS::Shop);
    Click("UpgradeButton2");
    // Deleted after the purchase, so a file found later was written by "Return".
    ForgetSave();
    Click("Return");
    // The looks follow the saved levels at once; the preference keys and the save file hold
    // the level and the gold it cost.
    EXPECT_EQ(weapons->weaponIndex, 3);
    EXPECT_EQ(weapons->armorIndex, 3);
    // The default of -1 tells a missing key from a stored level.
    EXPECT_EQ(Preferences::GetInt("armorLevel0", -1), 1);
    EXPECT_TRUE(SaveWritten());
    EXPECT_NE(SaveFile().find("<goldNum>0</goldNum>"), std::string::npos);
    EXPECT_TRUE(shop->isAnimating);
    Click("Continue");  // ignored while the animation runs
    RunFor(0.5);
    EXPECT_FALSE(ui().backGround);
    EXPECT_FALSE(screen);
    EXPECT_EQ(UIManager::gameState, GS::run);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The levels go to the preference keys and the gold to the save file when "Return" is pressed,
// both at once: a restart before it loses both, a restart after it keeps both.
TEST_F(GameShopTest, GoldAndLevelsSurviveARestartTogether) {
    for (bool pressReturn : {false, true}) {
        SCOPED_TRACE(pressReturn ? "after Return" : "before Return");
        // The fixture has already launched a game, so each pass drops the state in memory, deletes
        // both files and reloads the now empty preferences before launching. Otherwise the second
        // pass would start from what the first one stored.
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        UserData::SetInstance(UserData());
        std::filesystem::remove(dataFile("UserData.xml"));
        std::filesystem::remove(dataFile("prefs.xml"));
        Preferences::Reload();
        Launch();
        OpenLevels();
        OpenGameShop();
        Click("UpgradeButton1");
        Click("UpgradeButton1");
        // Two levels cost 380 + 660 = 1040, leaving 760 of the starting 1800.
        ASSERT_EQ(UserData::Instance().goldNum, 1800 - 380 - 660);
        if (pressReturn) {
            Click("Return");
            RunFor(0.5);
        }
        // The game ends, storing its preferences as the app does at its end, and starts again
        // on the same data folder.
        Preferences::Save();
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        UserData::SetInstance(UserData());
        // The live levels are static and would survive the restart in memory; once cleared, a
        // level seen after the launch must come from storage.
        PlayerManager::playerAttribute = {};
        Preferences::Reload();
        Launch();
        EXPECT_EQ(UserData::Instance().goldNum, pressReturn ? 1800 - 380 - 660 : 1800);
        EXPECT_EQ(Tank().weaponsLevel, pressReturn ? 2 : 0);
    }
}

TEST_F(GameShopTest, AfterContinueTheScreenStandsOpenAgainAndReturnStillClosesIt) {
    OpenLevels();
    GameShop* shop = OpenGameShop();
    ASSERT_NE(shop, nullptr);
    const Ref<GameObject> screen = shop->gameObject();
    Click("Continue");
    EXPECT_TRUE(shop->isAnimating);
    RunFor(1.0);
    // Stops here if the screen was closed, because the next lines read through the raw pointer.
    ASSERT_TRUE(screen);
    EXPECT_FALSE(shop->isAnimating);
    EXPECT_EQ(shop->pendingAction, "");
    EXPECT_EQ(shop->tweenTrans[0]->tweenFactor(), 1.0f);  // standing open
    EXPECT_EQ(UIManager::gameState, GS::Shop);
    // A purchase that goes through shows that the reopened screen takes input again.
    Click("UpgradeButton4");
    EXPECT_EQ(Tank().attackSpeedLevel, 1);
    Click("Return");
    RunFor(0.5);
    EXPECT_FALSE(screen);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameShopTest, TheShowcaseTurnsOnRealTimeAndShowsTheSavedLookStages) {
    GameShop* shop = OpenGameShop();
    ASSERT_NE(shop, nullptr);
    Show* show = shop->showScript.get();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const Vector3 forward = show->transform()->forward();
    RunFor(1.0);
    const Vector3 turned = show->transform()->forward();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // hence the clamp. One second must turn the model by about 40 degrees although the time scale
    // is 0.
    const float degrees =
        std::acos(std::clamp(Vector3::Dot(forward, turned), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    EXPECT_NEAR(degrees, 40.0f, 1.0f);

    struct Case {
        int level, stage;
        float scale;
    };
    // The levels lie at the edges of the look stages: 3 is still stage 0, 4 starts stage 1, 11 is
    // still stage 2 and 12 starts stage 3. The armor grows from 0.8 to full size from stage 2 on.
    for (const Case& c : {Case{0, 0, 0.8f}, Case{3, 0, 0.8f}, Case{4, 1, 0.8f}, Case{11, 2, 1.0f},
                          Case{12, 3, 1.0f}, Case{15, 3, 1.0f}}) {
        SCOPED_TRACE(c.level);
        UserData::Instance().attribute.weaponsLevel = c.level;
        UserData::Instance().attribute.armorLevel = c.level;
        // With false the -1 is not taken as a level; the stage follows the saved level set just
        // above.
        show->WeaponsChange(-1, false);
        show->ArmorsChange(-1, false);
        EXPECT_EQ(show->weaponStage, c.stage);
        EXPECT_EQ(show->armorStage, c.stage);
        EXPECT_EQ(show->armors->localScale(), Vector3::one() * c.scale);
        // Checks the other stages too, so that a look left switched on from the previous case is
        // caught.
        for (size_t s = 0; s < show->attribute.size(); ++s) {
            EXPECT_EQ(show->attribute[s].weapons.front()->enabled(),
                      static_cast<int>(s) == c.stage);
            EXPECT_EQ(show->attribute[s].armors.front()->enabled(), static_cast<int>(s) == c.stage);
        }
    }
    show->WeaponsChange(-3, true);  // a negative level keeps the stage
    // Stage 3 is what the last case, level 15, left behind.
    EXPECT_EQ(show->weaponStage, 3);

    // Closing the screen takes the showcase with it.
    const Ref<GameObject> model = shop->showTankObject;
    Click("Return");
    RunFor(0.5);
    EXPECT_FALSE(model);
}

TEST_F(GameShopTest, TheShowcaseIsDrawnOverThePanelAndTurnsBetweenTwoShots) {
    GameShop* shop = OpenGameShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->showTankObject);
    ASSERT_TRUE(shop->showPlace);
    OffscreenFrame frame;
    std::string error;
    ASSERT_TRUE(frame.Open(Screen::width(), Screen::height(), &error)) << error;
    KeepGlDriversLoaded();
    // The square of pixels round the place where the showcase stands.
    Vector2 centre;
    ASSERT_TRUE(UIRoot::WorldToScreen(shop->showPlace->position(), &centre));
    // 150 UI units converted to pixels, so the square covers the same part of the screen at any
    // resolution.
    const int half = static_cast<int>(150.0f * UIRoot::PixelsPerUnit());
    const int x0 = static_cast<int>(centre.x) - half, y0 = static_cast<int>(centre.y) - half;
    // Pixels are gathered row by row from the same square each time, so equal indexes in two shots
    // mean the same place on screen.
    auto shot = [&] {
        frame.DrawAndRead();
        std::vector<OffscreenFrame::Pixel> pixels;
        for (int y = y0; y < y0 + 2 * half; ++y)
            for (int x = x0; x < x0 + 2 * half; ++x) pixels.push_back(frame.At(x, y));
        return pixels;
    };
    // Counts pixels whose red, green and blue differences add up to more than 24: 10 + 10 + 4 is
    // ignored as slight, 10 + 10 + 5 counts. Both shots must have the same length.
    auto differing = [](const std::vector<OffscreenFrame::Pixel>& a,
                        const std::vector<OffscreenFrame::Pixel>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) >
                 24;
        return n;
    };
    const std::vector<OffscreenFrame::Pixel> shown = shot();
    // The panel without the model is the reference that shows how many pixels the model covers.
    shop->showTankObject->SetActive(false);
    const std::vector<OffscreenFrame::Pixel> panel = shot();
    shop->showTankObject->SetActive(true);
    RunFor(0.5);  // 20 degrees on real time, while the game stands still
    const std::vector<OffscreenFrame::Pixel> turned = shot();
    const int area = 4 * half * half;
    // With half at 150 the square has 90000 pixels: the model must change more than 11250 of them,
    // and its turn more than 1800. The second bound is lower because a turned model still overlaps
    // its earlier picture.
    EXPECT_GT(differing(shown, panel), area / 8);
    EXPECT_GT(differing(shown, turned), area / 50);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    frame.Close();
    CloseOffscreenGl();
}
}  // namespace
