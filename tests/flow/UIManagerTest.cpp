#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "battle/player/PlayerManager.h"
#include "data/GameData.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NpcPropConfig.h"
#include "flow/AdControl.h"
#include "flow/shops/ShopScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/GameFixture.h"

namespace {
namespace fs = std::filesystem;

using GS = UIManager::GameState;

class UIManagerTest : public GameTest {
  protected:
    AudioSource& music() { return *ui().musicSource(); }
    Color backgroundColor() {
        return ui()
            .backGround->transform()
            ->Find("Sprite")
            ->gameObject()
            ->GetComponent<UISprite>()
            ->color;
    }
    // A template of a screen with nothing on it.
    static const Template* Blank(const char* name) {
        return Template::Register(std::string("test.") + name,
                                  [name] { return GameObject::Create(name); });
    }
};

TEST_F(UIManagerTest, LaunchLoadsTheTablesWritesTheFirstRunFileAndShowsTheMenuOneSecondLater) {
    SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_EQ(UIManager::gameState, GS::Init);
    EXPECT_FALSE(LevelConfig::Instance().levels.empty());
    EXPECT_FALSE(MoneyGoldConfig::Instance().moneyGolds.empty());
    ASSERT_TRUE(fs::exists(dataFile("UserData.xml")));
    const std::string save = *FileSystem::ReadFile(dataFile("UserData.xml"));
    EXPECT_NE(save.find("<goldNum>1800</goldNum>"), std::string::npos);
    EXPECT_TRUE(UIManager::MultiLanguageMgr);
    EXPECT_TRUE(UIManager::SpecialEffect);

    RunFor(0.9);
    EXPECT_EQ(UIManager::gameState, GS::Init);
    RunFor(0.2);
    EXPECT_EQ(UIManager::gameState, GS::GameMenu);
    ASSERT_TRUE(ui().backGround);
    EXPECT_EQ(backgroundColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(music().clip, ui().backClip[0]);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop);
}

TEST_F(UIManagerTest, ADamagedTableStopsTheLaunchAtThatTable) {
    struct Case {
        const char* file;
        std::function<void(std::string&)> damage;  // empty: remove the file
        bool levelsLoaded;
    };
    const std::vector<Case> cases = {
        {"Levels.xml", nullptr, false},
        {"NpcProps.xml",
         [](std::string& t) {
             // The first record twice.
             const size_t begin = t.find("<NpcProp ");
             const size_t end = t.find("</NpcProp>", begin);
             ASSERT_NE(end, std::string::npos);
             t.insert(begin, t.substr(begin, end + 10 - begin));
         },
         true},
        {"GoldProps.xml",
         [](std::string& t) {
             const size_t at = t.find("MaxLevel=\"");
             ASSERT_NE(at, std::string::npos);
             t.replace(at, 8, "Mxx");
         },
         true},
        {"MoneyGolds.xml",
         [](std::string& t) {
             // A value of 10 MB: the message that names it stays short.
             const size_t at = t.find("Gold=\"");
             ASSERT_NE(at, std::string::npos);
             t.insert(at + 6, std::string(10 * 1024 * 1024, 'x'));
         },
         true},
    };
    const std::string packaged = Resources::DefaultRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Engine::Instance().Reset();
        UIManager::ResetClassState();
        fs::remove(dataFile("UserData.xml"));
        const std::string root = dataDir_ + "/res";
        fs::remove_all(root);
        fs::copy(packaged, root, fs::copy_options::recursive);
        const std::string path = root + "/Config/cn/" + c.file;
        if (c.damage) {
            std::string text = *FileSystem::ReadFile(path);
            c.damage(text);
            std::ofstream(path, std::ios::trunc) << text;
        } else {
            fs::remove(path);
        }
        Resources::SetRoots({root});  // a copy of the packaged assets with one table damaged
        LevelConfig::Instance().levels.clear();
        MoneyGoldConfig::Instance().moneyGolds.clear();
        Debug::ClearHistory();

        SceneManager::LoadScene(0);
        RunFor(2.0);
        EXPECT_EQ(LevelConfig::Instance().levels.empty(), !c.levelsLoaded);
        EXPECT_TRUE(MoneyGoldConfig::Instance().moneyGolds.empty());
        EXPECT_FALSE(fs::exists(dataFile("UserData.xml")));
        EXPECT_EQ(UIManager::gameState, GS::Init);
        EXPECT_FALSE(ui().backGround);
        EXPECT_TRUE(Debug::Contains(c.file));
        // The run ends with the fault instead of waiting for a first screen.
        EXPECT_TRUE(Application::isQuitting());
        EXPECT_NE(Application::quitError().find(std::string("Config/cn/") + c.file),
                  std::string::npos)
            << Application::quitError();
        EXPECT_LT(Application::quitError().size(), 600u);
        Application::ResetQuit();
        Resources::SetRoots({packaged});
    }
}

