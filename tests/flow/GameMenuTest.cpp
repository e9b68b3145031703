/*
 * Drives the main menu by its buttons and the back key, and checks the screen, game state and
 * background each one leaves, and which of two stores it writes: the save file or the preference
 * keys. Each test launches the game, acts through a click, a key or a direct message, lets at
 * least one frame run and then reads the shared UIManager, UserData and Application state.
 * "ExitGame" writes both stores, while the back key quits without writing either.
 */
#include <filesystem>

#include "flow/GameMenu.h"
#include "flow/MenuFixture.h"
#include "platform/storage/Preferences.h"

namespace {
using GS = UIManager::GameState;

class GameMenuTest : public MenuTest {};

TEST_F(GameMenuTest, EachWayOnReplacesTheMenuWithItsScreen) {
    struct Case {
        const char* button;
        const char* screen;
        GS state;
        Color background;  // the level screen dims it; the others leave it as it was
    };
    const Case cases[] = {
        {"StartGame", "GameLevel", GS::SelectLevel, Color(0.25f, 0.25f, 0.25f, 1)},
        {"SetAnOption", "GameSetting", GS::GameSetting, Color(1, 1, 1, 1)},
        {"Help", "GameHelp", GS::Help, Color(1, 1, 1, 1)},
        {"About", "GameInfo", GS::Info, Color(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The fixture sets up once per test, not once per case, so the loop resets by itself;
        // otherwise a case would start on the screen the last one opened.
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        Launch();
        ASSERT_TRUE(ui().gameMenu);
        Click(c.button);
        // Comparing the whole list, front first, also shows that no second screen was opened along
        // with the wanted one.
        EXPECT_EQ(Screens(), (std::vector<std::string>{c.screen, "BackGround", "SpecialEffect"}));
        EXPECT_EQ(UIManager::gameState, c.state);
        EXPECT_EQ(BackgroundSprite()->color, c.background);
        EXPECT_FALSE(ui().gameMenu);
    }
}

TEST_F(GameMenuTest, OtherButtonNamesDoNothing) {
    Launch();
    GameObject* menu = ui().gameMenu.get();
    // Differs from "StartGame" in case alone, so a comparison that ignored case would open level
    // selection here.
    GameObject* stray = GameObject::Create("startgame");
    menu->SendMessage("ButtonMessage", stray);
    menu->SendMessage("ButtonMessage", static_cast<GameObject*>(nullptr));
    Frames(1);
    // Compares the object and not its name, since a menu closed and built again would carry the
    // same name.
    EXPECT_EQ(ui().gameMenu.get(), menu);
    EXPECT_EQ(UIManager::gameState, GS::GameMenu);
}

TEST_F(GameMenuTest, TheBackKeyQuitsAtOnceAndWritesNothing) {
    Launch();
    // Taken before the gold changes, so that any write after it would show as a difference in the
    // text.
    const std::string saved = SaveFile();
    UserData::Instance().goldNum = 5;  // a change that only a write would keep
    ReleaseBack();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(SaveFile(), saved);
    EXPECT_FALSE(Preferences::HasKey("SoundVulome"));
    EXPECT_FALSE(Preferences::HasKey("playerGoldNum"));
}

TEST_F(GameMenuTest, ExitGameWritesTheSaveFileAndThePreferenceKeysThenQuits) {
    Launch();
    UserData::Instance().goldNum = 5;
    Click("ExitGame");
    EXPECT_TRUE(Application::isQuitting());
    // The 5 was set in memory after the launch, so finding it in the file and under the key shows
    // that this click wrote both.
    EXPECT_NE(SaveFile().find("<goldNum>5</goldNum>"), std::string::npos);
    EXPECT_EQ(Preferences::GetInt("playerGoldNum"), 5);
    EXPECT_TRUE(Preferences::HasKey("SoundVulome"));
    EXPECT_TRUE(Preferences::HasKey("MusicVulome"));
}

// Help and about go back to the main menu by "Close" or by the back key, and leave the
// background as they found it.
TEST_F(GameMenuTest, HelpAndAboutReturnToTheMenuWithTheBackgroundUntouched) {
    struct Case {
        const char* opener;
        const char* screen;
        bool byBackKey;
    };
    const Case cases[] = {{"Help", "GameHelp", false},
                          {"Help", "GameHelp", true},
                          {"About", "GameInfo", false},
                          {"About", "GameInfo", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.byBackKey ? " by the back key" : " by Close"));
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        Launch();
        Click(c.opener);
        ASSERT_TRUE(IsOpen(c.screen));
        GameObject* background = ui().backGround.get();
        // Neither the white nor the quarter grey that other screens leave, so a reset to either
        // would be noticed.
        const Color marked(0.5f, 0.6f, 0.7f, 1.0f);
        BackgroundSprite()->color = marked;
        if (c.byBackKey)
            ReleaseBack();
        else
            Click("Close");
        // The click has run one frame and the back key two; one more lets the new menu run before
        // it is checked for a stray quit.
        Frames(1);
        EXPECT_EQ(Screens(), (std::vector<std::string>{"GameMenu", "BackGround", "SpecialEffect"}));
        EXPECT_EQ(UIManager::gameState, GS::GameMenu);
        EXPECT_EQ(ui().backGround.get(), background);
        EXPECT_EQ(BackgroundSprite()->color, marked);
        // The release that closed the screen does not also reach the new menu.
        EXPECT_FALSE(Application::isQuitting());
    }
}

}  // namespace
