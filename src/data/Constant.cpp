/*
 * Keeps progress, options, counters and ad settings in the preference store, one key per value.
 * Getters pass the default that applies while a key is absent, and setters go through small
 * helpers that save straight after writing. Counters are read, added to and written back, while
 * the player level is worked out from the stored total score on each call. No value is cached
 * here, so a getter asks the store each time.
 */
#include "data/Constant.h"

#include "platform/storage/Preferences.h"
#include "platform/storage/Vibrator.h"

// The ad unit identifiers are configured per build.
#ifndef TANK_AD_INTERSTITIAL_ID
#define TANK_AD_INTERSTITIAL_ID ""
#endif
#ifndef TANK_AD_BANNER_ID
#define TANK_AD_BANNER_ID ""
#endif
#ifndef TANK_AD_REWARD_ID
#define TANK_AD_REWARD_ID ""
#endif

// These statics live in memory only: no getter or setter below loads or stores them, so each run
// starts from these values. countTimeShowAd is separate from the stored delay that
// getCountTimeShowAd reads.
float Constant::countTimeShowAd = 0;
int Constant::PAUSE_TIME = 0;
Constant::CURRENT_SCREEN Constant::currentScreen = Constant::MAIN_MENU;
int Constant::PLAYER_BASE_HEALTH = 5000;
int Constant::PLAYER_BASE_ATTACK = 200;
int Constant::PLAYER_BASE_DEF = 50;
std::vector<int> Constant::EXP_TABLE;

namespace {
void setInt(const std::string& key, int value) {
    // Saving on each write means that setting several values in a row costs one save apiece.
    Preferences::SetInt(key, value);
    Preferences::Save();
}
void setFloat(const std::string& key, float value) {
    Preferences::SetFloat(key, value);
    Preferences::Save();
}
void setString(const std::string& key, const std::string& value) {
    Preferences::SetString(key, value);
    Preferences::Save();
}
// A stored 0 reads as 0.01.
float sensitivity(const std::string& key) {
    const float value = Preferences::GetFloat(key, 0.5f);
    // Only an exact 0 is replaced, and only in the result; the store keeps its 0. A stored 0.005
    // or a negative value comes back unchanged, since the setters do not limit the range either.
    return value == 0 ? 0.01f : value;
}
// Counters add without running past the int range.
void addTo(const std::string& key, int n) {
    // The sum is made in 64 bits because an int addition could overflow before the check. With
    // 2147483647 stored and n = 1 it is 2147483648, which is cut back to 2147483647; a negative n
    // lowers the counter and stops at INT32_MIN.
    const int64_t sum = static_cast<int64_t>(Preferences::GetInt(key, 0)) + n;
    setInt(key, static_cast<int>(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum));
}
}  // namespace

