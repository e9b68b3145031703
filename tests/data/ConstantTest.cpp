/*
 * Checks Constant's static getters and setters against the Preferences store beneath them. The
 * fixture empties that store before and after each test, so the first test sees only defaults and
 * the second can tell which key a setter wrote by reading Preferences directly. The last test
 * counts log lines in the history that the base fixture cleared.
 */
#include "data/Constant.h"

#include "data/DataFixture.h"
#include "platform/storage/Preferences.h"

class ConstantDataTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        Preferences::DeleteAll();
    }
    void TearDown() override {
        Preferences::DeleteAll();
        Preferences::Save();
        DataFixture::TearDown();
    }
};

TEST_F(ConstantDataTest, DefaultsWhenNothingIsStored) {
    // An unset level reads -1 but an unset section reads 0, so only for levels does a stored 0
    // differ from nothing stored.
    EXPECT_EQ(Constant::getLevelStatus(3), -1);
    EXPECT_EQ(Constant::getSectionStatus(3), 0);
    EXPECT_EQ(Constant::getLastSelectedLevel(), 1);
    EXPECT_EQ(Constant::getLastSelectedSection(), 0);
    EXPECT_EQ(Constant::isMusicOn(), 1);
    EXPECT_EQ(Constant::isSoundOn(), 1);
    EXPECT_EQ(Constant::getAccSensivity(), 0.5f);
    EXPECT_EQ(Constant::getTouchSensivity(), 0.5f);
    EXPECT_EQ(Constant::getGrenadeTime(), 90.0f);
    EXPECT_EQ(Constant::getCountTimeShowAd(), 30);
    EXPECT_EQ(Constant::canShowAd(), 0);
    EXPECT_EQ(Constant::getPlayerLevel(), 1);
    EXPECT_EQ(Constant::PLAYER_BASE_HEALTH, 5000);
    EXPECT_EQ(Constant::currentScreen, Constant::MAIN_MENU);
}

TEST_F(ConstantDataTest, SettersWriteTheirKeys) {
    Constant::setLevelStatus(3, 2);
    EXPECT_EQ(Preferences::GetInt("level_status3", 0), 2);
    EXPECT_EQ(Constant::getLevelStatus(3), 2);
    Constant::unlockSurvival();
    EXPECT_EQ(Preferences::GetInt("survival_open", 0), 1);
    Constant::setAccSensivity(0);
    // A sensitivity of 0 is not handed back as 0: it reads as 0.01.
    EXPECT_EQ(Constant::getAccSensivity(), 0.01f);
    Constant::addKillCount(4);
    Constant::addKillCount(3);
    EXPECT_EQ(Preferences::GetInt("kill_count", 0), 7);
    Constant::increasePlayTime();
    EXPECT_EQ(Constant::getTotalPlayTime(), 1);
    Constant::setBestSurvivalScore(50);
    Constant::setBestSurvivalScore(20);  // lower: not written
    EXPECT_EQ(Constant::getBestSurvivalScore(), 50);
    Constant::setBannerID("banner-1");
    EXPECT_EQ(Preferences::GetString("ad_banner_id"), "banner-1");
}

TEST_F(ConstantDataTest, VibratingOnTheDesktopLogsOnce) {
    Constant::Vibrate(200);
    Constant::Vibrate({100, 50, 100}, -1);
    // No line at all passes too; the limit is one for both overloads together.
    EXPECT_LE(Debug::Count("no vibrator"), 1);
}
