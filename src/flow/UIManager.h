#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/runtime/SteppedBehaviour.h"

class AudioSource;
class Camera;
struct AudioClip;

// The game's state holder and screen switcher, on the persistent flow object of the launch
// scene. It holds the global game state and the battle-wide flags, timers and tables as
// class-wide fields, runs the launch sequence (attribute records, preference keys, tables,
// saved progress, the first screen one second later), opens and closes every screen, and
// plays the music and one-shot sounds.
class UIManager : public SteppedBehaviour {
  public:
    enum class GameState : int32_t {
        Init = 0,
        MainMenu = 1,
        SelectTank = 2,
        SelectLevel = 3,
        Guide = 4,
        Loading = 5,
        run = 6,
        Shop = 7,
        Pause = 8,
        Bomb = 9,
        WaitStart = 10,
        GameOver = 11,
        GameWin = 12,
        Resurrection = 13,
        Buy = 14,
        GameSetting = 15,
        Info = 16,
        GameMenu = 17,
        About = 18,
        Help = 19,
    };
    // The state's name as written above ("run", "GameMenu", ...).
    static const char* StateName(GameState state);

    UIManager();

    // ---- class-wide state ------------------------------------------------------------------
    static inline GameState gameState = GameState::Init;
    static inline Ref<UIManager> UIManagerScript;
    static inline Ref<GameObject> MultiLanguageMgr;
    static inline Ref<GameObject> SpecialEffect;
    // Prop timers: 1 when a prop starts, run down to 0 by the HUD while the state is run.
    static inline float firePowerProp = 0.0f;
    static inline float magnetProp = 0.0f;
    static inline float shieldProp = 0.0f;
    static inline float speedProp = 0.0f;
    static inline bool isShowWaveTip = false;
    static inline bool currentLevelInvincible = false;
    static inline bool bossInvincible = false;
    static inline bool useSkill = false;
    static inline Ref<Transform> selectPlayerTarget;
    static inline std::array<Ref<GameObject>, 2> Joystick;
    static inline int32_t showQuality = 0;
    static inline std::string currentLang;
    static inline int32_t preDay = 0;
    static inline int32_t dayLogIndex = 0;
    static inline std::array<int32_t, 3> firstDayLogIn{};
    static inline std::array<int32_t, 50> levelStarNum{};
    static inline std::array<int32_t, 50> levelStarNum02{};
    static inline std::array<int32_t, 50> oneLevelStarNum{};
    static inline std::array<int32_t, 50> level{};
    static inline int32_t gameModeVal = 0;
    static inline int32_t ResurrectionNum = 0;
    static inline std::array<int32_t, 2> tank{};
    static inline Ref<GameObject> UIMANAGER;

    // Puts every class-wide field back to its first value (a new run; tests).
    static void ResetClassState();

    // ---- instance fields, set on the persistent object in the launch scene -----------------
    Camera* uiCamera = nullptr;
    GameState preGameState = GameState::Init;
    std::vector<const AudioClip*> backClip;  // music by role, at least 7 (see PlayBackSound)
    GameObject* UIParent = nullptr;

    // Screen templates.
    const Template* backGroundPrefab = nullptr;
    const Template* backGroundPrefabCN = nullptr;
    const Template* gameMenuPrefab = nullptr;
    const Template* gameSettingPrefab = nullptr;
    const Template* infoPrefab = nullptr;
    const Template* GameLevelPrefab = nullptr;
    const Template* loadingPrefab = nullptr;
    const Template* GameScenePrefab = nullptr;
    const Template* pausePrefab = nullptr;
    const Template* gameOverPrefab = nullptr;
    const Template* PopUpShopPrefab = nullptr;
    const Template* ReviveShopPrefab = nullptr;
    const Template* HintShopPrefab = nullptr;
    const Template* LevelShopPrefab = nullptr;
    const Template* MoneyGoldShopPrefab = nullptr;
    const Template* GoldShopPrefab = nullptr;
    const Template* MoneyShopPrefab = nullptr;
    const Template* GameHelpPrefab = nullptr;
    const Template* GameInfoPrefab = nullptr;

    // The open screen of each kind; reads as none once the screen is destroyed.
    Ref<GameObject> backGround;
    Ref<GameObject> gameMenu;
    Ref<GameObject> gameSetting;
    Ref<GameObject> info;
    Ref<GameObject> gameLevel;
    Ref<GameObject> loading;
    Ref<GameObject> gameScene;
    Ref<GameObject> pause;
    Ref<GameObject> gameOver;
    Ref<GameObject> popupShop;
    Ref<GameObject> reviveShop;
    Ref<GameObject> hintShop;
    Ref<GameObject> levelShop;
    Ref<GameObject> moneyGoldShop;
    Ref<GameObject> GoldShop;
    Ref<GameObject> MoneyShop;
    Ref<GameObject> gameHelp;
    Ref<GameObject> gameInfo;

    // ---- start-up --------------------------------------------------------------------------
    // The first screen: the full-colour background and the main menu.
    void ShowGame();
    void Grade();
    void MoreGame();
    void InitTankAtt();

    // ---- the screen switcher ---------------------------------------------------------------
    void ShowBackGround(int colorMode, float depth);
    void CloseBackGround();
    void ShowGameMenu();
    void ShowGameSetting();
    void ShowGameHelp();
    void ShowGameInfo();
    void ShowInfo();
    void CloseInfo();
    void ShowGameLevel();
    void ShowLoading(float depth);
    void ShowGameScene(float depth);
    void CloseGameScene();
    void ShowGamePause(float depth);
    void ShowGameOver(float depth);
    void ShowGameWin(float depth);
    void ShowPopUpShop(const std::string& shouldGoto, const std::string& lastUI,
                       GameState preGameState, float depth);
    void ShowHintShop(const std::string& lastUI, GameState preGameState,
                      const std::string& prop_name, float depth);
    void ShowReviveShop(GameState preGameState, float depth);
    void ShowLevelShop();
    void ShowMoneyGoldShop(const std::string& lastUI, GameState preGameState, float depth);
    void ShowGoldShop(float depth);
    void ShowMoneyShop(float depth);

    // ---- music, sounds and preference keys -------------------------------------------------
    // Selects the music: clip `clipIndex` of backClip (-1 keeps the current clip), played at
    // the saved music volume with the loop flag, or stopped at music volume 0.
    void PlayBackSound(int clipIndex, bool loop);
    // A one-shot sound at the saved sound volume; silent at volume 0.
    static void PlayMusic(const AudioClip* clip);
    void MusicChange(float volume);
    void SoundChange(float volume);
    // Reads and writes the preference keys of the attribute records, stars and settings.
    static void GetData();
    static void SaveData();

    AudioSource* musicSource() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Creates a screen from its template under UIParent at `depth` and stores it in `slot`.
    GameObject* CreateScreen(const Template* tmpl, Ref<GameObject>& slot, float depth);
    // The shared background is drawn behind every screen at its own depth: it dims what is
    // behind the screen that showed it, never that screen.
    void KeepBackGroundBehindScreensAt(float depth);
};
