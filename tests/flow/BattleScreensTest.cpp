#include <filesystem>

#include "battle/NPCManager.h"
#include "battle/player/PlayerManager.h"
#include "data/LevelConfig.h"
#include "data/NpcInfo.h"
#include "data/SubLevelInfo.h"
#include "data/UserData.h"
#include "flow/AdControl.h"
#include "flow/GameLevel.h"
#include "flow/GameOver.h"
#include "flow/GamePause.h"
#include "flow/GameScene.h"
#include "flow/Resurrection.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/FileSystem.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"
#include "support/GameFixture.h"

namespace {
using GS = UIManager::GameState;

class BattleScreensTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Launch();
        EnterStage();
        NPCManager::currentWaveNum = 1;
        NPCManager::leftNpcNum.clear();
        UIManager::firePowerProp = UIManager::magnetProp = UIManager::shieldProp =
            UIManager::speedProp = 0;
    }
    void TearDown() override {
        PlayerManager::playerTransform.reset();
        NPCManager::leftNpcNum.clear();
        GameTest::TearDown();
    }
    // Stage 1-1 as the one being played. A launch reloads the level table, so it comes after
    // each launch (the record of the stage lives in the table).
    static void EnterStage() {
        GameLevel::current_level_id = 1;
        GameLevel::current_sub_level_id = 1;
        GameLevel::current_sub_level_info = LevelConfig::Instance().getSubLevel(1, 1);
    }
    void Click(const std::string& name) {
        std::string error;
        ASSERT_TRUE(UIKit::Click(name, &error)) << error;
    }
    // A stand-in tank, so the HUD's buttons act.
    void GiveTank() {
        PlayerManager::playerTransform = GameObject::Create("tank")->transform();
        PlayerManager::playerMaxHP = 100;
        PlayerManager::playerHP = 50;
    }
    GameScene* OpenHud() {
        ui().ShowGameScene(-1);
        Frames(1);
        return ui().gameScene->GetComponent<GameScene>();
    }
    int Stock(int propId) {
        const UserProp* p = UserData::Instance().GetUserProp(propId);
        return p ? p->num : 0;
    }
};

TEST_F(BattleScreensTest, EnemyKindSlots) {
    const std::pair<int, int> cases[] = {{1, 0},  {5, 4},    {0, -1},  {-3, -4},
                                         {6, -1}, {100, -1}, {101, 5}, {107, 11}};
    for (auto [id, slot] : cases) EXPECT_EQ(GameScene::NpcIdToUnitsLabelIdx(id), slot) << id;
}

// At a wave's start the HUD lays out the stage's enemy kinds in the order of its table, 60
// units apart, each with its count per wave; the slots of other kinds stay off, and a kind
// with no slot takes no place. From then on each count follows the enemies left of its kind.
TEST_F(BattleScreensTest, TheHudShowsTheStagesEnemyKindsAndTheirCounts) {
    SubLevelInfo stage;
    stage.waveNum = 3;
    for (auto [kind, num] : {std::pair{1, 3}, {4, 2}, {50, 7}, {102, 1}})
        stage.npcs[kind] = NpcInfo{kind, 0, 0, num, 0};
    GameLevel::current_sub_level_info = &stage;
    GameScene* hud = OpenHud();
    UIManager::gameState = GS::run;
    UIManager::isShowWaveTip = true;
    Frames(1);
    struct Shown {
        int slot;
        float x;
        const char* count;
    };
    const Shown shown[] = {{0, 0, "3"}, {3, 60, "2"}, {6, 120, "1"}};
    for (size_t s = 0; s < hud->units.size(); ++s) {
        const Shown* want = nullptr;
        for (const Shown& w : shown)
            if (static_cast<size_t>(w.slot) == s) want = &w;
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_EQ(hud->unitWidget[2 * s]->enabled(), want != nullptr);
        EXPECT_EQ(hud->unitWidget[2 * s + 1]->enabled(), want != nullptr);
        if (!want) continue;
        EXPECT_EQ(hud->units[s]->localPosition(), Vector3(want->x, 30, 0));
        EXPECT_EQ(hud->unitsLabel[s]->text, want->count);
    }
    NPCManager::leftNpcNum = {{1, 5}, {4, 0}, {102, 2}};
    Frames(1);
    EXPECT_EQ(hud->unitsLabel[0]->text, "5");
    EXPECT_EQ(hud->unitsLabel[3]->text, "0");
    EXPECT_EQ(hud->unitsLabel[6]->text, "2");
    GameLevel::current_sub_level_info = LevelConfig::Instance().getSubLevel(1, 1);
}

