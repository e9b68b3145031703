/*
 * Checks level selection: which stages look open, which taps start a stage, and how the screen
 * gives way to the menu, the shops or the loading screen. The saved progress is set first, then
 * "StartGame" opens the screen, which works out the current and next stage from it. The tests then
 * compare the screen's sprites and label, the class-wide fields of GameLevel and the state in
 * UIManager. Those class-wide fields outlive a screen, so tests that launch in a loop reset both
 * the engine and UIManager's class state before each launch.
 */
#include "data/LevelConfig.h"
#include "data/SubLevelInfo.h"
#include "flow/GameLevel.h"
#include "flow/MenuFixture.h"
#include "platform/ui/UILabel.h"

namespace {
using GS = UIManager::GameState;

class GameLevelTest : public MenuTest {
  protected:
    // Launches with this pair passed and opens level selection from the main menu.
    void OpenLevels(int passedLevel, int passedSubLevel) {
        Launch();
        // The pair is set between the launch and the press, because the screen derives its locks
        // and the next stage from it while opening.
        UserData::Instance().passedLevelId = passedLevel;
        UserData::Instance().passedSubLevelId = passedSubLevel;
        Click("StartGame");
        ASSERT_TRUE(ui().gameLevel);
    }
    GameLevel& Screen() { return *ui().gameLevel->GetComponent<GameLevel>(); }

    // The lock look of level `level`: "U" or "L" for its flag, ':', then one letter per
    // sub-level.
    std::string Look(int level) {
        // A missing group gives "none", so a comparison fails with a readable value instead of
        // following a null pointer.
        Transform* group = ui().gameLevel->transform()->Find("Level_" + std::to_string(level));
        if (!group) return "none";
        // Only the exact unlocked name gives "U"; another sprite name, even a mistyped one, reads
        // as locked.
        auto letter = [](const Transform* t, const char* unlocked) {
            const std::string& name = t->gameObject()->GetComponent<UISprite>()->spriteName;
            return name == unlocked ? "U" : "L";
        };
        std::string look = letter(group->Find("Flag"), "level_unlocked");
        look += ":";
        // Sub-level names count from 1, and the table sets how many letters follow the colon.
        for (int c = 1; c <= LevelConfig::Instance().subLevelCount; ++c)
            look += letter(group->Find("SubLevel_" + std::to_string(c) + "/Background"),
                           "sublevel_unlocked");
        return look;
    }
    std::string NextLevelText() { return Screen().level_label.at(1)->text; }
};

TEST_F(GameLevelTest, TheLockLookFollowsThePassedPair) {
    struct Case {
        int passedLevel, passedSubLevel;
        std::vector<std::string> looks;  // levels 1 to 5
        const char* label;
    };
    // With three sub-levels to a level, the stage after (1, 3) is (2, 1): level 1 reads "U:UUU",
    // level 2 "U:ULL", and the label shows 2. After (2, 1) comes (2, 2), so level 2 gains one more
    // "U" and the label stays 2. Past the last pair (5, 3) the label goes on to 6, although there
    // is no sixth group to compare.
    const Case cases[] = {
        {0, 0, {"U:ULL", "L:LLL", "L:LLL", "L:LLL", "L:LLL"}, "1"},
        {1, 3, {"U:UUU", "U:ULL", "L:LLL", "L:LLL", "L:LLL"}, "2"},
        {2, 1, {"U:UUU", "U:UUL", "L:LLL", "L:LLL", "L:LLL"}, "2"},
        {5, 3, {"U:UUU", "U:UUU", "U:UUU", "U:UUU", "U:UUU"}, "6"},
    };
    // The expected looks are written for three sub-levels, so another count in the table stops the
    // test here rather than failing row by row.
    ASSERT_EQ(LevelConfig::Instance().subLevelCount, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.passedLevel) + "," + std::to_string(c.passedSubLevel));
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        OpenLevels(c.passedLevel, c.passedSubLevel);
        ASSERT_EQ(Screen().levels.size(), LevelConfig::Instance().levels.size());
        for (int level = 1; level <= 5; ++level)
            EXPECT_EQ(Look(level), c.looks[static_cast<size_t>(level - 1)]) << "level " << level;
        EXPECT_EQ(NextLevelText(), c.label);
    }
}

