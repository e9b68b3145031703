/*
 * Switches the game's screens and keeps what they share: the game state, the background music and
 * the preference values. Awake loads the preferences and publishes the instance, Start loads the
 * tables and the save, and ShowGame opens the first screen a little later. A screen is created
 * only when its slot is empty. Volumes live in UserData and are read whenever something is played,
 * so no copy has to be kept in step here.
 */
#include "flow/UIManager.h"

#include <algorithm>
#include <string>

#include "battle/player/PlayerManager.h"
#include "data/ConfigError.h"
#include "data/GameData.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NpcPropConfig.h"
#include "data/UserData.h"
#include "flow/AdControl.h"
#include "flow/shops/ShopScreen.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISprite.h"

// Listing the states without a default lets compilers warn when a new one is added but not named;
// the "?" covers numbers outside the enum.
const char* UIManager::StateName(GameState state) {
    switch (state) {
        case GameState::Init:
            return "Init";
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::SelectTank:
            return "SelectTank";
        case GameState::SelectLevel:
            return "SelectLevel";
        case GameState::Guide:
            return "Guide";
        case GameState::Loading:
            return "Loading";
        case GameState::run:
            return "run";
        case GameState::Shop:
            return "Shop";
        case GameState::Pause:
            return "Pause";
        case GameState::Bomb:
            return "Bomb";
        case GameState::WaitStart:
            return "WaitStart";
        case GameState::GameOver:
            return "GameOver";
        case GameState::GameWin:
            return "GameWin";
        case GameState::Resurrection:
            return "Resurrection";
        case GameState::Buy:
            return "Buy";
        case GameState::GameSetting:
            return "GameSetting";
        case GameState::Info:
            return "Info";
        case GameState::GameMenu:
            return "GameMenu";
        case GameState::About:
            return "About";
        case GameState::Help:
            return "Help";
    }
    return "?";
}

UIManager::UIManager() {
    RegisterMethod("ShowGame", &UIManager::ShowGame);
    RegisterMethod("MusicChange", &UIManager::MusicChange);
    RegisterMethod("SoundChange", &UIManager::SoundChange);
}

// Gives the static fields plain start values, not the first-run defaults: preDay becomes 0 here,
// while GetData falls back to -1. GetData has to run afterwards, as it does in Awake, before
// SaveData stores them.
void UIManager::ResetClassState() {
    gameState = GameState::Init;
    UIManagerScript.reset();
    MultiLanguageMgr.reset();
    SpecialEffect.reset();
    firePowerProp = magnetProp = shieldProp = speedProp = 0.0f;
    isShowWaveTip = currentLevelInvincible = bossInvincible = useSkill = false;
    selectPlayerTarget.reset();
    Joystick = {};
    showQuality = 0;
    currentLang.clear();
    preDay = 0;
    dayLogIndex = 0;
    firstDayLogIn = {};
    levelStarNum = {};
    levelStarNum02 = {};
    oneLevelStarNum = {};
    level = {};
    gameModeVal = 0;
    ResurrectionNum = 0;
    tank = {};
    UIMANAGER.reset();
}

// ---- start-up ------------------------------------------------------------------------------

void UIManager::Awake() {
    // The object outlives scene loads, so the flow and its music source are still there after
    // Loading has brought in the battle scene.
    Object::DontDestroyOnLoad(gameObject());
    // Fresh attributes come first, then GetData fills in their six saved levels; the other way
    // round would wipe them.
    PlayerManager::playerAttribute = {PlayerAttribute(), PlayerAttribute()};
    GetData();
    UIManagerScript = this;
    gameState = GameState::Init;
    preGameState = gameState;
    // The UI kit reads the game state and plays click sounds through the flow.
    UIKit::SetGameStateGetter([] { return static_cast<int>(gameState); });
    UIKit::SetClickSoundPlayer([](const AudioClip* clip) { PlayMusic(clip); });
}

