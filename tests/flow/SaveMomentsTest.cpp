// Every moment at which the game keeps the player's progress, and the moments at which it must
// not: each row reaches a screen, changes progress (gold, stock, a volume), takes one way out
// and reads the two files on disk, the saved progress "UserData.xml" and the preference file
// "prefs.xml".
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/ObjectBuffer.h"
#include "battle/player/PlayerManager.h"
#include "content/Content.h"
#include "data/GameData.h"
#include "data/GoldPropConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/UserData.h"
#include "flow/GamePause.h"
#include "flow/GameSetting.h"
#include "flow/MainMenuTemplates.h"
#include "flow/shops/ShopFixture.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UISlider.h"

namespace {
// Declared ahead because Moment's functions take the fixture, while the fixture in turn needs
// Moment complete as its parameter type.
class SaveMomentTest;

// What a way out leaves in each file: the texts it must hold afterwards, none of which it held
// before; with no texts, the file must be exactly as it was (or still missing).
struct Kept {
    // A non-empty list checks just its own texts, so other changes to that file go unnoticed; an
    // empty list is the stricter case, as the whole file is compared.
    std::vector<std::string> save;
    std::vector<std::string> prefs;
};

// One row of the table. The functions receive the fixture when the test runs, so the rows can be
// built before any fixture exists. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct Moment {
    const char* name;
    // The files are first read between these two steps. A change made in reach therefore belongs
    // to the starting state, and the change under test has to be made in leave.
    std::function<void(SaveMomentTest&)> reach;  // the screen, with progress as saved
    std::function<Kept(SaveMomentTest&)> leave;  // a change of progress, then the way out
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.name;
}

// Runs one Moment per test. The row functions are lambdas outside the class, so whatever they call
// must be public here; that is why the inherited helpers are named again under public.
class SaveMomentTest : public ShopTest, public ::testing::WithParamInterface<Moment> {
  public:
    // Each row launches the game as it needs.
    void SetUp() override { MenuTest::SetUp(); }

    // What the rows drive the game with.
    using EngineTest::Frames;
    using EngineTest::RunFor;
    using GameTest::Launch;
    using GameTest::ui;
    using MenuTest::Click;
    using MenuTest::IsOpen;
    using MenuTest::ReleaseBack;
    using ShopTest::EnterStage;
    using ShopTest::OpenLevels;

    // The main menu that carries the alternative component, its intro played out.
    void LaunchWithAlternativeMenu() {
        SceneManager::LoadScene(0);
        // The swap comes after the scene load and before the first frames run, so that the menu
        // opened during the next 1.2 seconds is made from this template.
        ui().gameMenuPrefab = MainMenuTemplates::mainMenuTemplate();
        RunFor(1.2);
        ASSERT_TRUE(IsOpen("MainMenu"));
        RunFor(0.6);
    }
    void OpenSettings() {
        Launch();
        Click("SetAnOption");
        // A failed ASSERT leaves just this helper and not the test, so the test body asks
        // HasFatalFailure() once reach has returned.
        ASSERT_TRUE(ui().gameSetting);
    }
    void EnterStageWithTank() {
        Launch();
        EnterStage();
        ASSERT_TRUE(PlayerManager::playerTransform);
    }
    void OpenPause() {
        EnterStageWithTank();
        Click("Pause");
        ASSERT_TRUE(ui().pause);
    }
    // A stage running with every fire power prop used up (each use written at once).
    void EnterStageWithoutFirePower() {
        EnterStageWithTank();
        // Stops exactly at zero, because one more click would open the out-of-stock dialog. With 3
        // in stock it clicks three times; the limit of 10 keeps a click that uses nothing from
        // looping for ever, and the assertion below then reports it.
        for (int i = 0; i < 10 && Stock(15) > 0; ++i) Click("FirePower");
        ASSERT_EQ(Stock(15), 0);
    }
    void OpenTankUpgrades() {
        Launch();
        OpenLevels();
        // The screen is put under UIParent directly, not opened by a click, so a failure to build
        // it shows up here as a null child.
        ASSERT_NE(UIKit::AddChild(ui().UIParent, Content::GameShopTemplate(), -26), nullptr);
        RunFor(0.5);  // the opening animation
    }