// Any error that leaves the launch ends the run with it, as a faulty table does, never as a
// run that waits for ever on a black screen: here the first-run save runs out of memory.
TEST_F(UIManagerTest, AnErrorThatLeavesTheLaunchEndsTheRun) {
    FileSystem::SetWriteStepHook(
        [](FileSystem::WriteStep, const std::string&) -> int { throw std::bad_alloc(); });
    SceneManager::LoadScene(0);
    RunFor(2.0);
    FileSystem::SetWriteStepHook(nullptr);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(Application::quitError(), "the game cannot go on: there is not enough memory");
    EXPECT_EQ(Debug::Count("the game cannot go on: there is not enough memory"), 1);
    EXPECT_EQ(UIManager::gameState, GS::Init);
    EXPECT_FALSE(ui().backGround);
}

// A second copy of the game on the same data folder plays, but saves nothing there and says so
// once; the first copy's files stay as they were.
TEST_F(UIManagerTest, ASecondCopyOnTheDataFolderPlaysWithoutSaving) {
    const int held = ::open(dataFile(".lock").c_str(), O_RDWR | O_CREAT, 0644);  // the first copy
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    Launch();
    EXPECT_EQ(UIManager::gameState, GS::GameMenu);
    EXPECT_EQ(UserData::Instance().goldNum, 1800);
    GameData::Instance().WriteUserData();
    UIManager::SaveData();
    Preferences::Save();
    EXPECT_FALSE(fs::exists(dataFile("UserData.xml")));
    EXPECT_FALSE(fs::exists(dataFile("prefs.xml")));
    EXPECT_EQ(Debug::Count("in use by another copy of the game"), 1);
    EXPECT_EQ(Debug::Count("cannot write"), 0);
    ::close(held);
}

