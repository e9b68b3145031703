/*
 * Moves the player from the main menu to the screen picked. Each screen choice destroys the menu's
 * own object and then has UIManager show the successor, while "ExitGame" writes the user data
 * first and quits last.
 */
#include "flow/GameMenu.h"

#include "data/GameData.h"
#include "flow/UIManager.h"
#include "platform/storage/Application.h"
#include "platform/ui/UIBackKey.h"

GameMenu::GameMenu() {
    RegisterMethod("ButtonMessage", &GameMenu::ButtonMessage);
}

void GameMenu::Awake() {
    UIBackKey::AddListener(this);
}

void GameMenu::Update() {
    // Quitting by the back key keeps nothing of this session that was not saved already.
    if (UIBackKey::ReleasedFor(this)) Application::Quit();
}

void GameMenu::ButtonMessage(GameObject* button) {
    UIManager* ui = UIManager::UIManagerScript.get();
    // Checked before the name is looked at, so a press that cannot be served leaves the menu
    // standing.
    if (!button || !ui) return;
    const std::string& name = button->name();
    if (name == "StartGame") {
        Object::Destroy(gameObject());
        ui->ShowGameLevel();
    } else if (name == "SetAnOption") {
        Object::Destroy(gameObject());
        ui->ShowGameSetting();
    } else if (name == "Help") {
        Object::Destroy(gameObject());
        ui->ShowGameHelp();
    } else if (name == "About") {
        Object::Destroy(gameObject());
        ui->ShowGameInfo();
    } else if (name == "ExitGame") {
        GameData::Instance().WriteUserData();
        UIManager::SaveData();
        Application::Quit();
    }
}
