// The gold upgrade shop, the prop shop, the gold pack shop and the pop-ups through their
// screens, where a fixture shows what a scenario cannot: the save file left alone, faulty
// table rows, the spinner and the gain animation, the dialogs that no button of the game opens.
#include <algorithm>

#include "battle/player/PlayerManager.h"
#include "content/Content.h"
#include "data/GoldPropConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/UserData.h"
#include "flow/shops/GoldShop.h"
#include "flow/shops/HintShop.h"
#include "flow/shops/LevelShop.h"
#include "flow/shops/MoneyGoldShop.h"
#include "flow/shops/MoneyShop.h"
#include "flow/shops/PopUpShop.h"
#include "flow/shops/ReviveShop.h"
#include "flow/shops/ShopFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {
class ShopsTest : public ShopTest {
  protected:
    void TearDown() override {
        // Tests that change the tables in memory read them again.
        GoldPropConfig::Instance().Load();
        MoneyPropConfig::Instance().Load();
        ShopTest::TearDown();
    }
    GoldShop* OpenGoldShop() {
        OpenLevels();
        Click("GoldShop");
        return Open<GoldShop>(ui().GoldShop);
    }
    MoneyGoldShop* OpenPacks() {
        OpenGoldShop();
        Click("MoreGold");
        return Open<MoneyGoldShop>(ui().moneyGoldShop);
    }
};

// Every shop screen in front of the HUD takes the taps meant for the HUD's buttons behind it
// ("GoldShop" and "Pause" at the top right): no other shop opens and nothing changes.
TEST_F(ShopsTest, EveryShopInFrontOfTheHudTakesTheTapsMeantForIt) {
    EnterStage();
    const Template* tankUpgrades = Content::GameShopTemplate();
    struct Case {
        const char* name;
        const Template* tmpl;
    };
    const Case cases[] = {
        {"GoldShop", ui().GoldShopPrefab},           {"MoneyShop", ui().MoneyShopPrefab},
        {"MoneyGoldShop", ui().MoneyGoldShopPrefab}, {"PopUpShop", ui().PopUpShopPrefab},
        {"HintShop", ui().HintShopPrefab},           {"ReviveShop", ui().ReviveShopPrefab},
        {"LevelShop", ui().LevelShopPrefab},         {"GameShop", tankUpgrades}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* shop = UIKit::AddChild(ui().UIParent, c.tmpl, -26);
        RunFor(0.5);
        const GS state = UIManager::gameState;
        const float scale = Time::timeScale();
        const std::vector<std::string> screens = Screens();
        ASSERT_EQ(screens.front(), c.name);
        for (Vector2 hudButton : {Vector2(1104, 680), Vector2(1240, 680)}) {
            Input::QueueTouchDown(0, hudButton);
            Input::QueueTouchUp(0, hudButton);
            Frames(2);
        }
        EXPECT_EQ(Screens(), screens);
        EXPECT_EQ(UIManager::gameState, state);
        EXPECT_EQ(Time::timeScale(), scale);
        Object::Destroy(shop);
        UIManager::gameState = GS::run;
        Time::SetTimeScale(1.0f);
        Frames(1);
        // With the shop gone the HUD takes its taps again.
        if (&c == &cases[0]) {
            Input::QueueTouchDown(0, {1172, 680});
            Input::QueueTouchUp(0, {1172, 680});
            Frames(2);
            EXPECT_TRUE(ui().MoneyShop);
            Object::Destroy(ui().MoneyShop.get());
            ui().CloseBackGround();
            UIManager::gameState = GS::run;
            Time::SetTimeScale(1.0f);
            Frames(1);
        }
    }
}

TEST_F(ShopsTest, AnAttemptThatBuysNothingWritesNothing) {
    struct Case {
        const char* shop;
        const char* button;
        int gold;
        int moveSpeedLevel;
    };
    const Case cases[] = {
        {"GoldShop", "Button1", 29, 0},     // one gold short of level 1
        {"GoldShop", "Button2", 5000, 15},  // already at the top level
        {"MoneyShop", "Button3", 399, 0},   // one gold short of a shield pack
    };
    OpenLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shop) + " " + c.button);
        UserData::Instance().goldNum = c.gold;
        UserData::Instance().attribute.moveSpeedLevel = c.moveSpeedLevel;
        Click(c.shop);
        ForgetSave();
        Click(c.button);
        EXPECT_FALSE(SaveWritten());
        EXPECT_EQ(UserData::Instance().goldNum, c.gold);
        EXPECT_EQ(UserData::Instance().attribute.moveSpeedLevel, c.moveSpeedLevel);
        Object::Destroy(ui().popupShop.get());
        Frames(1);
        Click("Close");
    }
}