void UIManager::Start() {
    // An error that leaves the sequence ends the run with it instead of leaving it waiting for
    // a screen that never comes. A faulty table throws ConfigError once its loader has logged
    // the fault; the sequence ends there, so no saved progress is touched and no screen shown.
    try {
        MultiLanguageMgr = GameObject::FindWithTag("MultiLanguageMgr");
        LevelConfig::Instance().Load();
        NpcPropConfig::Instance().Load();
        GoldPropConfig::Instance().Load();
        MoneyPropConfig::Instance().Load();
        MoneyGoldConfig::Instance().Load();
        // From here on this run may write to the data folder, if no other copy of the game
        // has it.
        Application::ClaimDataFolder();
        GameData& data = GameData::Instance();
        data.CreateUserData();
        if (!data.ReadUserData()) data.RecoverUserData();
        SpecialEffect = GameObject::FindWithTag("specialEffect");
        // ShowGame runs after this method has returned, outside its try block, and therefore
        // catches its own errors.
        Invoke("ShowGame", 1.0f);
    } catch (const ConfigError& error) {
        Application::QuitWithError(error.what());
    } catch (...) {
        Application::QuitWithCurrentError();
    }
}

void UIManager::ShowGame() {
    // The last step of the launch: without a first screen the run cannot go on.
    try {
        ShowBackGround(0, 0.0f);
        ShowGameMenu();
    } catch (...) {
        Application::QuitWithCurrentError();
    }
}

void UIManager::Grade() {
    Application::OpenURL("");
}
void UIManager::MoreGame() {
    Application::OpenURL("");
}
void UIManager::InitTankAtt() {}

// ---- the screen switcher -------------------------------------------------------------------

GameObject* UIManager::CreateScreen(const Template* tmpl, Ref<GameObject>& slot, float depth) {
    // Later Show calls test the slot to avoid a second copy. A null result leaves it empty, so the
    // next call tries again.
    GameObject* screen = UIKit::AddChild(UIParent, tmpl, depth);
    slot = screen;
    return screen;
}

namespace {
void scaleScreen(GameObject* screen, float s) {
    if (screen) screen->transform()->SetLocalScale({s, s, 1.0f});
}
template <class T>
T* shopOf(GameObject* screen) {
    return screen ? screen->GetComponent<T>() : nullptr;
}
}  // namespace

// A new and an existing background are treated alike: moved, put in order and tinted. The template
// is chosen at creation, so a language change shows only after CloseBackGround.
void UIManager::ShowBackGround(int colorMode, float depth) {
    if (!backGround) {
        const bool chinese = AdControl::control && AdControl::control->Language == "CN";
        CreateScreen(chinese ? backGroundPrefabCN : backGroundPrefab, backGround, depth);
    }
    if (GameObject* bg = backGround.get()) {
        Transform* t = bg->transform();
        const Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, p.y, depth});
        KeepBackGroundBehindScreensAt(depth);
        if (Transform* sprite = t->Find("Sprite")) {
            if (auto* widget = sprite->gameObject()->GetComponent<UISprite>()) {
                // Mode 0 is full brightness and mode 1 a quarter, as used behind level selection;
                // another value keeps the present tint.
                if (colorMode == 0)
                    widget->color = Color(1, 1, 1, 1);
                else if (colorMode == 1)
                    widget->color = Color(0.25f, 0.25f, 0.25f, 1);
            }
        }
    }
    PlayBackSound(0, true);
}

// Finds the lowest sibling index among the other screens at this depth and moves the background
// there. With the background at index 5 and such screens at 2 and 4, it goes to 2 and they move up
// by one. Depths are compared exactly, so a screen at -1 does not count for 0.
void UIManager::KeepBackGroundBehindScreensAt(float depth) {
    Transform* bg = backGround ? backGround->transform() : nullptr;
    Transform* parent = bg ? bg->parent() : nullptr;
    if (!parent) return;
    // Among screens at one depth the later sibling is drawn in front; the background goes
    // before the first screen at its depth. The battle's effects root stays behind it, dimmed
    // with the battlefield.
    const GameObject* effects = SpecialEffect.get();
    int first = bg->GetSiblingIndex();
    for (Transform* screen : parent->children())
        if (screen != bg && screen->gameObject() != effects && screen->localPosition().z == depth)
            first = std::min(first, screen->GetSiblingIndex());
    if (first < bg->GetSiblingIndex()) bg->SetSiblingIndex(first);
}