    // A coin dropped where the tank stands is picked up as in battle: 10 more gold, kept in
    // memory only.
    void CollectCoin() {
        constexpr int kCoinPool = 8;  // the battle scene's pool of coins
        const int gold = Gold();
        ASSERT_NE(
            ObjectBuffer::InstantiateObject(kCoinPool, PlayerManager::playerTransform->position(),
                                            Quaternion::identity()),
            nullptr);
        Frames(2);
        // Demanding exactly 10 more, say 50 to 60, shows that the coin was picked up once within
        // the two frames. Memory now differs from the save file, which the rows that expect no
        // write rely on.
        ASSERT_EQ(Gold(), gold + 10);
    }
    // Gold that only a write would keep, where no play can bring any.
    static void ChangeGold() { UserData::Instance().goldNum += 7; }
    static int Gold() { return UserData::Instance().goldNum; }
    static int Stock(int propId) {
        // A prop the player has no entry for counts as 0, so a row can compare stock before and
        // after a first purchase without a special case.
        const UserProp* p = UserData::Instance().GetUserProp(propId);
        return p ? p->num : 0;
    }
    // The screen must be open, as its component is reached through the live object. In both
    // screens index 0 is the sound slider and 1 the music slider; at() throws on an index out of
    // range.
    UISlider& PauseSlider(size_t i) { return *ui().pause->GetComponent<GamePause>()->slider.at(i); }
    UISlider& SettingsSlider(size_t i) {
        return *ui().gameSetting->GetComponent<GameSetting>()->slider.at(i);
    }

    // The texts of the two files for a value.
    static std::string SavedGold() { return "<goldNum>" + std::to_string(Gold()) + "</goldNum>"; }
    // The stock is read at the time of the call, so call this after the change. For prop 15 with 4
    // left it gives "<propId>15</propId><num>4</num>"; having the id in the text keeps an equal
    // count of another prop from matching.
    static std::string SavedStock(int propId) {
        return "<propId>" + std::to_string(propId) + "</propId><num>" +
               std::to_string(Stock(propId)) + "</num>";
    }
    static std::string PrefsKey(const std::string& key, const std::string& value) {
        return "key=\"" + key + "\" value=\"" + value + "\"";
    }
    static std::string PrefsGold() { return PrefsKey("playerGoldNum", std::to_string(Gold())); }

    // Reads the disk anew at each call. An empty result stands for a missing file, which stays
    // distinct from a file that is present but empty.
    std::optional<std::string> OnDisk(const char* name) const {
        return FileSystem::ReadFile(dataFile(name));
    }
};