TEST_F(ShopsTest, ABoughtUpgradeWritesItsLevelAndValueAtOnce) {
    OpenGoldShop();
    ForgetSave();
    Click("Button6");
    EXPECT_TRUE(SaveWritten());
    const std::string save = SaveFile();
    EXPECT_NE(save.find("<attackSpeedLevel>1</attackSpeedLevel>"), std::string::npos);
    const PropLevel* row = GoldPropConfig::Instance().GetGoldPropByPropAndLevel(16, 1);
    EXPECT_FLOAT_EQ(UserData::Instance().attribute.attackSpeedValue, row->ratio);
    EXPECT_EQ(UserData::Instance().goldNum, 1800 - row->cost);
}

// Each slot's value follows its level at once (the battle reads the value live); the level
// that brings the last of the six to 15 lifts every value to its upgrade's top.
TEST_F(ShopsTest, ABoughtUpgradeChangesItsValueAtOnceAndTheLastTopLevelRaisesAllSix) {
    const GoldPropConfig& table = GoldPropConfig::Instance();
    GoldShop* shop = OpenGoldShop();
    ASSERT_NE(shop, nullptr);
    PlayerAttribute& a = UserData::Instance().attribute;
    for (int n = 1; n <= 6; ++n) {
        const int p = n + 10;
        SCOPED_TRACE(p);
        Click("Button" + std::to_string(n));
        ASSERT_EQ(a.getAttributeLevelByPropId(p), 1);
        EXPECT_FLOAT_EQ(a.getAttributeValueByPropId(p),
                        table.GetGoldPropByPropAndLevel(p, 1)->ratio);
        // The others keep the value of level 0.
        const int other = n == 6 ? 11 : p + 1;
        EXPECT_FLOAT_EQ(a.getAttributeValueByPropId(other),
                        table.GetGoldPropByPropAndLevel(other, n == 6 ? 1 : 0)->ratio);
    }

    a.propsAdsorptionLevel = a.moveSpeedLevel = a.turretSpeedLevel = a.armorLevel = 15;
    a.weaponsLevel = 15;
    a.attackSpeedLevel = 14;
    a.RefreshAttributes();
    UserData::Instance().goldNum = table.GetGoldPropByPropAndLevel(16, 15)->cost;
    Click("Button6");
    ASSERT_EQ(a.attackSpeedLevel, 15);
    EXPECT_EQ(UserData::Instance().goldNum, 0);
    for (int p = 11; p <= 16; ++p)
        EXPECT_FLOAT_EQ(a.getAttributeValueByPropId(p), table.goldProps.at(p).maxRatio) << p;
}

// Rows missing from the gold upgrade table, or a price below zero: the slot keeps what it
// showed, its button takes no gold and writes nothing.
TEST_F(ShopsTest, AnUpgradeWithoutItsRowOrWithANegativePriceIsNotSold) {
    auto& table = GoldPropConfig::Instance().goldProps;
    table.erase(13);                          // no upgrade row: slot 2
    table.at(14).propLevels.at(1).cost = -5;  // a price below zero: slot 3
    table.at(15).propLevels.erase(1);         // no row of the next level: slot 4
    GoldShop* shop = OpenGoldShop();
    ASSERT_NE(shop, nullptr);
    for (size_t slot : {2u, 4u}) {
        EXPECT_EQ(Text(shop->level_labels[slot]), "0/15") << slot;  // the template's texts
        EXPECT_EQ(Text(shop->price_labels[slot]), "0") << slot;
    }
    ForgetSave();
    for (const char* button : {"Button3", "Button4", "Button5"}) {
        Click(button);
        EXPECT_EQ(UserData::Instance().goldNum, 1800) << button;
    }
    EXPECT_FALSE(SaveWritten());
    EXPECT_FALSE(ui().popupShop);
    const PlayerAttribute& a = UserData::Instance().attribute;
    EXPECT_EQ(a.turretSpeedLevel + a.armorLevel + a.weaponsLevel, 0);
}