// A screen closed here counts as absent at once, although its object goes at the end of the
// frame: a Show operation later in the same frame makes a new one.
void UIManager::CloseBackGround() {
    Object::Destroy(backGround.get());
    backGround.reset();
}

// The state is set outside the check, so a call with the menu open makes no second menu but still
// sets GameMenu.
void UIManager::ShowGameMenu() {
    if (!gameMenu) CreateScreen(gameMenuPrefab, gameMenu, -1.0f);
    gameState = GameState::GameMenu;
}

void UIManager::ShowGameSetting() {
    if (!gameSetting) scaleScreen(CreateScreen(gameSettingPrefab, gameSetting, -1.0f), 0.88f);
    gameState = GameState::GameSetting;
}

void UIManager::ShowGameHelp() {
    if (!gameHelp) scaleScreen(CreateScreen(GameHelpPrefab, gameHelp, -1.0f), 0.88f);
    gameState = GameState::Help;
}

void UIManager::ShowGameInfo() {
    if (!gameInfo) CreateScreen(GameInfoPrefab, gameInfo, -1.0f);
    gameState = GameState::Info;
}

// Shares the Info state with ShowGameInfo but has its own slot and template, so the state alone
// does not tell which one is open.
void UIManager::ShowInfo() {
    if (!info) CreateScreen(infoPrefab, info, -1.0f);
    gameState = GameState::Info;
}

void UIManager::CloseInfo() {
    Object::Destroy(info.get());
    info.reset();
}

// The dimmed background is set up only for a new screen. With level selection already open,
// background, tint and music stay as they are and only the state changes.
void UIManager::ShowGameLevel() {
    if (!gameLevel) {
        ShowBackGround(1, 0.0f);
        scaleScreen(CreateScreen(GameLevelPrefab, gameLevel, -1.0f), 0.85f);
    }
    gameState = GameState::SelectLevel;
}

void UIManager::ShowLoading(float depth) {
    if (!loading) CreateScreen(loadingPrefab, loading, depth);
}

// The call that creates the HUD leaves gameState as it was; a call with the HUD present sets it to
// run. Either way the battle clip is drawn again at random.
void UIManager::ShowGameScene(float depth) {
    if (!gameScene)
        CreateScreen(GameScenePrefab, gameScene, depth);
    else
        gameState = GameState::run;
    PlayBackSound(Random::Range(1, 5), true);
}

void UIManager::CloseGameScene() {
    Object::Destroy(gameScene.get());
    gameScene.reset();
}

// A time scale of 0 stops game time, so whatever ends the pause must set it back to 1, as
// Resurrection does for a revive.
void UIManager::ShowGamePause(float depth) {
    if (!pause) CreateScreen(pausePrefab, pause, depth);
    gameState = GameState::Pause;
    Time::SetTimeScale(0.0f);
}

// Loss and win share one slot and one template; the state and the clip, 5 here and 6 for a win,
// tell them apart. Neither clip loops.
void UIManager::ShowGameOver(float depth) {
    if (!gameOver) CreateScreen(gameOverPrefab, gameOver, depth);
    PlayBackSound(5, false);
    gameState = GameState::GameOver;
}

void UIManager::ShowGameWin(float depth) {
    if (!gameOver) CreateScreen(gameOverPrefab, gameOver, depth);
    PlayBackSound(6, false);
    gameState = GameState::GameWin;
}

// Only the call that opens the shop fills in its fields. While it is open, further calls are
// ignored and the first caller's values stay. gameState is left alone.
void UIManager::ShowPopUpShop(const std::string& shouldGoto, const std::string& lastUI,
                              GameState pre, float depth) {
    if (popupShop) return;
    if (auto* shop = shopOf<ShopScreen>(CreateScreen(PopUpShopPrefab, popupShop, depth))) {
        shop->shouldGoto = shouldGoto;
        shop->lastUI = lastUI;
        shop->preGameState = pre;
    }
}