TEST_F(GameLevelTest, OpeningSetsCurrentAndNextToTheNextPlayablePair) {
    // A stale value shows that opening overwrites the field: with (1, 3) passed it must become 2.
    GameLevel::current_level_id = 4;  // left over from an earlier stage
    OpenLevels(1, 3);
    EXPECT_EQ(GameLevel::next_level_id, 2);
    EXPECT_EQ(GameLevel::next_sub_level_id, 1);
    EXPECT_EQ(GameLevel::current_level_id, 2);
    EXPECT_EQ(GameLevel::current_sub_level_id, 1);
    // No stage is chosen yet, so the info is an empty record, not null: no waves and no enemies. A
    // tap on a playable stage replaces it with the table's record.
    ASSERT_NE(GameLevel::current_sub_level_info, nullptr);
    EXPECT_EQ(GameLevel::current_sub_level_info->waveNum, 0);
    EXPECT_TRUE(GameLevel::current_sub_level_info->npcs.empty());
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
    EXPECT_EQ(BackgroundSprite()->color, Color(0.25f, 0.25f, 0.25f, 1));
}

TEST_F(GameLevelTest, OpenIsEverythingPassedAndTheOneAfter) {
    Launch();
    UserData::Instance().passedLevelId = 2;
    UserData::Instance().passedSubLevelId = 2;  // the next pair is (2, 3)
    struct Case {
        int level, subLevel;
        bool open;
    };
    // The level is compared before the sub-level. So (0, 9) is open in spite of its high
    // sub-level, and (3, 1) is closed although its sub-level is lower than that of (2, 3).
    const Case cases[] = {{1, 1, true},  {1, 3, true},  {2, 2, true}, {2, 3, true},
                          {2, 4, false}, {3, 1, false}, {0, 9, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GameLevel::isSubLevelOpenForUser(c.level, c.subLevel), c.open)
            << c.level << "," << c.subLevel;
    // It reads the saved progress, not the class-wide fields.
    GameLevel::next_level_id = 9;
    // If the check used next_level_id, now 9, stage (3, 1) would count as open.
    EXPECT_FALSE(GameLevel::isSubLevelOpenForUser(3, 1));
}

TEST_F(GameLevelTest, ALockedTapLogsAndChangesNothing) {
    OpenLevels(0, 0);
    GameObject* screen = ui().gameLevel.get();
    Debug::ClearHistory();
    // With nothing passed only 1-1 is open. The tap logs the button's name and the pair, then
    // leaves the screen, the current stage and the empty record as they were.
    Click("Level_2/SubLevel_1");
    EXPECT_TRUE(Debug::Contains("SubLevel_1"));
    EXPECT_TRUE(Debug::Contains("2:1"));
    EXPECT_EQ(ui().gameLevel.get(), screen);
    EXPECT_FALSE(ui().loading);
    EXPECT_EQ(GameLevel::current_level_id, 1);
    EXPECT_EQ(GameLevel::current_sub_level_id, 1);
    EXPECT_EQ(GameLevel::current_sub_level_info->waveNum, 0);
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
}

TEST_F(GameLevelTest, AnOpenTapEntersTheStageThroughTheLoadingScreen) {
    OpenLevels(1, 3);
    Debug::ClearHistory();
    Click("Level_1/SubLevel_2");  // a passed stage may be played again
    EXPECT_TRUE(Debug::Contains("1:2"));
    EXPECT_EQ(GameLevel::current_level_id, 1);
    EXPECT_EQ(GameLevel::current_sub_level_id, 2);
    // The pointers are compared, so the current info must be the table's own record and not an
    // equal copy.
    EXPECT_EQ(GameLevel::current_sub_level_info, LevelConfig::Instance().getSubLevel(1, 2));
    // Replaying a passed stage leaves the next pair where the saved progress puts it, at (2, 1).
    EXPECT_EQ(GameLevel::next_level_id, 2);
    EXPECT_EQ(GameLevel::next_sub_level_id, 1);
    EXPECT_FALSE(ui().gameLevel);
    ASSERT_TRUE(ui().loading);
    EXPECT_EQ(ui().loading->transform()->localPosition().z, -26.0f);
    // The tap only opens the loading screen; the state does not change with it.
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
}

// A stage that the saved progress opens but the level table lacks cannot be played: it looks
// locked, and a tap only logs.
TEST_F(GameLevelTest, AnOpenStageMissingFromTheTableIsNotPlayable) {
    Launch();
    // The erase comes after the launch, which reloads the table, and before the screen opens, so
    // the locks are drawn from the reduced table.
    LevelConfig::Instance().levels.at(1).subLevels.erase(3);
    UserData::Instance().passedLevelId = 1;
    UserData::Instance().passedSubLevelId = 2;
    Click("StartGame");
    ASSERT_TRUE(ui().gameLevel);
    // With (1, 2) passed the third letter would be "U" if the table still held 1-3.
    EXPECT_EQ(Look(1), "U:UUL");
    // The two checks differ here: the first looks at progress alone, while being playable also
    // needs a record in the table.
    EXPECT_TRUE(GameLevel::isSubLevelOpenForUser(1, 3));
    EXPECT_FALSE(GameLevel::isPlayable(1, 3));
    GameObject* screen = ui().gameLevel.get();
    Debug::ClearHistory();
    Click("Level_1/SubLevel_3");
    EXPECT_TRUE(Debug::Contains("stage 1-3 is not in the level table"));
    EXPECT_EQ(ui().gameLevel.get(), screen);
    EXPECT_FALSE(ui().loading);
    EXPECT_EQ(GameLevel::current_level_id, 1);
    EXPECT_EQ(GameLevel::current_sub_level_id, 3);  // as the opening set it
    ASSERT_NE(GameLevel::current_sub_level_info, nullptr);
    EXPECT_EQ(GameLevel::current_sub_level_info->waveNum, 0);
    EXPECT_EQ(UserData::Instance().passedSubLevelId, 2);
    Click("Level_1/SubLevel_2");  // a stage the table holds still starts
    EXPECT_TRUE(ui().loading);
}

TEST_F(GameLevelTest, CloseAndTheBackKeyReturnToTheMenuOverTheUndimmedBackground) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "Close");
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        OpenLevels(0, 0);
        if (byBackKey)
            ReleaseBack();
        else
            Click("Close");
        Frames(1);
        EXPECT_EQ(Screens(), (std::vector<std::string>{"GameMenu", "BackGround", "SpecialEffect"}));
        EXPECT_EQ(BackgroundSprite()->color, Color(1, 1, 1, 1));
        EXPECT_EQ(ui().backGround->transform()->localPosition().z, 0.0f);
        EXPECT_EQ(UIManager::gameState, GS::GameMenu);
        // One release of the back key closes this screen and must not quit the application as
        // well.
        EXPECT_FALSE(Application::isQuitting());
    }
}