TEST_F(ShopsTest, APropOfferWithANegativePriceIsNotSold) {
    MoneyPropConfig::Instance().moneyProps.at(1).cost = -300;
    OpenLevels();
    Click("MoneyShop");
    ForgetSave();
    Click("Button1");
    EXPECT_EQ(UserData::Instance().goldNum, 1800);
    EXPECT_EQ(UserData::Instance().GetUserProp(11)->num, 2);
    EXPECT_FALSE(SaveWritten());
}

// Asked to open while it is open, the prop shop shows the gold and the counts as they are now.
TEST_F(ShopsTest, OpeningTheOpenPropShopAgainRedrawsItsGoldAndCounts) {
    OpenLevels();
    Click("MoneyShop");
    MoneyShop* shop = Open<MoneyShop>(ui().MoneyShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(Text(shop->gold_num_label), "1800");
    ASSERT_EQ(Text(shop->prop_num_labels[0]), "2");
    UserData::Instance().goldNum = 4321;
    UserData::Instance().AddUserProp(11, 5, 1.0f);
    ui().ShowMoneyShop(-30);
    EXPECT_EQ(ui().MoneyShop.get(), shop->gameObject());
    EXPECT_EQ(Text(shop->gold_num_label), "4321");
    EXPECT_EQ(Text(shop->prop_num_labels[0]), "7");
    Frames(1);
    const std::vector<std::string> screens = Screens();
    EXPECT_EQ(screens.front(), "MoneyShop");
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "MoneyShop"), 1);
}

// The pop-up and the gold pack shop opened over a running stage pause it themselves and put
// back what they found when they go: the pop-up resumes the stage, time and all, whether it
// is closed, cancelled or confirmed; the gold pack shop puts back the state run.
TEST_F(ShopsTest, ADialogThatPausedARunningStageResumesIt) {
    struct Case {
        const char* screen;
        const char* button;
        bool timeRuns;  // the gold pack shop leaves the time scale to whoever opens next
    };
    const Case cases[] = {{"PopUpShop", "Close", true},
                          {"PopUpShop", "Cancel", true},
                          {"PopUpShop", "Confirm", true},
                          {"MoneyGoldShop", "Close", false}};
    EnterStage();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.button);
        if (std::string(c.screen) == "PopUpShop")
            ui().ShowPopUpShop("Elsewhere", "GameScene", GS::Shop, -26);
        else
            ui().ShowMoneyGoldShop("Elsewhere", GS::SelectLevel, -26);
        Frames(1);
        ASSERT_EQ(Screens().front(), c.screen);
        EXPECT_EQ(UIManager::gameState, GS::Shop);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        const ShopScreen* shop = UIRoot::Screens().front()->GetComponent<ShopScreen>();
        EXPECT_EQ(shop->preGameState, GS::run);
        Click(c.button);
        Frames(1);
        EXPECT_FALSE(IsOpen(c.screen));
        EXPECT_EQ(UIManager::gameState, GS::run);
        EXPECT_EQ(Time::timeScale(), c.timeRuns ? 1.0f : 0.0f);
        ui().CloseBackGround();
        Time::SetTimeScale(1.0f);
        Frames(1);
    }
}

TEST_F(ShopsTest, PickingAPackWithoutARowKeepsTheConfirmPanelAndGrantsNothing) {
    MoneyGoldShop* shop = OpenPacks();
    ASSERT_NE(shop, nullptr);
    Click("Button2");  // pack 3
    const std::string price = Text(shop->confirm_info_labels[0]);
    Click("Cancel");
    shop->MoneyToGold(9);
    EXPECT_EQ(shop->shownPanel(), "confirm");
    EXPECT_EQ(shop->money_gold_id, 0);
    EXPECT_EQ(Text(shop->confirm_info_labels[0]), price);
    ForgetSave();
    Click("Confirm");
    EXPECT_EQ(UserData::Instance().goldNum, 1800);
    EXPECT_FALSE(SaveWritten());
    EXPECT_EQ(shop->shownPanel(), "confirm");
}