void UIManager::ShowHintShop(const std::string& lastUI, GameState pre, const std::string& prop_name,
                             float depth) {
    if (hintShop) return;
    if (auto* shop = shopOf<ShopScreen>(CreateScreen(HintShopPrefab, hintShop, depth))) {
        shop->prop_name = prop_name;
        shop->lastUI = lastUI;
        shop->preGameState = pre;
    }
}

void UIManager::ShowReviveShop(GameState pre, float depth) {
    if (reviveShop) return;
    if (auto* shop = shopOf<ShopScreen>(CreateScreen(ReviveShopPrefab, reviveShop, depth)))
        shop->preGameState = pre;
}

void UIManager::ShowLevelShop() {
    if (!levelShop) CreateScreen(LevelShopPrefab, levelShop, -2.0f);
}

// When the shop is already open only its depth changes; lastUI and preGameState keep the values of
// the call that opened it.
void UIManager::ShowMoneyGoldShop(const std::string& lastUI, GameState pre, float depth) {
    if (!moneyGoldShop) {
        if (auto* shop =
                shopOf<ShopScreen>(CreateScreen(MoneyGoldShopPrefab, moneyGoldShop, depth))) {
            shop->preGameState = pre;
            shop->lastUI = lastUI;
        }
        return;
    }
    Transform* t = moneyGoldShop->transform();
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, depth});
}

// An open shop is refreshed where it stands and the given depth is ignored. A new one is raised by
// 0.0625 in world units, not local ones.
void UIManager::ShowGoldShop(float depth) {
    if (GoldShop) {
        if (auto* shop = shopOf<ShopScreen>(GoldShop.get())) shop->Refresh();
        return;
    }
    if (GameObject* screen = CreateScreen(GoldShopPrefab, GoldShop, depth))
        screen->transform()->SetPosition(screen->transform()->position() + Vector3(0, 0.0625f, 0));
}

// Same scheme as ShowGoldShop with a separate slot, so one shop does not block the other.
void UIManager::ShowMoneyShop(float depth) {
    if (MoneyShop) {
        if (auto* shop = shopOf<ShopScreen>(MoneyShop.get())) shop->Refresh();
        return;
    }
    if (GameObject* screen = CreateScreen(MoneyShopPrefab, MoneyShop, depth))
        screen->transform()->SetPosition(screen->transform()->position() + Vector3(0, 0.0625f, 0));
}

// ---- music, sounds and preference keys -----------------------------------------------------

AudioSource* UIManager::musicSource() const {
    return gameObject()->GetComponent<AudioSource>();
}

// Selects a clip, then applies the saved music volume. An index of -1 keeps the current clip,
// which MusicChange uses. The clip is assigned even at volume 0: if clip 0 was chosen in silence,
// raising the slider to 0.4 calls this with -1 and clip 0 starts at 0.4.
void UIManager::PlayBackSound(int clipIndex, bool loop) {
    AudioSource* source = musicSource();
    if (!source) return;
    if (clipIndex != -1) {
        // The result screens use clips 5 and 6, so backClip needs at least seven entries. A bad
        // index is logged and leaves the current music running.
        if (clipIndex < 0 || clipIndex >= static_cast<int>(backClip.size())) {
            Debug::LogError("PlayBackSound: no music clip " + std::to_string(clipIndex));
            return;
        }
        // A new clip stops the old one, so it starts from its beginning below.
        if (source->clip != backClip[static_cast<size_t>(clipIndex)]) {
            source->Stop();
            source->clip = backClip[static_cast<size_t>(clipIndex)];
        }
    }
    const float m = UserData::Instance().setting.musicVolume;
    if (m > 0.0f) {
        // Starting only when idle lets the same clip run on across screens instead of beginning
        // again.
        if (!source->isPlaying()) source->Play();
        source->loop = loop;
        source->volume = m;
    } else {
        source->Stop();
    }
}

// Plays a one-shot effect at the sound volume, not the music volume, and leaves the music source
// alone. At volume 0 nothing is played.
void UIManager::PlayMusic(const AudioClip* clip) {
    const float v = UserData::Instance().setting.soundVolume;
    if (v > 0.0f) Audio::PlayOneShot(clip, v, 1.0f);
}

