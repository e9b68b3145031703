/*
 * Drives the ad controller inside a test engine: the language it picks, the house ad text, the
 * rule that one controller survives, and the load, show, close and reload cycle of the
 * interstitial. Tests build controllers through MakeController and, where loading matters, advance
 * the engine, since a requested ad becomes ready only after some time. The system language and the
 * ad settings outlive a single test, so the fixture sets them again around each one.
 */
#include <filesystem>
#include <fstream>

#include "flow/AdControl.h"
#include "platform/ads/AdSettings.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"
#include "support/EngineFixture.h"

namespace {
class AdControlTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::ClearHistory();
        AdSettings::Reload();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Neither a language nor an ad setting chosen by one test may reach the next.
        Application::SetSystemLanguage("English");
        AdSettings::Reload();
    }
    static AdControl* MakeController() {
        return GameObject::Create("AdControl")->AddComponent<AdControl>();
    }
};

TEST_F(AdControlTest, LanguageFromTheSystemLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Chinese", "CN"}, {"ChineseSimplified", "CN"}, {"ChineseTraditional", "CN"},
        {"English", "EN"}, {"Japanese", "EN"},          {"Unknown", "EN"},
    };
    for (auto [system, lang] : cases) {
        // Each row starts from a reset engine, because a controller made beside a living one
        // removes itself.
        Engine::Instance().Reset();
        Application::SetSystemLanguage(system);
        EXPECT_EQ(MakeController()->Language, lang) << system;
    }
}

// The stand-in's house ads (banner and card) speak the language of every other screen, with
// the same dash in both.
TEST_F(AdControlTest, TheHouseAdsSpeakThePlayersLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ChineseTraditional", "坦克大战 — 自家广告"},
        {"ChineseSimplified", "坦克大战 — 自家广告"},
        {"English", "Tank — house ad"},
    };
    for (auto [system, text] : cases) {
        Engine::Instance().Reset();
        Application::SetSystemLanguage(system);
        MakeController();
        EXPECT_EQ(AdService::houseText(), text) << system;
    }
}

TEST_F(AdControlTest, ASecondControllerRemovesItselfAndTheFirstStays) {
    Application::SetSystemLanguage("ChineseSimplified");
    AdControl* first = MakeController();
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, which
    // a raw pointer could not.
    Ref<AdControl> second = MakeController();
    EXPECT_EQ(AdControl::control.get(), first);
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdControl::control.get(), first);
    EXPECT_EQ(first->Language, "CN");
    EXPECT_TRUE(first->gameObject()->persistent());
}

TEST_F(AdControlTest, InterstitialShownOnlyOnceLoadedAndReloadedAfterClosing) {
    AdControl* ads = MakeController();
    Frames(1);  // first activation asks for the first interstitial
    auto pending = ads->interstitial;
    ads->showInterstitialAd();  // not loaded yet: nothing shows, a new one is requested
    EXPECT_EQ(FullScreenAd::Showing(), nullptr);
    EXPECT_NE(ads->interstitial, pending);
    // Half a second is enough for the new request to load; the banner appears within the same
    // time.
    RunFor(0.5);
    EXPECT_TRUE(ads->interstitial->IsReady());
    EXPECT_NE(AdBanner::Visible(), nullptr);
    ads->showInterstitialAd();
    ASSERT_NE(FullScreenAd::Showing(), nullptr);
    EXPECT_TRUE(Debug::Contains("HandleAdOpened event received"));
    auto shown = ads->interstitial;
    FullScreenAd::Showing()->Close();
    EXPECT_TRUE(Debug::Contains("HandleAdClosed event received"));
    EXPECT_NE(ads->interstitial, shown);  // closing loads the next one
}

TEST_F(AdControlTest, EmptyAdUnitFailsWithAClearMessage) {
    // Both identifiers are empty, so the banner and the interstitial fail once each, which gives
    // the count of 2 below.
    std::ofstream(Application::persistentDataPath() + "/ads.cfg") << "banner=\ninterstitial=\n";
    AdSettings::Reload();
    MakeController();
    RunFor(0.5);
    EXPECT_EQ(AdBanner::Visible(), nullptr);
    EXPECT_EQ(
        Debug::Count("HandleFailedToReceiveAd event received with message: no ad unit identifier"),
        2);
    // The file has to go before TearDown reloads the settings, or the empty identifiers would
    // carry over.
    std::filesystem::remove(Application::persistentDataPath() + "/ads.cfg");
}
}  // namespace