TEST_F(ShopsTest, ASecondMoreGoldMovesTheOpenPackShopAndKeepsItsFields) {
    MoneyGoldShop* packs = OpenPacks();
    GoldShop* gold = Open<GoldShop>(ui().GoldShop);
    ASSERT_NE(packs, nullptr);
    ui().GoldShop->transform()->SetLocalPosition({0, 0, -40});
    UIManager::gameState = GS::Shop;
    gold->MoreGold();
    EXPECT_EQ(ui().moneyGoldShop.get(), packs->gameObject());
    EXPECT_EQ(packs->transform()->localPosition().z, -45.0f);
    EXPECT_EQ(packs->lastUI, "GoldShop");
    EXPECT_EQ(packs->preGameState, GS::SelectLevel);
}

TEST_F(ShopsTest, TheSpinnerStepsThroughItsPicturesUntilStoppedOrTimedOut) {
    MoneyGoldShop* shop = OpenPacks();
    ASSERT_NE(shop, nullptr);
    UIPanel* spinner = shop->panels[2].get();
    auto showSpinner = [&] {
        spinner->SetEnabled(true);
        spinner->transform()->SetLocalScale(Vector3::one());
        shop->StartCoroutine(shop->SpinWheelLoading());
    };
    showSpinner();
    EXPECT_EQ(shop->spin_wheel->spriteName, "loading0001");
    Frames(10);
    EXPECT_EQ(shop->spin_wheel->spriteName, "loading0011");
    Frames(1);
    EXPECT_EQ(shop->spin_wheel->spriteName, "loading0000");
    EXPECT_EQ(shop->shownPanel(), "list");  // the list stays enabled under the spinner
    Click("SpinWheelBackground");
    Frames(1);
    EXPECT_FALSE(spinner->enabled());
    EXPECT_EQ(MoneyGoldShop::dt, 0.0f);
    EXPECT_FALSE(shop->stopSpinWheel);

    // On real time: past the limit it stops by itself, also while time stands still.
    Time::SetTimeScale(0.0f);
    shop->spinTimeout = 1.0f;
    showSpinner();
    RunFor(0.9);
    EXPECT_TRUE(spinner->enabled());
    RunFor(0.3);
    EXPECT_FALSE(spinner->enabled());
}

TEST_F(ShopsTest, TheGainAnimationShowsTheGoldAndItsSoundAndEndsItsTweens) {
    MoneyGoldShop* shop = OpenPacks();
    ASSERT_NE(shop, nullptr);
    GameObject* gain = shop->gold_label->gameObject();
    auto* grow = gain->GetComponent<TweenScale>();
    EXPECT_EQ(gain->transform()->localScale(), Vector3::zero());
    EXPECT_FALSE(grow->enabled());
    shop->ShowAddGold(1000);
    EXPECT_EQ(Text(shop->gold_label), "+1000");
    EXPECT_TRUE(grow->enabled());
    EXPECT_TRUE(gain->GetComponent<AudioSource>()->isPlaying());
    RunFor(1.0);
    EXPECT_FALSE(grow->enabled());
    // Silent at sound volume 0.
    UserData::Instance().setting.soundVolume = 0.0f;
    gain->GetComponent<AudioSource>()->Stop();
    shop->ShowAddGold(5);
    EXPECT_FALSE(gain->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(ShopsTest, APopUpIsOpenedOnceAndItsConfirmLeadsWhereItsPairSays) {
    struct Case {
        const char* shouldGoto;
        size_t pair;  // the message pair shown; 2 for none
        Ref<GameObject> UIManager::*next;
    };
    const Case cases[] = {{"MoneyGoldShop", 0, &UIManager::moneyGoldShop},
                          {"MoneyShop", 1, &UIManager::MoneyShop},
                          {"Elsewhere", 2, nullptr}};
    OpenLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shouldGoto);
        ui().ShowPopUpShop(c.shouldGoto, "GoldShop", GS::SelectLevel, -11);
        ui().ShowPopUpShop("MoneyShop", "MoneyShop", GS::run, -20);  // dropped
        Frames(1);
        PopUpShop* popup = Open<PopUpShop>(ui().popupShop);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->shouldGoto, c.shouldGoto);
        EXPECT_EQ(popup->transform()->localPosition().z, -11.0f);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(popup->labels[i]->enabled(), i == c.pair) << i;
            EXPECT_EQ(popup->labels2[i]->enabled(), i == c.pair) << i;
        }
        Click("Confirm");
        EXPECT_FALSE(ui().popupShop);
        EXPECT_EQ(BackgroundSprite()->color, Color(0.25f, 0.25f, 0.25f, 1));
        if (c.next) {
            GameObject* next = (ui().*c.next).get();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->transform()->localPosition().z, -16.0f);
            Object::Destroy(next);
        } else {
            EXPECT_FALSE(ui().moneyGoldShop);
            EXPECT_FALSE(ui().MoneyShop);
        }
        Frames(1);
    }
}

