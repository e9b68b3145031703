/*
 * Listens for the back key from Awake and checks it in Update; that and the "Close" button share
 * one way out.
 */
#include "flow/GameInfo.h"

#include "flow/UIManager.h"
#include "platform/ui/UIBackKey.h"

GameInfo::GameInfo() {
    RegisterMethod("ButtonMessage", &GameInfo::ButtonMessage);
}

void GameInfo::Awake() {
    UIBackKey::AddListener(this);
}

void GameInfo::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void GameInfo::ButtonMessage(GameObject* button) {
    if (button && button->name() == "Close") Close();
}

void GameInfo::Close() {
    Object::Destroy(gameObject());
    // The manager is looked up at closing time, not stored.
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->ShowGameMenu();
}
