#include "flow/GameOver.h"

#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/UserData.h"
#include "flow/AdControl.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"

namespace {
void showInterstitial() {
    if (AdControl::control) AdControl::control->showInterstitialAd();
}
}  // namespace

GameOver::GameOver() {
    RegisterMethod("ButtonMessage", &GameOver::ButtonMessage);
    RegisterMethod("AnimateFinished", &GameOver::AnimateFinished);
}

void GameOver::Awake() {
    std::vector<UIButtonMessage*> found;
    gameObject()->GetComponentsInChildren(found, true);
    buttons_.assign(found.begin(), found.end());
    TakeButtons(false);
}

void GameOver::TakeButtons(bool on) {
    for (const Ref<UIButtonMessage>& b : buttons_)
        if (b) b->SetEnabled(on);
}

void GameOver::Start() {
    UIManager& ui = *UIManager::UIManagerScript;
    ui.ShowBackGround(1, 0.0f);
    const bool won = UIManager::gameState == UIManager::GameState::GameWin;
    if (UIManager::gameState == UIManager::GameState::GameOver || won) {
        if (won)
            UserData::Instance().setPassedUserLevelAndSubLevelId(GameLevel::current_level_id,
                                                                 GameLevel::current_sub_level_id);
        if (result) result->ChangeSprite(won ? "win_bg" : "lose_bg", false);
        if (next_level_button) {
            next_level_button->transform()->SetLocalScale(won ? Vector3::one() : Vector3::zero());
            next_level_button->SetIsEnabled(won);
        }
    }
    GameData::Instance().WriteUserData();
    Time::SetTimeScale(0.0f);
}

void GameOver::OnDestroy() {
    if (UIManager::UIManagerScript) UIManager::UIManagerScript->CloseBackGround();
    loadOperation.reset();
    Time::SetTimeScale(1.0f);
}

void GameOver::ButtonMessage(GameObject* button) {
    if (!pendingAction.empty() || !button) return;
    pendingAction = button->name();
    // Deaf from here on: until the closing animation ends, and for good after it, as the way
    // on then runs until the screen goes (a name of no way on leaves it deaf as well).
    TakeButtons(false);
    if (pendingAction == "Close" || pendingAction == "Return" || pendingAction == "Restart" ||
        pendingAction == "NextLevel") {
        if (tweenTrans) tweenTrans->Toggle();
    }
}

void GameOver::AnimateFinished() {
    if (pendingAction == "Close" || pendingAction == "Return")
        StartCoroutine(ReturnGameLevel());
    else if (pendingAction == "Restart")
        StartCoroutine(Restart());
    else if (pendingAction == "NextLevel")
        NextLevel();
    else if (pendingAction == "init")
        TakeButtons(true);  // the opening has ended
    pendingAction.clear();
}

Coroutine GameOver::ReturnGameLevel() {
    return LeaveForMenuScene("ReturnGameLevel", true);
}

Coroutine GameOver::ReturnMainMenu() {
    return LeaveForMenuScene("ReturnMainMenu", false);
}

Coroutine GameOver::LeaveForMenuScene(const char* logLine, bool toLevelSelection) {
    Debug::Log(logLine);
    showInterstitial();
    loadOperation = SceneManager::LoadSceneAsync(2);
    co_await loadOperation;
    UIManager& ui = *UIManager::UIManagerScript;
    ui.CloseGameScene();
    ui.ShowBackGround(0, 0.0f);
    if (toLevelSelection)
        ui.ShowGameLevel();
    else
        ui.ShowGameMenu();
    Object::Destroy(gameObject());
}

Coroutine GameOver::Restart() {
    showInterstitial();
    loadOperation = SceneManager::LoadSceneAsync(1);
    co_await loadOperation;
    // The stage runs again at once; behind a full-screen advertisement it waits until the ad
    // is closed, as the game would stand still behind it on a phone.
    if (FullScreenAd::Showing())
        co_await WaitUntil{[] { return FullScreenAd::Showing() == nullptr; }};
    UIManager::UIManagerScript->ShowGameScene(-1.0f);
    Object::Destroy(gameObject());
}

void GameOver::NextLevel() {
    const UserData& user = UserData::Instance();
    const auto next = LevelConfig::Instance().getNextLevelAndSubLevelId(user.passedLevelId,
                                                                        user.passedSubLevelId);
    const SubLevelInfo* info =
        LevelConfig::Instance().getSubLevel(next.next_level_id, next.next_sub_level_id);
    if (!info) {
        // Past the last stage of the table there is no stage to load; go back to level
        // selection instead of starting a battle without a stage.
        Debug::Log("NextLevel: no stage " + std::to_string(next.next_level_id) + "-" +
                   std::to_string(next.next_sub_level_id) + " in the level table");
        StartCoroutine(ReturnGameLevel());  // which asks for the interstitial
        return;
    }
    showInterstitial();
    GameLevel::next_level_id = next.next_level_id;
    GameLevel::next_sub_level_id = next.next_sub_level_id;
    GameLevel::current_level_id = next.next_level_id;
    GameLevel::current_sub_level_id = next.next_sub_level_id;
    GameLevel::current_sub_level_info = info;
    Object::Destroy(gameObject());
    UIManager& ui = *UIManager::UIManagerScript;
    ui.CloseGameScene();
    ui.ShowLoading(-1.0f);
}
