/*
 * Holds time still from Start until destruction, and on leaving puts level selection up before it
 * destroys itself.
 */
#include "flow/shops/LevelShop.h"

#include "platform/runtime/Time.h"
#include "platform/ui/UIBackKey.h"

LevelShop::LevelShop() {
    RegisterMethod("ButtonMessage", &LevelShop::ButtonMessage);
}

void LevelShop::Start() {
    UIBackKey::AddListener(this);
    Time::SetTimeScale(0.0f);
}

void LevelShop::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void LevelShop::OnDestroy() {
    Time::SetTimeScale(1.0f);
}

void LevelShop::ButtonMessage(GameObject* button) {
    if (!button) return;
    if (button->name() == "Confirm")
        Confirm();
    else if (button->name() == "Close")
        Close();
}

void LevelShop::Confirm() {}

// The open background is closed before the one for level selection is shown. Without a UIManager,
// only this screen goes.
void LevelShop::Close() {
    if (UIManager* ui = UIManager::UIManagerScript.get()) {
        ui->CloseBackGround();
        ui->ShowBackGround(1, 0.0f);
        ui->ShowGameLevel();
    }
    Object::Destroy(gameObject());
}