// The tank icon shows the upgrades: "tank2" from weapons level 8, "tank3" with all six at 15,
// else "tank1"; each change takes the sprite's own size, and a negative level keeps the icon.
TEST_F(BattleScreensTest, TheHudsTankIconFollowsTheUpgrades) {
    GameScene* hud = OpenHud();
    UIManager::gameState = GS::run;
    struct Case {
        int weapons, others;
        const char* icon;
    };
    const Case cases[] = {{8, 0, "tank2"}, {7, 15, "tank1"},  {15, 15, "tank3"}, {15, 14, "tank2"},
                          {0, 0, "tank1"}, {-1, 15, "tank1"}, {14, 0, "tank2"},  {-2, 0, "tank2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weapons) + "/" + std::to_string(c.others));
        PlayerAttribute& a = UserData::Instance().attribute;
        a.weaponsLevel = c.weapons;
        a.propsAdsorptionLevel = a.moveSpeedLevel = a.turretSpeedLevel = a.armorLevel =
            a.attackSpeedLevel = c.others;
        const std::string before = hud->icon->spriteName;
        hud->icon->width = hud->icon->height = 10;
        Frames(1);
        EXPECT_EQ(hud->icon->spriteName, c.icon);
        const UIAtlas::Sprite* sprite = UIAtlas::FindSprite(c.icon);
        ASSERT_NE(sprite, nullptr);
        const float side = before == c.icon ? 10.0f : static_cast<float>(sprite->width);
        EXPECT_EQ(hud->icon->width, side);
    }
}

TEST_F(BattleScreensTest, HudStartsTheBattleFiveSecondsAfterItFirstRunsAndHidesTheBanner) {
    GameScene* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(AdBanner::Visible(), nullptr);
    EXPECT_FALSE(hud->TipWavePanel->activeSelf());
    EXPECT_EQ(hud->propButton[0]->transform()->localScale(), Vector3::zero());
    RunFor(4.9);
    EXPECT_NE(UIManager::gameState, GS::run);
    RunFor(0.2);
    EXPECT_EQ(UIManager::gameState, GS::run);
    EXPECT_FALSE(hud->PromptPanel->activeSelf());
    Frames(1);
    EXPECT_EQ(hud->propButton[0]->transform()->localScale(), Vector3::one());
}

TEST_F(BattleScreensTest, WaveTipDigits) {
    GameScene* hud = OpenHud();
    UIManager::gameState = GS::run;
    for (auto [wave, tens, units] :
         {std::tuple{7, "UI_Num0", "UI_Num7"}, std::tuple{12, "UI_Num1", "UI_Num2"}}) {
        NPCManager::currentWaveNum = wave;
        UIManager::isShowWaveTip = true;
        Frames(1);
        EXPECT_FALSE(UIManager::isShowWaveTip);
        EXPECT_EQ(hud->waveSprite[0]->spriteName, tens);
        EXPECT_EQ(hud->waveSprite[1]->spriteName, units);
        EXPECT_TRUE(hud->TipWavePanel->activeSelf());
    }
    EXPECT_EQ(hud->sceneLabel[2]->text,
              "12/" + std::to_string(GameLevel::current_sub_level_info->waveNum));
}

TEST_F(BattleScreensTest, UsingPropsTakesStockSetsTimersAndWritesTheSave) {
    GameScene* hud = OpenHud();
    GiveTank();
    UIManager::gameState = GS::run;
    Frames(1);
    ASSERT_EQ(Stock(15), 2);
    UIManager::firePowerProp = 0.4f;  // still running: a new use sets it back to 1
    Click("FirePower");
    EXPECT_EQ(Stock(15), 1);
    EXPECT_NEAR(UIManager::firePowerProp, 1.0f, 0.01f);
    const std::string save = *FileSystem::ReadFile(dataFile("UserData.xml"));
    EXPECT_NE(save.find("<propId>15</propId><num>1</num>"), std::string::npos);

    Click("FixBox");  // 50 + 30
    EXPECT_FLOAT_EQ(PlayerManager::playerHP, 80.0f);
    Click("FixBox");  // capped at 100
    EXPECT_FLOAT_EQ(PlayerManager::playerHP, 100.0f);
    EXPECT_EQ(Stock(11), 0);
    Frames(1);
    // The last one leaves the button enabled with the counter 0.
    auto* fixbox = hud->propButton[0].get();
    EXPECT_TRUE(fixbox->isEnabled());
    EXPECT_EQ(fixbox->transform()->Find("Label")->gameObject()->GetComponent<UILabel>()->text, "0");
}

TEST_F(BattleScreensTest, PropIndicatorsFadeOnlyWhileRunning) {
    GameScene* hud = OpenHud();
    UIManager::gameState = GS::run;
    UIManager::magnetProp = 1.0f;  // as a magnet pick-up sets it
    RunFor(5.0);
    EXPECT_NEAR(UIManager::magnetProp, 0.5f, 0.01f);
    EXPECT_NEAR(hud->propSprite[1]->alpha(), 0.5f, 0.01f);
    UIManager::gameState = GS::Pause;
    RunFor(3.0);
    EXPECT_NEAR(UIManager::magnetProp, 0.5f, 0.01f);
}

TEST_F(BattleScreensTest, NoButtonActsWithoutATank) {
    OpenHud();
    UIManager::gameState = GS::run;
    Frames(1);
    Click("FirePower");
    EXPECT_EQ(Stock(15), 2);
    Click("Pause");
    EXPECT_FALSE(ui().pause);
}

TEST_F(BattleScreensTest, BackKeyOnThePauseScreenOnlyResumes) {
    OpenHud();
    GiveTank();
    UIManager::gameState = GS::run;
    Frames(1);
    Click("Pause");
    ASSERT_TRUE(ui().pause);
    EXPECT_EQ(UIManager::gameState, GS::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    Frames(4);
    EXPECT_FALSE(ui().pause);
    EXPECT_EQ(UIManager::gameState, GS::run);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    RunFor(0.5);
    EXPECT_TRUE(ui().gameScene);  // the same release did not leave the stage
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
}

TEST_F(BattleScreensTest, PauseSlidersOpenAtTheSavedVolumes) {
    UserData::Instance().setSoundVolume(0.3f);
    UserData::Instance().setMusicVolume(0.6f);
    OpenHud();
    GiveTank();
    UIManager::gameState = GS::run;
    Frames(1);
    Click("Pause");
    Frames(1);
    auto* pause = ui().pause->GetComponent<GamePause>();
    EXPECT_FLOAT_EQ(pause->slider[0]->value(), 0.3f);
    EXPECT_FLOAT_EQ(pause->slider[1]->value(), 0.6f);
    pause->slider[1]->SetValue(0.0f);
    EXPECT_FALSE(ui().musicSource()->isPlaying());
    pause->slider[1]->SetValue(0.5f);
    EXPECT_TRUE(ui().musicSource()->isPlaying());
}

// ---- the result screen ------------------------------------------------------------------------

class ResultTest : public BattleScreensTest {
  protected:
    GameOver* Open(bool win) {
        if (win)
            ui().ShowGameWin(-26);
        else
            ui().ShowGameOver(-26);
        Frames(1);
        return ui().gameOver->GetComponent<GameOver>();
    }
    // The back key down and up; it counts as released in the second frame.
    static void ReleaseBack() {
        Input::QueueKey(KeyCode::Escape, true);
        Input::QueueKey(KeyCode::Escape, false);
        Frames(2);
    }
    // A fresh launch with the HUD up, for each row of a table.
    void RelaunchWithHud() {
        Engine::Instance().Reset();
        Launch();
        EnterStage();
        OpenHud();
    }
    // No interstitial has loaded: a way on asks for one and shows nothing.
    static void NoInterstitialReady() { AdControl::control->interstitial.reset(); }
};

// The back key presses the screen's way back ("Return" after a loss, "Close" after a win). A
// press while the screen still opens is ignored and leaves the key working: once the screen
// has opened, the back key takes the player to level selection.
TEST_F(ResultTest, TheBackKeyPressedDuringTheOpeningStillWorksAfterIt) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "lost");
        RelaunchWithHud();
        GameOver* result = Open(win);
        Debug::ClearHistory();
        ReleaseBack();
        EXPECT_EQ(result->pendingAction, "init");
        RunFor(0.5);
        ASSERT_EQ(result->pendingAction, "");
        ReleaseBack();
        EXPECT_EQ(result->pendingAction, win ? "Close" : "Return");
        RunFor(1.0);
        EXPECT_FALSE(ui().gameOver);
        EXPECT_FALSE(ui().gameScene);
        EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
        EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
        EXPECT_EQ(Debug::Count("ReturnGameLevel"), 1);
    }
}