// A local static is built on the first call, so the instantiation at the end of the file cannot
// meet an unbuilt table, whatever the order of static initialisation.
const std::vector<Moment>& Moments() {
    using T = SaveMomentTest;
    static const std::vector<Moment> moments = {
        // ---- the main menus and the settings ----
        {"MainMenuExitGame", [](T& t) { t.Launch(); },
         [](T&) {
             // The gold is changed after the first reading of the files, so its new text cannot be
             // there yet. Quitting just raises a flag here, and the test goes on to read what was
             // written.
             T::ChangeGold();
             T::Click("ExitGame");
             EXPECT_TRUE(Application::isQuitting());
             return Kept{{T::SavedGold()}, {T::PrefsGold()}};
         }},
        {"MainMenuBackKeyWritesNothing", [](T& t) { t.Launch(); },
         [](T&) {
             // The back key quits as the exit button does, yet the changed gold must reach neither
             // file.
             T::ChangeGold();
             T::ReleaseBack();
             EXPECT_TRUE(Application::isQuitting());
             return Kept{};
         }},
        {"AlternativeMainMenuExitGameWritesOnlyThePreferences",
         [](T& t) { t.LaunchWithAlternativeMenu(); },
         [](T&) {
             T::ChangeGold();
             T::Click("ExitGame");
             EXPECT_TRUE(Application::isQuitting());
             // The empty first list is a check of its own: the save file must stay unchanged
             // although the gold in memory has moved on.
             return Kept{{}, {T::PrefsGold()}};
         }},
        {"SettingsClose", [](T& t) { t.OpenSettings(); },
         [](T& t) {
             t.SettingsSlider(1).SetValue(0.0f);
             T::Click("Close");
             EXPECT_TRUE(t.IsOpen("GameMenu"));
             return Kept{{"<musicVolume>0</musicVolume>"}, {}};
         }},
        {"SettingsBackKey", [](T& t) { t.OpenSettings(); },
         [](T& t) {
             t.SettingsSlider(0).SetValue(0.0f);
             T::ReleaseBack();
             EXPECT_TRUE(t.IsOpen("GameMenu"));
             return Kept{{"<soundVolume>0</soundVolume>"}, {}};
         }},
        {"SettingsSlidersWriteNothingUntilTheScreenCloses", [](T& t) { t.OpenSettings(); },
         [](T& t) {
             t.SettingsSlider(0).SetValue(0.0f);
             t.SettingsSlider(1).SetValue(0.0f);
             // Gives a delayed write time to happen, so that an unchanged file means more than a
             // check made too early.
             T::RunFor(0.5);
             return Kept{};
         }},

        // ---- the battle: HUD, pause screen, result screen ----
        {"GoldCollectedInBattleWritesNothing", [](T& t) { t.EnterStageWithTank(); },
         [](T& t) {
             t.CollectCoin();
             T::RunFor(0.5);
             return Kept{};
         }},
        {"PauseQuit", [](T& t) { t.EnterStageWithTank(); },
         [](T& t) {
             t.CollectCoin();
             T::Click("Pause");
             t.PauseSlider(1).SetValue(0.0f);
             T::Click("Quit");
             EXPECT_TRUE(Application::isQuitting());
             // The preference key is matched letter by letter as spelled here, so it has to change
             // together with the code that writes it.
             return Kept{{T::SavedGold(), "<musicVolume>0</musicVolume>"},
                         {T::PrefsGold(), T::PrefsKey("MusicVulome", "0")}};
         }},
        {"PauseSlidersWriteNothing", [](T& t) { t.OpenPause(); },
         [](T& t) {
             t.PauseSlider(0).SetValue(0.0f);
             t.PauseSlider(1).SetValue(0.0f);
             T::RunFor(0.5);
             return Kept{};
         }},
        {"PauseContinueWritesNothing", [](T& t) { t.OpenPause(); },
         [](T& t) {
             t.PauseSlider(1).SetValue(0.0f);
             T::Click("Continue");
             T::RunFor(0.5);
             EXPECT_EQ(UIManager::gameState, UIManager::GameState::run);
             return Kept{};
         }},
        {"PauseReturnGameLevelWritesNothing", [](T& t) { t.OpenPause(); },
         [](T& t) {
             t.PauseSlider(1).SetValue(0.0f);
             T::Click("ReturnGameLevel");
             // The change of screen takes some time; the state is read once it has finished, and
             // the files after that.
             T::RunFor(1.0);
             EXPECT_EQ(UIManager::gameState, UIManager::GameState::SelectLevel);
             return Kept{};
         }},
        {"HudBackKeyWritesNothing", [](T& t) { t.EnterStageWithTank(); },
         [](T& t) {
             t.CollectCoin();
             T::ReleaseBack();
             T::RunFor(1.0);
             EXPECT_EQ(UIManager::gameState, UIManager::GameState::SelectLevel);
             return Kept{};
         }},
        {"HudPropUsed", [](T& t) { t.EnterStageWithTank(); },
         [](T&) {
             // Taken before the click so the row does not depend on the starting stock: with 3 it
             // expects 2, and the text with 2 in the save file.
             const int stock = T::Stock(15);
             T::Click("FirePower");
             EXPECT_EQ(T::Stock(15), stock - 1);
             return Kept{{T::SavedStock(15)}, {}};
         }},
        {"HudPropWithNoneLeftWritesNothing", [](T& t) { t.EnterStageWithoutFirePower(); },
         [](T& t) {
             // Clicking a prop that has run out changes no progress. Without the coin, memory
             // would equal the save file and the test's check that progress did change would fail.
             t.CollectCoin();
             T::Click("FirePower");
             EXPECT_TRUE(t.ui().hintShop);
             return Kept{};
         }},
        {"OutOfStockDialogGrant", [](T& t) { t.EnterStageWithoutFirePower(); },
         [](T& t) {
             T::Click("FirePower");
             T::Click("Confirm");
             EXPECT_FALSE(t.ui().hintShop);
             // The stock was brought to 0 on the way here, so after the grant it equals the pack's
             // number itself, with nothing to add.
             EXPECT_EQ(T::Stock(15),
                       MoneyPropConfig::Instance().getMoneyPropByPropName("FirePower")->num);
             return Kept{{T::SavedStock(15)}, {}};
         }},
        {"OutOfStockDialogCancelWritesNothing", [](T& t) { t.EnterStageWithoutFirePower(); },
         [](T& t) {
             // Needed for the same reason as in the row for a prop with none left: cancelling
             // changes nothing that a write could show.
             t.CollectCoin();
             T::Click("FirePower");
             T::Click("Cancel");
             EXPECT_FALSE(t.ui().hintShop);
             return Kept{};
         }},
        {"ResultScreenWon", [](T& t) { t.EnterStageWithTank(); },
         [](T& t) {
             t.CollectCoin();
             t.ui().ShowGameWin(-26);  // as the wave director does after the last wave
             T::Frames(1);
             return Kept{{T::SavedGold(), "<passedLevelId>1</passedLevelId>"}, {}};
         }},
        {"ResultScreenLost", [](T& t) { t.EnterStageWithTank(); },
         [](T& t) {
             t.CollectCoin();
             // Damage far beyond what the tank can take, so that one hit loses the stage; the
             // result screen is up within the two frames that follow.
             PlayerManager::ApplyNPCDamage(1e9f);
             T::Frames(2);
             EXPECT_TRUE(t.ui().gameOver);
             return Kept{{T::SavedGold()}, {}};
         }},

        // ---- the shops ----
        {"GoldUpgradeBought",
         [](T& t) {
             t.EnterStageWithTank();
             T::Click("GoldShop");
         },
         [](T&) {
             T::Click("Button2");
             EXPECT_EQ(UserData::Instance().attribute.moveSpeedLevel, 1);
             // Both texts must be new to the file, so the purchase has to raise the level and
             // change the gold as well.
             return Kept{{"<moveSpeedLevel>1</moveSpeedLevel>", T::SavedGold()}, {}};
         }},
        {"PropPackBought",
         [](T& t) {
             t.Launch();
             t.OpenLevels();
             T::Click("MoneyShop");
         },
         [](T&) {
             // Button1 belongs to the offer at index 1. The id and number come from the
             // configuration, so new figures there do not break the row.
             const MoneyProp& offer = MoneyPropConfig::Instance().moneyProps.at(1);
             const int stock = T::Stock(offer.propId);
             T::Click("Button1");
             EXPECT_EQ(T::Stock(offer.propId), stock + offer.num);
             return Kept{{T::SavedStock(offer.propId), T::SavedGold()}, {}};
         }},
        {"GoldPackConfirmed",
         [](T& t) {
             t.Launch();
             t.OpenLevels();
             T::Click("GoldShop");
             T::Click("MoreGold");
         },
         [](T&) {
             const int gold = T::Gold();
             T::Click("Button1");
             T::Click("Confirm");
             // In this shop Button1 leads to the entry at index 2, unlike the prop shop, where
             // button and index agree. The gold arrives after Confirm.
             EXPECT_EQ(T::Gold(), gold + MoneyGoldConfig::Instance().moneyGolds.at(2).gold);
             return Kept{{T::SavedGold()}, {}};
         }},
        {"GoldPackCancelledWritesNothing",
         [](T& t) {
             t.Launch();
             t.OpenLevels();
             T::Click("GoldShop");
             T::Click("MoreGold");
         },
         [](T& t) {
             // A cancelled purchase leaves the gold alone, so it is changed by hand to make an
             // unwanted write visible.
             T::ChangeGold();
             T::Click("Button1");
             T::Click("Cancel");
             T::Click("Close");
             EXPECT_FALSE(t.ui().moneyGoldShop);
             return Kept{};
         }},
        {"TankUpgradeReturn", [](T& t) { t.OpenTankUpgrades(); },
         [](T&) {
             T::Click("UpgradeButton1");
             EXPECT_EQ(PlayerManager::playerAttribute[0].weaponsLevel, 1);
             T::Click("Return");
             // Return writes to both files: the gold left after the upgrade goes to each, the
             // weapon level to the preferences under a key ending in the tank's index, 0.
             return Kept{{T::SavedGold()}, {T::PrefsGold(), T::PrefsKey("weaponsLevel0", "1")}};
         }},
        {"TankUpgradeBoughtWritesNothingBeforeReturn", [](T& t) { t.OpenTankUpgrades(); },
         [](T&) {
             T::Click("UpgradeButton1");
             EXPECT_EQ(PlayerManager::playerAttribute[0].weaponsLevel, 1);
             // The upgrade itself has already changed the gold in memory, so no extra change is
             // needed for the check that progress differs from the file.
             T::Click("Continue");
             T::RunFor(1.0);
             return Kept{};
         }},
    };
    return moments;
}