int Constant::getLevelStatus(int level) {
    // The default -1 keeps a level that was never written apart from one stored with status 0.
    return Preferences::GetInt(LEVEL_STATUS + std::to_string(level), -1);
}
void Constant::setLevelStatus(int level, int status) {
    setInt(LEVEL_STATUS + std::to_string(level), status);
}
int Constant::getSectionStatus(int section) {
    return Preferences::GetInt(SECTION_STATUS + std::to_string(section), 0);
}
void Constant::setSectionStatus(int section, int status) {
    setInt(SECTION_STATUS + std::to_string(section), status);
}
int Constant::getLastSelectedLevel() {
    return Preferences::GetInt(LAST_SELECTED_LEVEL, 1);
}
void Constant::setLastSelectedLevel(int level) {
    setInt(LAST_SELECTED_LEVEL, level);
}
int Constant::getLastSelectedSection() {
    return Preferences::GetInt(LAST_SELECTED_SECTION, 0);
}
void Constant::setLastSelectedSection(int section) {
    setInt(LAST_SELECTED_SECTION, section);
}
int Constant::firstSelectMode() {
    return Preferences::GetInt(FIRST_SELECT_MODE, 0);
}
void Constant::setFirstSelectMode(int value) {
    setInt(FIRST_SELECT_MODE, value);
}
int Constant::isSurvivalUnlocked() {
    return Preferences::GetInt(SURVIVAL_OPEN, 0);
}
void Constant::unlockSurvival() {
    setInt(SURVIVAL_OPEN, 1);
}
int Constant::isMusicOn() {
    return Preferences::GetInt(MUSIC_ON, 1);
}
void Constant::setMusicOnOff(int value) {
    setInt(MUSIC_ON, value);
}
int Constant::isSoundOn() {
    return Preferences::GetInt(SOUND_ON, 1);
}
void Constant::setSoundOnOff(int value) {
    setInt(SOUND_ON, value);
}
int Constant::isUseAccSensivity() {
    return Preferences::GetInt(USE_ACC, 0);
}
void Constant::setUseAccSensivity(int value) {
    setInt(USE_ACC, value);
}
float Constant::getAccSensivity() {
    return sensitivity(ACC_SEN);
}
void Constant::setAccSensivity(float value) {
    setFloat(ACC_SEN, value);
}
float Constant::getTouchSensivity() {
    return sensitivity(TOUCH_SEN);
}
void Constant::setTouchSensivity(float value) {
    setFloat(TOUCH_SEN, value);
}
int Constant::getKillCount() {
    return Preferences::GetInt(KILL_COUNT, 0);
}
void Constant::addKillCount(int n) {
    addTo(KILL_COUNT, n);
}
int Constant::getTotalHeadShotCount() {
    return Preferences::GetInt(HEADSHOT_COUNT, 0);
}
void Constant::addHeadShotCount(int n) {
    addTo(HEADSHOT_COUNT, n);
}
int Constant::getPlayerTotalScore() {
    return Preferences::GetInt(TOTAL_SCORE, 0);
}
void Constant::addPlayerTotalScore(int n) {
    addTo(TOTAL_SCORE, n);
}
int Constant::getTotalPlayTime() {
    return Preferences::GetInt(TOTAL_PLAY_TIME, 0);
}
void Constant::increasePlayTime() {
    addTo(TOTAL_PLAY_TIME, 1);
}
int Constant::getBestSurvivalScore() {
    return Preferences::GetInt(BEST_SURVIVAL_SCORE, 0);
}
void Constant::setBestSurvivalScore(int score) {
    // An equal or lower score causes neither a write nor a save. As the default is 0, a first
    // score of 0 or less is not stored.
    if (score > getBestSurvivalScore()) setInt(BEST_SURVIVAL_SCORE, score);
}
float Constant::getGrenadeTime() {
    return Preferences::GetFloat(GRENADE_TIME, 90.0f);
}
void Constant::setGrenadeTime(float value) {
    setFloat(GRENADE_TIME, value);
}
std::string Constant::getAdFullID() {
    // A stored identifier takes precedence over the one compiled into the build.
    return Preferences::GetString(AD_FULL_ID, TANK_AD_INTERSTITIAL_ID);
}
void Constant::setAdFullID(const std::string& id) {
    setString(AD_FULL_ID, id);
}
std::string Constant::getBannerID() {
    return Preferences::GetString(AD_BANNER_ID, TANK_AD_BANNER_ID);
}
void Constant::setBannerID(const std::string& id) {
    setString(AD_BANNER_ID, id);
}
std::string Constant::getRewardID() {
    return Preferences::GetString(AD_REWARD_ID, TANK_AD_REWARD_ID);
}
void Constant::setRewardID(const std::string& id) {
    setString(AD_REWARD_ID, id);
}
int Constant::getCountTimeShowAd() {
    return Preferences::GetInt(KEY_AD_DELAY_TIME, 30);
}
void Constant::setCountTimeShowAd(int value) {
    setInt(KEY_AD_DELAY_TIME, value);
}
int Constant::canShowAd() {
    return Preferences::GetInt(CAN_SHO_AD, 0);
}
void Constant::setShowAd(int value) {
    setInt(CAN_SHO_AD, value);
}
int Constant::getAdPercent() {
    return Preferences::GetInt(AD_PERCENT, 0);
}
void Constant::setAdPercent(int value) {
    setInt(AD_PERCENT, value);
}

int Constant::getPlayerLevel() {
    const int score = getPlayerTotalScore();
    // The comparison is strict, so a score equal to an entry has already passed it. With entries
    // 100 and 300, a score of 99 gives level 1, and 100 or 299 gives level 2. The entries must
    // ascend, because the search stops at the first larger one.
    for (size_t i = 0; i < EXP_TABLE.size(); ++i)
        if (EXP_TABLE[i] > score) return static_cast<int>(i) + 1;
    return 1;
}

void Constant::Vibrate(int64_t /*milliseconds*/) {
    Vibrator::Vibrate();
}

void Constant::Vibrate(const std::vector<int64_t>& /*pattern*/, int /*repeat*/) {
    Vibrator::Vibrate();
}