TEST_F(UIManagerTest, SwitcherOpensReusesAndClosesScreens) {
    Launch();
    UIManager& u = ui();
    u.gameSettingPrefab = Blank("settings");
    u.GameLevelPrefab = Blank("level");
    u.GameScenePrefab = Blank("hud");
    u.gameOverPrefab = Blank("result");
    u.pausePrefab = Blank("pause");
    u.loadingPrefab = Blank("loading");

    // Settings at -1, scaled, state GameSetting; a second call keeps the same screen.
    u.ShowGameSetting();
    GameObject* settings = u.gameSetting.get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->transform()->localPosition(), Vector3(0, 0, -1));
    EXPECT_EQ(settings->transform()->localScale(), Vector3(0.88f, 0.88f, 1));
    EXPECT_EQ(UIManager::gameState, GS::GameSetting);
    UIManager::gameState = GS::GameMenu;
    u.ShowGameSetting();
    EXPECT_EQ(u.gameSetting.get(), settings);
    EXPECT_EQ(UIManager::gameState, GS::GameSetting);

    // A screen that destroys itself reads as closed, and the next Show makes a new one.
    Object::Destroy(settings);
    Frames(1);
    EXPECT_FALSE(u.gameSetting);
    u.ShowGameSetting();
    EXPECT_TRUE(u.gameSetting);

    // Level selection dims the background once; again while open it only sets the state.
    u.ShowGameLevel();
    EXPECT_EQ(backgroundColor(), Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_EQ(u.gameLevel->transform()->localScale(), Vector3(0.85f, 0.85f, 1));
    u.ShowBackGround(0, 0);
    u.ShowGameLevel();
    EXPECT_EQ(backgroundColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);

    // Mode 2 moves the background and plays the menu music but keeps its colour.
    u.ShowBackGround(2, -7);
    EXPECT_EQ(u.backGround->transform()->localPosition().z, -7.0f);
    EXPECT_EQ(backgroundColor(), Color(1, 1, 1, 1));

    // The HUD: created without a state change; shown again it starts the battle at once.
    UIManager::gameState = GS::SelectLevel;
    u.ShowGameScene(-1);
    EXPECT_EQ(UIManager::gameState, GS::SelectLevel);
    const AudioClip* battle = music().clip;
    EXPECT_TRUE(battle == u.backClip[1] || battle == u.backClip[2] || battle == u.backClip[3] ||
                battle == u.backClip[4]);
    u.ShowGameScene(-1);
    EXPECT_EQ(UIManager::gameState, GS::run);

    // Pause stops time; game over and win share one result screen.
    u.ShowGamePause(-26);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(u.pause->transform()->localPosition().z, -26.0f);
    u.ShowGameOver(-26);
    GameObject* result = u.gameOver.get();
    EXPECT_EQ(music().clip, u.backClip[5]);
    EXPECT_FALSE(music().loop);
    u.ShowGameWin(-30);
    EXPECT_EQ(u.gameOver.get(), result);
    EXPECT_EQ(result->transform()->localPosition().z, -26.0f);
    EXPECT_EQ(UIManager::gameState, GS::GameWin);
    EXPECT_EQ(music().clip, u.backClip[6]);
}

TEST_F(UIManagerTest, ReopenedShopsRefreshOrMove) {
    static int refreshes = 0;
    class CountingShop : public ShopScreen {
      public:
        void Refresh() override { ++refreshes; }
    };
    Launch();
    UIManager& u = ui();
    u.GoldShopPrefab = Template::Register("test.goldshop", [] {
        GameObject* go = GameObject::Create("goldshop");
        go->AddComponent<CountingShop>();
        return go;
    });
    u.MoneyGoldShopPrefab = Template::Register("test.moneygold", [] {
        GameObject* go = GameObject::Create("moneygold");
        go->AddComponent<ShopScreen>();
        return go;
    });
    refreshes = 0;
    u.ShowGoldShop(-5);
    const Vector3 at = u.GoldShop->transform()->localPosition();
    u.ShowGoldShop(-30);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(u.GoldShop->transform()->localPosition(), at);

    u.ShowMoneyGoldShop("GoldShop", GS::run, -10);
    auto* shop = u.moneyGoldShop->GetComponent<ShopScreen>();
    EXPECT_EQ(shop->lastUI, "GoldShop");
    EXPECT_EQ(shop->preGameState, GS::run);
    u.ShowMoneyGoldShop("Other", GS::GameMenu, -20);
    EXPECT_EQ(u.moneyGoldShop->transform()->localPosition().z, -20.0f);
    EXPECT_EQ(shop->lastUI, "GoldShop");
}

