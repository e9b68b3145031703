/*
 * Serves the pause screen of a running stage, from loading the saved volumes into the sliders to
 * one single way out. Button presses and the back key both have to pass TakeWayOut before they
 * act. Resuming works on the spot, whereas replaying or going back to level selection runs as a
 * coroutine that waits for a scene load, with this object kept until the load is done.
 */
#include "flow/GamePause.h"

#include "data/GameData.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITweener.h"

GamePause::GamePause() {
    RegisterMethod("ButtonMessage", &GamePause::ButtonMessage);
    RegisterMethod("SoundChange", &GamePause::SoundChange);
    RegisterMethod("MusicChange", &GamePause::MusicChange);
    RegisterMethod("PlayAnimate", &GamePause::PlayAnimate);
}

void GamePause::Start() {
    UIBackKey::AddListener(this);
    const UserSetting& setting = UserData::Instance().setting;
    if (slider[0]) slider[0]->SetValue(setting.soundVolume);
    if (slider[1]) slider[1]->SetValue(setting.musicVolume);
}

void GamePause::Update() {
    if (UIBackKey::ReleasedFor(this) && TakeWayOut()) Close();
}

// Tests and sets the flag in one call, so a second press during a scene load gets false and cannot
// start another load or resume the stage.
bool GamePause::TakeWayOut() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void GamePause::OnDestroy() {
    // Time restarts here only when the state is already run, which Close sets before destroying
    // the object; any other state leaves the time scale alone.
    if (UIManager::gameState == UIManager::GameState::run) Time::SetTimeScale(1.0f);
    loadOperation.reset();
}

void GamePause::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    const bool wayOut = name == "Continue" || name == "Close" || name == "Retry" ||
                        name == "ReturnGameLevel" || name == "Quit";
    // The name is tested first: an unknown button must not use up the one way out, or the screen
    // could no longer be left.
    if (!wayOut || !TakeWayOut()) return;
    if (name == "Continue" || name == "Close") {
        Close();
    } else if (name == "Retry") {
        StartCoroutine(Restart());
    } else if (name == "ReturnGameLevel") {
        StartCoroutine(ReturnGameLevel());
    } else {
        UIManager::SaveData();
        GameData::Instance().WriteUserData();
        Application::Quit();
    }
}

void GamePause::SoundChange(float value) {
    UIManager::UIManagerScript->SoundChange(value);
}
void GamePause::MusicChange(float value) {
    UIManager::UIManagerScript->MusicChange(value);
}

void GamePause::PlayAnimate() {
    for (auto& tween : tweenTrans)
        if (tween) tween->Toggle();
}

void GamePause::Close() {
    UIManager::gameState = UIManager::GameState::run;
    UIManager::UIManagerScript->CloseBackGround();
    Object::Destroy(gameObject());
}

Coroutine GamePause::Restart() {
    loadOperation = SceneManager::LoadSceneAsync(1);
    co_await loadOperation;
    UIManager& ui = *UIManager::UIManagerScript;
    ui.CloseBackGround();
    ui.ShowGameScene(-1.0f);
    // Restart does not set the run state itself, so it cannot count on OnDestroy to let time run
    // again.
    Time::SetTimeScale(1.0f);
    Object::Destroy(gameObject());
}

Coroutine GamePause::ReturnGameLevel() {
    Time::SetTimeScale(1.0f);
    loadOperation = SceneManager::LoadSceneAsync(2);
    co_await loadOperation;
    Object::Destroy(gameObject());
    UIManager& ui = *UIManager::UIManagerScript;
    ui.ShowGameLevel();
    ui.CloseGameScene();
}

Coroutine GamePause::ReturnMainMenu() {
    loadOperation = SceneManager::LoadSceneAsync(2);
    co_await loadOperation;
    Object::Destroy(gameObject());
    UIManager& ui = *UIManager::UIManagerScript;
    ui.ShowGameMenu();
    ui.CloseGameScene();
}
