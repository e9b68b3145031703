/*
 * Runs the overlay effects of the battle, chosen by type, and offers static helpers that carry
 * battlefield points onto the UI. Start places or fills an effect once; Update then animates the
 * warning or keeps a text over createPos, and destroys the effect when the game goes to a menu.
 * PlaceHealthBar serves owners of health bars, such as the enemy bomb, through the same
 * BattlefieldToUI conversion.
 */
#include "battle/effects/SpecialEffect.h"

#include <cmath>

#include "flow/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

SpecialEffect::SpecialEffect() {
    // The registered name must match the text given to Invoke in Start.
    RegisterMethod("DestroyThis", &SpecialEffect::DestroyThis);
}

void SpecialEffect::DestroyThis() {
    Object::Destroy(gameObject());
}

void SpecialEffect::Start() {
    cachedTransform = transform();
    if (type == "boss") {
        cachedTransform->SetLocalPosition(Vector3(0.0f, 106.0f, 2.0f));
    } else if (type == "warn") {
        Invoke("DestroyThis", 2.0f);
        cachedTransform->SetLocalPosition(Vector3(0.0f, -69.0f, 2.0f));
    } else if (type == "gold") {
        // A coin is worth 10 gold; every pick-up's text says so.
        if (gold) gold->text = "+10";
    }
}

void SpecialEffect::Update() {
    using GS = UIManager::GameState;
    // In any state other than run and the two menus the effect simply holds its last picture and
    // place.
    if (UIManager::gameState != GS::run) {
        // Leaving the battle for the menus removes every effect still alive.
        if (UIManager::gameState == GS::MainMenu || UIManager::gameState == GS::GameMenu)
            DestroyThis();
        return;
    }

    if (type == "warn") {
        if (!warnSprite) return;
        // Two frames, each shown for 0.1 s of every 0.2 s.
        const float t = std::fmod(Time::time(), 0.2f);
        // The game's one language switch: Chinese for every Chinese system language.
        const bool chinese = Localization::isChinese();
        const bool first = t <= 0.1f;
        warnSprite->spriteName =
            chinese ? (first ? "UI_TextEffect_Warning_CN01" : "UI_TextEffect_Warning_CN02")
                    : (first ? "UI_TextEffect_Warning_EN01" : "UI_TextEffect_Warning_EN02");
    } else if (type.empty() || type == "gold") {
        // Stay over the battlefield point while the battle camera moves.
        Vector3 onUi;
        if (BattlefieldToUI(createPos, onUi)) cachedTransform->SetPosition(onUi);
    }
}

// Returns false and leaves ui untouched when there is no manager or UI camera, so callers use ui
// only on true. The depth is fixed at 1 whatever the camera gives.
bool SpecialEffect::ScreenToUI(Vector3 screen, Vector3& ui) {
    const UIManager* manager = UIManager::UIManagerScript.get();
    const Camera* uiCamera = manager ? manager->uiCamera : nullptr;
    if (!uiCamera) return false;
    const Vector3 w = uiCamera->ScreenToWorldPoint(screen);
    ui = Vector3(w.x, w.y, 1.0f);
    return true;
}

bool SpecialEffect::BattlefieldToUI(Vector3 world, Vector3& ui) {
    const Camera* battleCamera = Camera::main();
    return battleCamera && ScreenToUI(battleCamera->WorldToScreenPoint(world), ui);
}

// The caller owns the bar reference: an empty one is filled here, and a later call reuses it. Null
// comes back only when no bar could be made.
Transform* SpecialEffect::PlaceHealthBar(Ref<Transform>& bar, const Template* prefab, Vector3 world,
                                         float lift, float fraction, float height) {
    if (!bar) {
        GameObject* made = UIKit::AddChild(UIManager::SpecialEffect.get(), prefab, 0.0f);
        if (!made) return nullptr;
        bar = made->transform();
    }
    Vector3 onUi;
    if (BattlefieldToUI(world, onUi)) {
        bar->SetPosition(onUi);
        // The lift is added in the parent's local units. SetPosition starts from the converted
        // point each time, so the lift does not build up over calls.
        bar->SetLocalPosition(bar->localPosition() + Vector3(0.0f, lift, 0.0f));
    }
    // Width follows health: a fraction of 0.5 gives 25 of the full 50. It is set even when the
    // placing failed, and the fraction is not clamped here.
    bar->SetLocalScale(Vector3(fraction * 50.0f, height, 1.0f));
    return bar.get();
}