// The background dims what lies behind the screen that showed it: at the depth of another
// screen it goes behind that screen, but stays in front of the battle's effects root.
TEST_F(UIManagerTest, TheBackgroundIsDrawnBehindEveryScreenAtItsDepth) {
    Launch();
    UIManager& u = ui();
    u.gameOverPrefab = Blank("result");
    u.GoldShopPrefab = Blank("goldshop");
    auto order = [] {
        std::vector<std::string> names;
        for (const GameObject* go : UIRoot::Screens()) names.push_back(go->name());
        return names;
    };
    // A background made after the screen at its depth.
    u.CloseBackGround();
    Frames(1);
    u.ShowGameOver(-25);
    u.ShowBackGround(0, -25);
    EXPECT_EQ(order(),
              (std::vector<std::string>{"result", "BackGround", "GameMenu", "SpecialEffect"}));
    // A screen made after the background at its depth.
    u.ShowBackGround(1, -26);
    u.ShowGoldShop(-26);
    EXPECT_EQ(order().at(0), "goldshop");
    u.ShowBackGround(1, -26);
    EXPECT_EQ(order().at(0), "goldshop");
    EXPECT_EQ(order().at(1), "BackGround");
    u.ShowBackGround(1, 0);
    EXPECT_EQ(order().back(), "SpecialEffect");

    // Closed and shown again in one frame: a new background, which stays.
    u.CloseBackGround();
    u.ShowBackGround(1, 0);
    Frames(1);
    EXPECT_TRUE(u.backGround);
}

TEST_F(UIManagerTest, MusicFollowsTheMusicVolume) {
    Launch();
    UIManager& u = ui();
    u.MusicChange(0.0f);
    EXPECT_FALSE(music().isPlaying());
    u.PlayBackSound(5, false);  // volume 0: every selection stops the music
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().clip, u.backClip[5]);
    u.MusicChange(0.4f);  // starts the current clip again, looping
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().loop);
    EXPECT_FLOAT_EQ(music().volume, 0.4f);
}

TEST_F(UIManagerTest, OneShotSoundsFollowTheSoundVolume) {
    Launch();
    const AudioClip* clip = ui().backClip[0];
    Audio::ClearHistory();
    ui().SoundChange(0.0f);
    UIManager::PlayMusic(clip);
    EXPECT_TRUE(Audio::history().empty());
    ui().SoundChange(0.7f);
    UIManager::PlayMusic(clip);
    ASSERT_EQ(Audio::history().size(), 1u);
    EXPECT_FLOAT_EQ(Audio::history()[0].volume, 0.7f);
}

TEST_F(UIManagerTest, PreferenceKeysReadDefaultsAndRoundTrip) {
    Application::SetSystemLanguage("ChineseSimplified");
    UIManager::GetData();
    EXPECT_EQ(UIManager::preDay, -1);
    EXPECT_EQ(UIManager::dayLogIndex, 2);
    EXPECT_EQ(UIManager::showQuality, 0);
    EXPECT_EQ(UIManager::currentLang, "ChineseSimplified");
    EXPECT_EQ(PlayerManager::playerAttribute[1].armorLevel, 0);

    PlayerManager::playerAttribute[1].armorLevel = 7;
    UIManager::levelStarNum[49] = 3;
    UIManager::levelStarNum02[4] = 2;
    UIManager::SaveData();
    EXPECT_EQ(Preferences::GetInt("armorLevel1"), 7);
    EXPECT_EQ(Preferences::GetInt("levelStarNum49"), 3);
    EXPECT_EQ(Preferences::GetInt("levelStarNum024"), 2);
    EXPECT_EQ(Preferences::GetInt("levelStarNum4"), 0);
    EXPECT_TRUE(Preferences::HasKey("SoundVulome"));
    EXPECT_TRUE(Preferences::HasKey("MusicVulome"));
    PlayerManager::playerAttribute[1].armorLevel = 0;
    Application::SetSystemLanguage("English");  // a saved language no longer follows the device
    UIManager::GetData();
    EXPECT_EQ(PlayerManager::playerAttribute[1].armorLevel, 7);
    EXPECT_EQ(UIManager::currentLang, "ChineseSimplified");
}

TEST_F(UIManagerTest, ChineseLaunchUsesTheChineseBackground) {
    Application::SetSystemLanguage("ChineseTraditional");
    Launch();
    EXPECT_EQ(AdControl::control->Language, "CN");
    EXPECT_EQ(ui().backGround->name(), "BackGroundCN");
}
}  // namespace
