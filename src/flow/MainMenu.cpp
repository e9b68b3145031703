/*
 * Turns a button's object name into the next screen: the menu destroys itself, then UIManager
 * shows the chosen one. Presses count only after AnimateFinished, which is reached through its
 * registered name.
 */
#include "flow/MainMenu.h"

#include "flow/UIManager.h"
#include "platform/storage/Application.h"

MainMenu::MainMenu() {
    RegisterMethod("ButtonMessage", &MainMenu::ButtonMessage);
    RegisterMethod("AnimateFinished", &MainMenu::AnimateFinished);
}

void MainMenu::AnimateFinished() {
    canClick = true;
}

void MainMenu::ButtonMessage(GameObject* button) {
    UIManager* ui = UIManager::UIManagerScript.get();
    // Without a UIManager no branch runs, so the menu does not destroy itself with nothing to
    // follow.
    if (!canClick || !button || !ui) return;
    const std::string& name = button->name();
    if (name == "StartGame") {
        Object::Destroy(gameObject());
        ui->ShowGameLevel();
    } else if (name == "SetAnOption") {
        Object::Destroy(gameObject());
        ui->ShowGameSetting();
    } else if (name == "HelpAbout") {
        Object::Destroy(gameObject());
        ui->ShowInfo();
    } else if (name == "ExitGame") {
        // This menu keeps the preference keys only; the save file is not written here.
        UIManager::SaveData();
        Application::Quit();
    }
}