TEST_F(GameLevelTest, TheShopButtonsOpenTheirShopsInFrontWithTheScreenKept) {
    struct Case {
        // Pointers to members let one loop cover both shops: the template the button uses and the
        // reference that holds the opened shop.
        const char* button;
        const Template* UIManager::*prefab;
        Ref<GameObject> UIManager::*shop;
    };
    const Case cases[] = {{"GoldShop", &UIManager::GoldShopPrefab, &UIManager::GoldShop},
                          {"MoneyShop", &UIManager::MoneyShopPrefab, &UIManager::MoneyShop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        OpenLevels(0, 0);
        // A bare object named after the button serves as the shop. The lambda copies the name
        // pointer, which refers to a string literal, so it stays valid after the row is gone.
        ui().*c.prefab = Template::Register(std::string("test.") + c.button,
                                            [name = c.button] { return GameObject::Create(name); });
        // Opening level selection already dims the background, so it is shown anew here; the dark
        // colour checked below then comes from the shop button.
        ui().ShowBackGround(0, 0);
        Click(c.button);
        GameObject* shop = (ui().*c.shop).get();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->transform()->localPosition().z, -6.0f);
        EXPECT_EQ(BackgroundSprite()->color, Color(0.25f, 0.25f, 0.25f, 1));
        EXPECT_TRUE(ui().gameLevel);
    }
}

TEST_F(GameLevelTest, WithoutShopTemplatesTheShopButtonsOnlyDimTheBackground) {
    OpenLevels(0, 0);
    ui().ShowBackGround(0, 0);
    Click("GoldShop");
    Click("MoneyShop");
    // With no template the press adds no screen, and level selection stays in place.
    EXPECT_EQ(Screens(), (std::vector<std::string>{"GameLevel", "BackGround", "SpecialEffect"}));
    EXPECT_EQ(BackgroundSprite()->color, Color(0.25f, 0.25f, 0.25f, 1));
}

TEST_F(GameLevelTest, ASubLevelButtonOutsideALevelGroupIsIgnored) {
    OpenLevels(5, 3);  // everything open
    // "Level_x" carries no level number, so the button's parent names no stage even though
    // "SubLevel_1" looks valid. The message is sent directly because this group is not part of the
    // screen.
    GameObject* group = GameObject::Create("Level_x");
    GameObject* button = GameObject::Create("SubLevel_1", group->transform());
    ui().gameLevel->SendMessage("ButtonMessage", button);
    Frames(1);
    EXPECT_TRUE(ui().gameLevel);
    EXPECT_FALSE(ui().loading);
    // The opening set 6, the level after the last passed pair (5, 3), and the ignored button
    // leaves it alone.
    EXPECT_EQ(GameLevel::current_level_id, 6);
}
}  // namespace