TEST_P(SaveMomentTest, TheFilesOnDiskHoldWhatThisMomentKeeps) {
    const Moment& moment = GetParam();
    moment.reach(*this);
    // Stops here if the screen was not reached; otherwise the row would act on objects that may be
    // null.
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<std::string> save = OnDisk("UserData.xml");
    // Not asserted, since this file may not exist yet; the comparisons below accept a file missing
    // both before and after.
    const std::optional<std::string> prefs = OnDisk("prefs.xml");
    ASSERT_TRUE(save) << "the launch writes the first save";

    // The row builds its expected texts after its change, from the values then in memory, so they
    // describe the new state.
    const Kept kept = moment.leave(*this);
    // What the app does as it ends: the preference store persists what it holds in memory.
    Preferences::Save();

    const std::optional<std::string> saveNow = OnDisk("UserData.xml");
    const std::optional<std::string> prefsNow = OnDisk("prefs.xml");
    if (kept.save.empty()) {
        EXPECT_EQ(saveNow, save) << "the save file was written";
        // The progress did change: a write here would have shown.
        EXPECT_NE(GameData::Instance().SerializeObject(UserData::Instance()), *save);
    }
    // Looking on both sides proves a write. If gold goes from 50 to 60, "<goldNum>60</goldNum>"
    // must be absent before and present after; a text already there would pass with nothing
    // written.
    for (const std::string& text : kept.save) {
        EXPECT_EQ(save->find(text), std::string::npos) << "held before: " << text;
        EXPECT_NE(saveNow.value_or("").find(text), std::string::npos) << "not kept: " << text;
    }
    if (kept.prefs.empty()) {
        EXPECT_EQ(prefsNow, prefs) << "the preference file was written";
    }
    for (const std::string& text : kept.prefs) {
        // A missing file is searched as an empty text, so it counts as not holding the value
        // before and as a failure afterwards.
        EXPECT_EQ(prefs.value_or("").find(text), std::string::npos) << "held before: " << text;
        EXPECT_NE(prefsNow.value_or("").find(text), std::string::npos) << "not kept: " << text;
    }
}

// Makes one test per row and names it after the row, so a single way out can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, SaveMomentTest, ::testing::ValuesIn(Moments()),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.name);
                         });
}  // namespace
