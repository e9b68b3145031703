/*
 * The "Close" button and the back key both end in Close, which destroys this screen and brings
 * back the main menu.
 */
#include "flow/GameHelp.h"

#include "flow/UIManager.h"
#include "platform/ui/UIBackKey.h"

GameHelp::GameHelp() {
    RegisterMethod("ButtonMessage", &GameHelp::ButtonMessage);
}

void GameHelp::Awake() {
    UIBackKey::AddListener(this);
}

void GameHelp::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void GameHelp::ButtonMessage(GameObject* button) {
    if (button && button->name() == "Close") Close();
}

void GameHelp::Close() {
    Object::Destroy(gameObject());
    // Without a UI manager the screen still goes, but no menu follows.
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->ShowGameMenu();
}
