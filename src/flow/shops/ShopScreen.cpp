/*
 * Passes the pause between a stage and its shops, with preGameState at run marking who must resume
 * it; resuming leaves the time scale to the destroy step.
 */
#include "flow/shops/ShopScreen.h"

#include "platform/runtime/Time.h"

using GS = UIManager::GameState;

void ShopScreen::PauseRunningStage() {
    if (UIManager::gameState != GS::run) return;
    preGameState = GS::run;
    UIManager::gameState = GS::Shop;
    Time::SetTimeScale(0.0f);
}

void ShopScreen::ResumePausedStage() {
    if (preGameState != GS::run) return;
    UIManager::gameState = GS::run;
    if (UIManager* ui = UIManager::UIManagerScript.get()) ui->CloseBackGround();
}

void ShopScreen::RunTimeIfStageRuns() {
    if (UIManager::gameState == GS::run) Time::SetTimeScale(1.0f);
}

float ShopScreen::depth() const {
    return transform()->localPosition().z;
}

int ShopScreen::SlotButtonNumber(const std::string& name) {
    // Exactly one digit from 1 to 6 may follow: Button3 gives 3, while Button0, Button7 and
    // Button12 give 0.
    if (name.size() != 7 || name.compare(0, 6, "Button") != 0) return 0;
    const char digit = name[6];
    return digit >= '1' && digit <= '6' ? digit - '0' : 0;
}