// Once a way on has started (its closing animation over, the next scene loading), the screen
// takes no press at all: neither a button nor the back key opens it again or starts a second
// way on, and the game ends where the first press leads.
TEST_F(ResultTest, NoPressCountsOnceAWayOnHasStarted) {
    struct Case {
        bool win;
        const char* first;
        GS after;
        int scene;
    };
    const Case cases[] = {{false, "Restart", GS::run, 1},
                          {false, "Return", GS::SelectLevel, 2},
                          {true, "Restart", GS::run, 1},
                          {true, "Return", GS::SelectLevel, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "won, " : "lost, ") + c.first);
        RelaunchWithHud();
        GameOver* result = Open(c.win);
        RunFor(0.5);
        NoInterstitialReady();
        Click(c.first);
        Input::QueueKey(KeyCode::Escape, true);
        for (int i = 0; i < 60 && !result->pendingAction.empty(); ++i) Frames(1);
        ASSERT_TRUE(ui().gameOver);  // the way on has started; its scene loads
        const Vector3 closed = result->tweenTrans->transform()->localScale();
        std::string error;
        for (const char* again : {"Return", "Restart", "Close"}) UIKit::Click(again, &error);
        Input::QueueKey(KeyCode::Escape, false);
        for (int i = 0; i < 10 && ui().gameOver; ++i) {
            EXPECT_EQ(result->pendingAction, "");
            EXPECT_EQ(result->tweenTrans->transform()->localScale(), closed);
            Frames(1);
        }
        EXPECT_FALSE(ui().gameOver);
        EXPECT_EQ(UIManager::gameState, c.after);
        EXPECT_EQ(SceneManager::activeSceneIndex(), c.scene);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(static_cast<bool>(ui().gameScene), c.scene == 1);
    }
}