// During a stage the shops stand in front of the HUD with the dimmed background between; a
// pop-up's confirm leaves the background there instead of sending it behind the HUD.
TEST_F(ShopsTest, APopUpConfirmedDuringAStageKeepsTheBackgroundInFrontOfTheHud) {
    EnterStage();
    UserData::Instance().goldNum = 0;
    Click("GoldShop");
    Click("Button1");
    ASSERT_TRUE(ui().popupShop);
    Click("Confirm");
    EXPECT_EQ(ui().backGround->transform()->localPosition().z, -25.0f);
    EXPECT_EQ(Screens(), (std::vector<std::string>{"MoneyGoldShop", "GoldShop", "BackGround",
                                                   "GameScene", "SpecialEffect"}));
    EXPECT_EQ(UIManager::gameState, GS::Shop);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ShopsTest, TheOutOfStockDialogWithoutAnOfferKeepsItsTextAndGrantsNothing) {
    OpenLevels();
    ui().ShowHintShop("GameScene", GS::run, "Magnet", -26);
    Frames(1);
    HintShop* hint = Open<HintShop>(ui().hintShop);
    ASSERT_NE(hint, nullptr);
    Transform* label = hint->transform()->Find("Camera/Anchor/ConfirmPanel/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<UILabel>()->text, "This prop has run out.");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ForgetSave();
    Click("Confirm");
    EXPECT_FALSE(ui().hintShop);
    EXPECT_FALSE(SaveWritten());
    // Not opened from the HUD of a running stage: its end leaves the time as it stands.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ShopsTest, TheReviveOfferEitherRevivesOrEndsTheStage) {
    OpenLevels();
    ui().ShowReviveShop(GS::run, -25);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Click("Confirm");
    EXPECT_FALSE(ui().reviveShop);
    EXPECT_EQ(UIManager::gameState, GS::run);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(UIManager::shieldProp, 1.0f);
    EXPECT_TRUE(UIManager::useSkill);
    EXPECT_EQ(PlayerManager::playerState, PlayerManager::PlayerState::Resurrection);

    PlayerManager::playerState = PlayerManager::PlayerState::wait;
    ui().ShowReviveShop(GS::run, -25);
    Frames(1);
    ReleaseBack();  // the offer has no back key of its own, and nothing behind it gets one
    EXPECT_TRUE(ui().reviveShop);
    EXPECT_TRUE(ui().gameLevel);
    Click("Cancel");
    EXPECT_FALSE(ui().reviveShop);
    ASSERT_TRUE(ui().gameOver);
    EXPECT_EQ(ui().gameOver->transform()->localPosition().z, -50.0f);
    EXPECT_EQ(UIManager::gameState, GS::GameOver);
}

TEST_F(ShopsTest, TheLevelOfferFreezesTimeAndGoesBackToLevelSelection) {
    ui().ShowLevelShop();
    ui().ShowLevelShop();
    Frames(1);
    ASSERT_TRUE(ui().levelShop);
    EXPECT_EQ(ui().levelShop->transform()->localPosition().z, -2.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Click("Confirm");
    EXPECT_TRUE(ui().levelShop);
    ReleaseBack();
    EXPECT_FALSE(ui().levelShop);
    EXPECT_TRUE(ui().gameLevel);
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
    EXPECT_EQ(BackgroundSprite()->color, Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
}  // namespace
