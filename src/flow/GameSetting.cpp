/*
 * Shows the saved volumes on the sliders and passes each change to UIManager, which stores it in
 * UserData. Because the volumes are already there, closing only has to write the user data. The
 * button and the back key both end in Close.
 */
#include "flow/GameSetting.h"

#include "data/GameData.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UISlider.h"

GameSetting::GameSetting() {
    RegisterMethod("ButtonMessage", &GameSetting::ButtonMessage);
    RegisterMethod("SoundChange", &GameSetting::SoundChange);
    RegisterMethod("MusicChange", &GameSetting::MusicChange);
}

void GameSetting::Awake() {
    UIBackKey::AddListener(this);
    ShowSavedVolumes();
}

void GameSetting::Start() {
    ShowSavedVolumes();
}

void GameSetting::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void GameSetting::ShowSavedVolumes() {
    const UserSetting& saved = UserData::Instance().setting;
    const float volumes[2] = {saved.soundVolume, saved.musicVolume};
    // Both limits matter: a template with one slider gets only the sound volume, and entries past
    // the second are left alone.
    for (size_t i = 0; i < 2 && i < slider.size(); ++i)
        if (slider[i]) slider[i]->SetValue(volumes[i]);
}

void GameSetting::ButtonMessage(GameObject* button) {
    if (button && button->name() == "Close") Close();
}

void GameSetting::Close() {
    GameData::Instance().WriteUserData();
    Object::Destroy(gameObject());
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->ShowGameMenu();
}

void GameSetting::SoundChange(float value) {
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->SoundChange(value);
}

void GameSetting::MusicChange(float value) {
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->MusicChange(value);
}