// Past the last stage "NextLevel" goes back to level selection, asking for one interstitial:
// shown when one has loaded, else one request and one load.
TEST_F(ResultTest, NextLevelAfterTheLastStageAsksForOneInterstitial) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "an interstitial ready" : "none ready");
        RelaunchWithHud();
        UserData::Instance().setPassedUserLevelAndSubLevelId(5, 3);
        GameLevel::current_level_id = 5;
        GameLevel::current_sub_level_id = 3;
        Open(true);
        RunFor(0.5);
        if (!ready) NoInterstitialReady();
        ASSERT_EQ(AdControl::control->interstitial && AdControl::control->interstitial->IsReady(),
                  ready);
        Debug::ClearHistory();
        Click("NextLevel");
        RunFor(1.0);
        EXPECT_EQ(FullScreenAd::Showing() != nullptr, ready);
        EXPECT_EQ(Debug::Count("HandleAdLoaded event received"), ready ? 0 : 1);
        EXPECT_EQ(SceneManager::activeSceneIndex(), 2);
        EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
    }
}

TEST_F(ResultTest, LossHidesNextLevelWritesTheSaveAndStopsTime) {
    std::filesystem::remove(dataFile("UserData.xml"));
    GameOver* result = Open(false);
    EXPECT_EQ(result->result->spriteName, "lose_bg");
    EXPECT_EQ(result->next_level_button->transform()->localScale(), Vector3::zero());
    EXPECT_FALSE(result->next_level_button->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(dataFile("UserData.xml")));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(UserData::Instance().passedLevelId, 0);
    std::string error;
    RunFor(1.0);
    EXPECT_FALSE(UIKit::Click("NextLevel", &error));
}

