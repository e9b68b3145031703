/*
 * Shows one message pair chosen by shouldGoto and either goes away or leads on to that shop. Start
 * pauses a running stage. Confirm passes the origin, depth and earlier state to the next shop,
 * while Close gives the stage back itself.
 */
#include "flow/shops/PopUpShop.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UILabel.h"

using GS = UIManager::GameState;

namespace {
void enablePair(const std::vector<Ref<UILabel>>& list, size_t i) {
    if (i < list.size() && list[i]) list[i]->SetEnabled(true);
}
}  // namespace

PopUpShop::PopUpShop() {
    RegisterMethod("ButtonMessage", &PopUpShop::ButtonMessage);
}

void PopUpShop::Start() {
    UIBackKey::AddListener(this);
    Debug::Log(std::string("popupshop gamestate:") + UIManager::StateName(UIManager::gameState));
    PauseRunningStage();
    for (const auto* list : {&labels, &labels2})
        for (const Ref<UILabel>& label : *list)
            if (label) label->SetEnabled(false);
    // Any target other than the two named ones selects pair 2; enablePair ignores an index past
    // the end, so lists of two then show no message.
    const size_t pair = shouldGoto == "MoneyGoldShop" ? 0 : shouldGoto == "MoneyShop" ? 1 : 2;
    enablePair(labels, pair);
    enablePair(labels2, pair);
    Debug::Log(std::string("popupshop pregamestate:") + UIManager::StateName(preGameState));
}

void PopUpShop::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void PopUpShop::OnDestroy() {
    // When the pop-up came from another shop, time stays as it is and that shop remains in charge
    // of the pause.
    if (UIManager::gameState == GS::run && lastUI == "GameScene") Time::SetTimeScale(1.0f);
}

void PopUpShop::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "Confirm")
        Confirm();
    else if (name == "Cancel" || name == "Close")
        Close();
}

void PopUpShop::Confirm() {
    const float z = depth();
    Object::Destroy(gameObject());
    UIManager* ui = UIManager::UIManagerScript.get();
    if (!ui) return;
    // The dimmed background stays where it stands (behind the shop over the HUD during a stage,
    // at 0 over level selection), so it never drops behind the HUD.
    const float backgroundDepth =
        ui->backGround ? ui->backGround->transform()->localPosition().z : 0.0f;
    ui->ShowBackGround(1, backgroundDepth);
    // With the state back at run, a shop that starts next finds a running stage in
    // PauseRunningStage, pauses it itself and so becomes the one to resume it on closing.
    if (preGameState == GS::run) UIManager::gameState = GS::run;
    if (shouldGoto == "MoneyShop")
        ui->ShowMoneyShop(z - 5.0f);
    else if (shouldGoto == "MoneyGoldShop")
        ui->ShowMoneyGoldShop(lastUI, preGameState, z - 5.0f);
}

void PopUpShop::Close() {
    Debug::Log(std::string("preGameState:") + UIManager::StateName(preGameState));
    Debug::Log("lastUI:" + lastUI);
    Debug::Log("shouldGoto:" + shouldGoto);
    ResumePausedStage();
    Object::Destroy(gameObject());
}
