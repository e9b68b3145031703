#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Static operations over the preference store and the device's vibrator. The game's own
// preference keys are those of the flow holder; nothing in the game calls these. Every setter
// writes its key and then saves the store; getters only read. Indexed keys are the key text
// followed by the decimal index ("level_status3").
class Constant {
  public:
    enum CURRENT_SCREEN { MAIN_MENU = 0, LEVEL_SELECT = 1, GAME_PLAY = 2 };

    static float countTimeShowAd;
    static int PAUSE_TIME;
    static CURRENT_SCREEN currentScreen;
    static int PLAYER_BASE_HEALTH;
    static int PLAYER_BASE_ATTACK;
    static int PLAYER_BASE_DEF;
    static std::vector<int> EXP_TABLE;  // never filled

    static inline const std::string LEVEL_STATUS = "level_status";
    static inline const std::string SECTION_STATUS = "section_status";
    static inline const std::string LAST_SELECTED_LEVEL = "last_level";
    static inline const std::string LAST_SELECTED_SECTION = "last_section";
    static inline const std::string FIRST_SELECT_MODE = "first_select_mode";
    static inline const std::string SURVIVAL_OPEN = "survival_open";
    static inline const std::string MUSIC_ON = "music";
    static inline const std::string SOUND_ON = "sound";
    static inline const std::string USE_ACC = "use_acc";
    static inline const std::string ACC_SEN = "acc_sen";
    static inline const std::string TOUCH_SEN = "touch_sen";
    static inline const std::string KILL_COUNT = "kill_count";
    static inline const std::string HEADSHOT_COUNT = "headShot_count";
    static inline const std::string TOTAL_SCORE = "total_score";
    static inline const std::string TOTAL_PLAY_TIME = "total_play_time";
    static inline const std::string BEST_SURVIVAL_SCORE = "best_survival_score";
    static inline const std::string GRENADE_TIME = "grenade_time";
    static inline const std::string AD_FULL_ID = "ad_full_id";
    static inline const std::string AD_BANNER_ID = "ad_banner_id";
    static inline const std::string AD_REWARD_ID = "ad_reward_id";
    static inline const std::string KEY_AD_DELAY_TIME = "key_ad_delay_time";
    static inline const std::string CAN_SHO_AD = "can_show_ad";
    static inline const std::string AD_PERCENT = "ad_percent";
    static inline const std::string FIRST_PLAY = "first_play";
    static inline const std::string STAR_LEVEL = "star_level";
    static inline const std::string PLAYER_LEVEL = "player_level";

    // "level_status" + level, default -1.
    static int getLevelStatus(int level);
    static void setLevelStatus(int level, int status);
    // "section_status" + section, default 0.
    static int getSectionStatus(int section);
    static void setSectionStatus(int section, int status);
    // "last_level", default 1.
    static int getLastSelectedLevel();
    static void setLastSelectedLevel(int level);
    // "last_section", default 0.
    static int getLastSelectedSection();
    static void setLastSelectedSection(int section);
    // "first_select_mode", default 0.
    static int firstSelectMode();
    static void setFirstSelectMode(int value);
    // "survival_open", default 0; unlockSurvival stores 1.
    static int isSurvivalUnlocked();
    static void unlockSurvival();
    // "music" and "sound", default 1.
    static int isMusicOn();
    static void setMusicOnOff(int value);
    static int isSoundOn();
    static void setSoundOnOff(int value);
    // "use_acc", default 0.
    static int isUseAccSensivity();
    static void setUseAccSensivity(int value);
    // "acc_sen" and "touch_sen", default 0.5; a stored 0 reads as 0.01.
    static float getAccSensivity();
    static void setAccSensivity(float value);
    static float getTouchSensivity();
    static void setTouchSensivity(float value);
    // Counters, default 0; the add operations add n (increasePlayTime adds 1).
    static int getKillCount();
    static void addKillCount(int n);
    static int getTotalHeadShotCount();
    static void addHeadShotCount(int n);
    static int getPlayerTotalScore();
    static void addPlayerTotalScore(int n);
    static int getTotalPlayTime();
    static void increasePlayTime();
    // "best_survival_score", default 0; only a higher score is written.
    static int getBestSurvivalScore();
    static void setBestSurvivalScore(int score);
    // "grenade_time", default 90.
    static float getGrenadeTime();
    static void setGrenadeTime(float value);
    // The ad unit identifiers, defaulting to the ones this build is configured with.
    static std::string getAdFullID();
    static void setAdFullID(const std::string& id);
    static std::string getBannerID();
    static void setBannerID(const std::string& id);
    static std::string getRewardID();
    static void setRewardID(const std::string& id);
    // "key_ad_delay_time", default 30.
    static int getCountTimeShowAd();
    static void setCountTimeShowAd(int value);
    // "can_show_ad" and "ad_percent", default 0.
    static int canShowAd();
    static void setShowAd(int value);
    static int getAdPercent();
    static void setAdPercent(int value);

    // 1 + the index of the first EXP_TABLE entry above the total score; 1 when there is none.
    static int getPlayerLevel();

    // The device's vibrator (see Vibrator): a vibration of a duration, or of a pattern that
    // repeats from index `repeat`.
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
};
