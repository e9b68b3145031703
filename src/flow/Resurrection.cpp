/*
 * Works in two steps: a press stores the button's name and starts the tweens, and AnimateFinished
 * later carries the stored choice out. Until then isAnimating blocks further presses, so the
 * choice cannot change midway.
 */
#include "flow/Resurrection.h"

#include "battle/player/PlayerManager.h"
#include "flow/UIManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"

Resurrection::Resurrection() {
    RegisterMethod("ButtonMessage", &Resurrection::ButtonMessage);
    RegisterMethod("PlayAnimate", &Resurrection::PlayAnimate);
    RegisterMethod("AnimateFinished", &Resurrection::AnimateFinished);
}

void Resurrection::Start() {
    // Tank numbers start at 0 but sprite names at 1: tank 0 shows
    // UI_Shop_Prop_Tank01_Resurrection.
    if (ResurrectionIco)
        ResurrectionIco->ChangeSprite(
            "UI_Shop_Prop_Tank0" + std::to_string(PlayerManager::currentTank + 1) + "_Resurrection",
            true);
    if (ResurrectionNum) ResurrectionNum->text = "X " + std::to_string(UIManager::ResurrectionNum);
}

void Resurrection::ButtonMessage(GameObject* button) {
    if (isAnimating || !button) return;
    pendingAction = button->name();
    PlayAnimate();
}

void Resurrection::PlayAnimate() {
    isAnimating = true;
    for (auto& tween : tweenTrans)
        if (tween) tween->Toggle();
}

void Resurrection::AnimateFinished() {
    UIManager& ui = *UIManager::UIManagerScript;
    if (pendingAction == "Continue") {
        if (UIManager::ResurrectionNum <= 0) {
            ui.ShowBackGround(0, 0.0f);
        } else {
            // With 3 stored revives, 2 remain, and the stage runs on at normal speed.
            UIManager::ResurrectionNum -= 1;
            UIManager::shieldProp = 1.0f;
            PlayerManager::playerState = PlayerManager::PlayerState::Resurrection;
            UIManager::gameState = UIManager::GameState::run;
            UIManager::useSkill = true;
            Time::SetTimeScale(1.0f);
        }
        Object::Destroy(gameObject());
    } else if (pendingAction == "Return") {
        ui.ShowGameOver(-1.0f);
        Object::Destroy(gameObject());
    }
    // A name other than the two above closes nothing: it is cleared and the buttons work again.
    pendingAction.clear();
    isAnimating = false;
}