// The new volume is stored first because PlayBackSound reads it from UserData; in the other order
// the music would lag one change behind.
void UIManager::MusicChange(float volume) {
    UserData::Instance().setMusicVolume(volume);
    PlayBackSound(-1, true);
}

// Storing is enough: PlayMusic reads the volume for each sound, so the next one already uses it.
void UIManager::SoundChange(float volume) {
    UserData::Instance().setSoundVolume(volume);
}

namespace {
// The order must match the cases of attributeField, since GetData and SaveData use one index for
// both. These are stored key names; changing one would leave earlier values behind under the old
// key.
const char* const kAttributeKeys[] = {"armorLevel",       "weaponsLevel",
                                      "moveSpeedLevel",   "attackSpeedLevel",
                                      "turretSpeedLevel", "propsAdsorptionLevel"};

int* attributeField(PlayerAttribute& a, int k) {
    switch (k) {
        case 0:
            return &a.armorLevel;
        case 1:
            return &a.weaponsLevel;
        case 2:
            return &a.moveSpeedLevel;
        case 3:
            return &a.attackSpeedLevel;
        case 4:
            return &a.turretSpeedLevel;
        default:
            return &a.propsAdsorptionLevel;
    }
}

// Appends the index as plain digits: armorLevel and 1 give armorLevel1. The two star tables cannot
// clash: levelStarNum with 21 gives levelStarNum21, levelStarNum02 with 1 gives levelStarNum021.
std::string key(const char* prefix, size_t index) {
    return prefix + std::to_string(index);
}
}  // namespace

// Fallbacks apply where a key has not been stored, as on a first run. Gold, score and volumes are
// not read here although SaveData writes them; the volumes in use are those of UserData.
void UIManager::GetData() {
    for (size_t i = 0; i < 2; ++i)
        for (int k = 0; k < 6; ++k)
            *attributeField(PlayerManager::playerAttribute[i], k) =
                Preferences::GetInt(key(kAttributeKeys[k], i), 0);
    for (size_t k = 0; k < firstDayLogIn.size(); ++k)
        firstDayLogIn[k] = Preferences::GetInt(key("firstDayLogIn", k), 0);
    showQuality = Preferences::GetInt("showQuality", 0);
    currentLang = Preferences::GetString("currentLang", Application::systemLanguage());
    preDay = Preferences::GetInt("preDay", -1);
    dayLogIndex = Preferences::GetInt("dayLogIndex", 2);
    for (size_t k = 0; k < levelStarNum.size(); ++k)
        levelStarNum[k] = Preferences::GetInt(key("levelStarNum", k), 0);
    for (size_t k = 0; k < levelStarNum02.size(); ++k)
        levelStarNum02[k] = Preferences::GetInt(key("levelStarNum02", k), 0);
}

// Uses the same keys as GetData, so a value added to one belongs in the other. Being static, it
// needs no instance when MainMenu calls it before quitting.
void UIManager::SaveData() {
    for (size_t i = 0; i < 2; ++i)
        for (int k = 0; k < 6; ++k)
            Preferences::SetInt(key(kAttributeKeys[k], i),
                                *attributeField(PlayerManager::playerAttribute[i], k));
    Preferences::SetInt("playerGoldNum", UserData::Instance().goldNum);
    Preferences::SetInt("playerScoreNum", PlayerManager::playerScoreNum);
    Preferences::SetFloat("SoundVulome", UserData::Instance().setting.soundVolume);
    Preferences::SetFloat("MusicVulome", UserData::Instance().setting.musicVolume);
    for (size_t k = 0; k < firstDayLogIn.size(); ++k)
        Preferences::SetInt(key("firstDayLogIn", k), firstDayLogIn[k]);
    Preferences::SetInt("showQuality", showQuality);
    Preferences::SetString("currentLang", currentLang);
    Preferences::SetInt("preDay", preDay);
    Preferences::SetInt("dayLogIndex", dayLogIndex);
    for (size_t k = 0; k < levelStarNum.size(); ++k)
        Preferences::SetInt(key("levelStarNum", k), levelStarNum[k]);
    for (size_t k = 0; k < levelStarNum02.size(); ++k)
        Preferences::SetInt(key("levelStarNum02", k), levelStarNum02[k]);
}