// The headline picture says what happened, in words of the player's language.
TEST_F(ResultTest, TheHeadlineSaysWhetherTheStageWasWonOrLost) {
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        Localization::SetLanguage(chinese ? "Chinese" : "English");
        for (const bool win : {true, false}) {
            GameOver* result = Open(win);
            const UIAtlas::Sprite* picture = UIAtlas::FindSprite(result->result->spriteName);
            ASSERT_NE(picture, nullptr);
            std::vector<std::string> words;
            for (const UIAtlas::Shape& shape : picture->shapes)
                if (shape.kind == UIAtlas::Shape::Kind::Text) words.push_back(shape.text);
            EXPECT_EQ(words, std::vector<std::string>{Localization::Get(
                                 win ? "GameOver.Win" : "GameOver.Lose", chinese)});
            Object::Destroy(result->gameObject());
            Frames(1);
        }
    }
    Localization::SetLanguage("English");
}

TEST_F(ResultTest, PressesBeforeTheOpeningEndsAreIgnoredAndOnlyTheFirstPressCounts) {
    GameOver* result = Open(true);
    EXPECT_EQ(result->pendingAction, "init");
    Click("Restart");
    EXPECT_EQ(result->pendingAction, "init");
    RunFor(0.5);  // the opening animation ends on real time although time stands still
    EXPECT_EQ(result->pendingAction, "");
    Click("Return");
    Click("Restart");
    EXPECT_EQ(result->pendingAction, "Return");
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ResultTest, WinRecordsOnlyALaterPair) {
    struct Case {
        int savedLevel, savedSub, wonLevel, wonSub, level, sub;
    };
    const Case cases[] = {
        {2, 1, 1, 1, 2, 1},  // an earlier stage won again: kept
        {1, 1, 1, 2, 1, 2},  // the next stage of the level
        {1, 3, 2, 1, 2, 1},  // the first stage of the next level
        {0, 0, 1, 1, 1, 1},  // the first win
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wonLevel << "-" << c.wonSub);
        UserData::Instance().passedLevelId = c.savedLevel;
        UserData::Instance().passedSubLevelId = c.savedSub;
        GameLevel::current_level_id = c.wonLevel;
        GameLevel::current_sub_level_id = c.wonSub;
        GameOver* result = Open(true);
        EXPECT_EQ(UserData::Instance().passedLevelId, c.level);
        EXPECT_EQ(UserData::Instance().passedSubLevelId, c.sub);
        const auto save = FileSystem::ReadFile(dataFile("UserData.xml"));
        ASSERT_TRUE(save);
        EXPECT_NE(save->find("<passedLevelId>" + std::to_string(c.level) + "</passedLevelId>"),
                  std::string::npos);
        EXPECT_NE(save->find("<passedSubLevelId>" + std::to_string(c.sub) + "</passedSubLevelId>"),
                  std::string::npos);
        Object::Destroy(result->gameObject());
        Frames(1);
    }
}

