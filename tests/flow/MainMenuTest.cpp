/*
 * Tests the MainMenu and Information screens, put in place of the prefabs the UI would otherwise
 * use. MainMenu ignores its buttons until its intro reports its end, so most tests launch, wait
 * for the intro and only then click. The information panel closes on any button, but acts on one
 * message only. Leaving by "ExitGame" writes the preference keys and not the save file.
 */
#include "flow/Information.h"
#include "flow/MainMenu.h"
#include "flow/MainMenuTemplates.h"
#include "flow/MenuFixture.h"
#include "platform/storage/Preferences.h"

namespace {
using GS = UIManager::GameState;
using MainMenuTemplates::informationTemplate;
using MainMenuTemplates::mainMenuTemplate;

class MainMenuTest : public MenuTest {
  protected:
    // A launch whose main menu carries MainMenu.
    void LaunchWithMainMenu() {
        // The scene comes first because it brings the UI whose prefabs are replaced, and the
        // replacing must be done before the menu is built. The 1.2 seconds bring the menu up with
        // its intro still running, which the first test relies on.
        SceneManager::LoadScene(0);
        ui().gameMenuPrefab = mainMenuTemplate();
        ui().infoPrefab = informationTemplate();
        RunFor(1.2);
        ASSERT_TRUE(IsOpen("MainMenu"));
    }
    // Outlasts the half-second intro even if that has only just begun.
    static void WaitForIntro() { RunFor(0.6); }
};

TEST_F(MainMenuTest, ButtonsCountOnlyOnceTheIntroHasEnded) {
    LaunchWithMainMenu();
    // Each click runs a single frame, so all three fall within the intro.
    Click("StartGame");
    Click("HelpAbout");
    Click("ExitGame");
    EXPECT_TRUE(IsOpen("MainMenu"));
    EXPECT_EQ(UIManager::gameState, GS::GameMenu);
    EXPECT_FALSE(Application::isQuitting());
    WaitForIntro();
    Click("StartGame");
    EXPECT_FALSE(IsOpen("MainMenu"));
    EXPECT_TRUE(IsOpen("GameLevel"));
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
}

TEST_F(MainMenuTest, WaysOn) {
    struct Case {
        const char* button;
        const char* screen;
        GS state;
    };
    const Case cases[] = {{"SetAnOption", "GameSetting", GS::GameSetting},
                          {"HelpAbout", "Information", GS::Info}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        LaunchWithMainMenu();
        WaitForIntro();
        Click(c.button);
        EXPECT_EQ(Screens(), (std::vector<std::string>{c.screen, "BackGround", "SpecialEffect"}));
        EXPECT_EQ(UIManager::gameState, c.state);
    }
}

TEST_F(MainMenuTest, ExitGameKeepsThePreferenceKeysButNotTheSaveFile) {
    LaunchWithMainMenu();
    WaitForIntro();
    // The whole text is kept, so that a write carrying the new gold would show as a difference.
    const std::string saved = SaveFile();
    UserData::Instance().goldNum = 5;
    Click("ExitGame");
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Preferences::GetInt("playerGoldNum"), 5);
    EXPECT_EQ(SaveFile(), saved);
}

TEST_F(MainMenuTest, TheMenuHasNoBackKeyOfItsOwn) {
    LaunchWithMainMenu();
    WaitForIntro();
    // The intro is over by now, so the key is not ignored merely because the menu is still waiting
    // for it.
    ReleaseBack();
    EXPECT_FALSE(Application::isQuitting());
    EXPECT_TRUE(IsOpen("MainMenu"));
}

TEST_F(MainMenuTest, AnyButtonClosesTheInformationPanelToTheUndimmedBackground) {
    // "Other" is no closing word; it shows that the panel does not look at the button's name.
    for (const char* button : {"Close", "Other"}) {
        SCOPED_TRACE(button);
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        LaunchWithMainMenu();
        WaitForIntro();
        Click("HelpAbout");
        // Dimmed after the panel has opened, so the white expected below can only come from
        // closing it.
        ui().ShowBackGround(1, 0);  // dimmed, as behind level selection
        Click(button);
        EXPECT_EQ(Screens(), (std::vector<std::string>{"MainMenu", "BackGround", "SpecialEffect"}));
        EXPECT_EQ(BackgroundSprite()->color, Color(1, 1, 1, 1));
        EXPECT_EQ(UIManager::gameState, GS::GameMenu);
    }
}

TEST_F(MainMenuTest, TheInformationPanelClosesOnTheFirstMessageOnly) {
    LaunchWithMainMenu();
    WaitForIntro();
    Click("HelpAbout");
    GameObject* panel = ui().info.get();
    // Sent directly, because a click would run a frame and the panel would be gone before the
    // second message.
    panel->SendMessage("ButtonMessage");
    EXPECT_FALSE(panel->GetComponent<Information>()->canClick);
    // A second message in the same frame would show the background undimmed again.
    ui().ShowBackGround(1, 0);
    panel->SendMessage("ButtonMessage");
    // Still the quarter grey set between the two messages; white would mean that the second one
    // was acted on.
    EXPECT_EQ(BackgroundSprite()->color, Color(0.25f, 0.25f, 0.25f, 1));
    Frames(1);
    EXPECT_FALSE(ui().info);
    EXPECT_TRUE(IsOpen("MainMenu"));
}
}  // namespace
