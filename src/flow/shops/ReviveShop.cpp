/*
 * Freezes time until a button decides: Confirm sets the shared player and UI state for the
 * revival, while Cancel replaces this screen with the result screen.
 */
#include "flow/shops/ReviveShop.h"

#include "battle/player/PlayerManager.h"
#include "platform/runtime/Time.h"

ReviveShop::ReviveShop() {
    RegisterMethod("ButtonMessage", &ReviveShop::ButtonMessage);
}

void ReviveShop::Start() {
    Time::SetTimeScale(0.0f);
}

void ReviveShop::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "Confirm")
        Confirm();
    else if (name == "Cancel")
        Cancel();
}

void ReviveShop::Confirm() {
    UIManager::shieldProp = 1.0f;
    PlayerManager::playerState = PlayerManager::PlayerState::Resurrection;
    UIManager::gameState = UIManager::GameState::run;
    UIManager::useSkill = true;
    // Has to be done here, since this class has no OnDestroy that would undo the freeze from
    // Start; Cancel leaves time frozen.
    Time::SetTimeScale(1.0f);
    Close();
}

void ReviveShop::Cancel() {
    const float z = depth();
    Object::Destroy(gameObject());
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->ShowGameOver(z - 25.0f);
}

void ReviveShop::Close() {
    Object::Destroy(gameObject());
}