TEST_F(ResultTest, NextLevelFollowsTheSavedProgress) {
    struct Case {
        int savedLevel, savedSub, wonLevel, wonSub, nextLevel, nextSub;
    };
    for (const Case& c : {Case{3, 2, 1, 1, 3, 3}, Case{2, 2, 2, 3, 3, 1}}) {
        UserData::Instance().passedLevelId = c.savedLevel;
        UserData::Instance().passedSubLevelId = c.savedSub;
        GameLevel::current_level_id = c.wonLevel;
        GameLevel::current_sub_level_id = c.wonSub;
        Open(true);
        RunFor(0.5);
        Click("NextLevel");
        RunFor(1.0);  // the closing animation, then the loading screen loads the battle
        // The interstitial stands in front of the new stage, whose 5 s start waits for it.
        EXPECT_EQ(Time::timeScale(), 0.0f);
        RunFor(6.0);
        EXPECT_EQ(UIManager::gameState, GS::GameWin);
        Click("AdClose");
        EXPECT_EQ(GameLevel::current_level_id, c.nextLevel);
        EXPECT_EQ(GameLevel::current_sub_level_id, c.nextSub);
        EXPECT_EQ(GameLevel::current_sub_level_info,
                  LevelConfig::Instance().getSubLevel(c.nextLevel, c.nextSub));
        EXPECT_FALSE(ui().gameOver);
        EXPECT_FALSE(ui().loading);
        EXPECT_TRUE(ui().gameScene);
        EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(ResultTest, RestartReplaysAtOnceInRun) {
    OpenHud();
    Open(false);
    RunFor(0.5);
    Click("Restart");
    RunFor(0.5);
    // The battle scene has loaded behind the interstitial; the stage waits for it to close,
    // with the time and the tank's health standing still.
    EXPECT_TRUE(ui().gameOver);
    EXPECT_EQ(UIManager::gameState, GS::GameOver);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const double time = Time::timeAsDouble();
    const float health = PlayerManager::playerHP;
    RunFor(3.0);
    EXPECT_EQ(Time::timeAsDouble(), time);
    EXPECT_EQ(PlayerManager::playerHP, health);
    EXPECT_EQ(UIManager::gameState, GS::GameOver);
    Click("AdClose");
    // The HUD stays, the state is run at once.
    for (int i = 0; i < 10 && ui().gameOver; ++i) Frames(1);
    EXPECT_FALSE(ui().gameOver);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_EQ(UIManager::gameState, GS::run);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ui().gameScene);
}

// ---- the revive panel -------------------------------------------------------------------------

TEST_F(BattleScreensTest, RevivePanelSpendsARevive) {
    UIManager::ResurrectionNum = 2;
    GameObject* panel = UIKit::AddChild(ui().UIParent, Content::ReviveTemplate(), -30);
    Frames(1);
    auto* revive = panel->GetComponent<Resurrection>();
    EXPECT_EQ(revive->ResurrectionNum->text, "X 2");
    EXPECT_EQ(revive->ResurrectionIco->spriteName, "UI_Shop_Prop_Tank01_Resurrection");
    Click("Continue");
    Click("Return");  // ignored while the animation runs
    EXPECT_EQ(revive->pendingAction, "Continue");
    RunFor(0.5);
    EXPECT_EQ(UIManager::ResurrectionNum, 1);
    EXPECT_EQ(UIManager::gameState, GS::run);
    EXPECT_FLOAT_EQ(UIManager::shieldProp, 1.0f);
    EXPECT_TRUE(UIManager::useSkill);
    EXPECT_EQ(PlayerManager::playerState, PlayerManager::PlayerState::Resurrection);
    EXPECT_FALSE(ui().gameOver);
    UIManager::useSkill = false;
    PlayerManager::playerState = PlayerManager::PlayerState::wait;
}
// "Return" ends the stage as lost; "Continue" with no revive left only shows the undimmed
// background: the stage is neither resumed nor ended, and nothing is spent.
TEST_F(BattleScreensTest, RevivePanelReturnAndContinueWithNoReviveLeft) {
    struct Case {
        const char* button;
        int revives;
        GS state;
        bool resultOpen;
    };
    const Case cases[] = {{"Return", 0, GS::GameOver, true},
                          {"Return", 2, GS::GameOver, true},
                          {"Continue", 0, GS::Resurrection, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.revives));
        Engine::Instance().Reset();
        Launch();
        EnterStage();
        ui().CloseBackGround();
        Frames(1);
        UIManager::gameState = GS::Resurrection;
        UIManager::ResurrectionNum = c.revives;
        UIManager::shieldProp = 0.0f;
        Time::SetTimeScale(0.0f);
        Ref<GameObject> panel = UIKit::AddChild(ui().UIParent, Content::ReviveTemplate(), -30);
        Frames(1);
        Click(c.button);
        RunFor(0.5);
        EXPECT_FALSE(panel);
        EXPECT_EQ(UIManager::gameState, c.state);
        EXPECT_EQ(UIManager::ResurrectionNum, c.revives);
        EXPECT_EQ(UIManager::shieldProp, 0.0f);
        EXPECT_FALSE(UIManager::useSkill);
        EXPECT_EQ(PlayerManager::playerState, PlayerManager::PlayerState::wait);
        EXPECT_EQ(static_cast<bool>(ui().gameOver), c.resultOpen);
        if (c.resultOpen)
            EXPECT_EQ(ui().gameOver->GetComponent<GameOver>()->result->spriteName, "lose_bg");
        else
            EXPECT_EQ(Time::timeScale(), 0.0f);
        ASSERT_TRUE(ui().backGround);
        GameObject* sprite = ui().backGround->transform()->Find("Sprite")->gameObject();
        // The result screen dims the background; the empty revive shows it undimmed.
        EXPECT_EQ(sprite->GetComponent<UISprite>()->color,
                  c.resultOpen ? Color(0.25f, 0.25f, 0.25f, 1) : Color(1, 1, 1, 1));
    }
}

}  // namespace
