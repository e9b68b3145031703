/*
 * Registers two callbacks that describe the running game as JSON, one for the flow and saved
 * progress, one for the battle screens. They capture nothing and look up the singletons and
 * screens on each call, so a dump shows the values of that moment. A screen or controller that
 * does not exist gives an empty or null value, so a dump can be taken at any point of the flow.
 */
#include "flow/FlowState.h"

#include "data/UserData.h"
#include "flow/AdControl.h"
#include "flow/GameOver.h"
#include "flow/GameScene.h"
#include "flow/UIManager.h"
#include "platform/runner/StateDump.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace FlowState {
void Register() {
    StateDump::Add("flow", [](Json& d) {
        d["gameState"] = UIManager::StateName(UIManager::gameState);
        d["language"] = AdControl::control ? AdControl::control->Language : std::string();
        d["currentLang"] = UIManager::currentLang;
        Json ads = Json::Object();
        ads["banner"] = AdBanner::Visible() ? "shown" : "hidden";
        // The chain stops at the first missing link, so this is false both before a controller
        // exists and while its ad is still loading.
        ads["interstitial"] = AdControl::control && AdControl::control->interstitial &&
                              AdControl::control->interstitial->IsReady();
        ads["showing"] = FullScreenAd::Showing() != nullptr;
        ads["text"] = AdService::houseText();  // on the banner and on the card
        d["ads"] = ads;
        const UserData& user = UserData::Instance();
        d["gold"] = user.goldNum;
        Json passed = Json::Object();
        passed["level"] = user.passedLevelId;
        passed["subLevel"] = user.passedSubLevelId;
        d["passed"] = passed;
        d["soundVolume"] = user.setting.soundVolume;
        d["musicVolume"] = user.setting.musicVolume;
    });
    // The battle screens as the player sees them.
    StateDump::Add("battleScreens", [](Json& d) {
        UIManager* ui = UIManager::UIManagerScript.get();
        // The HUD is reached through the manager's gameScene object; if the manager, that object
        // or its component is missing, "hud" becomes null.
        GameScene* hud = ui && ui->gameScene ? ui->gameScene->GetComponent<GameScene>() : nullptr;
        if (hud) {
            Json h = Json::Object();
            // A label that is out of range or unset reads as an empty string, so a partly wired
            // HUD can still be dumped.
            auto text = [&](size_t i) {
                return i < hud->sceneLabel.size() && hud->sceneLabel[i] ? hud->sceneLabel[i]->text
                                                                        : std::string();
            };
            h["gold"] = text(0);
            h["wave"] = text(2);
            Json props = Json::Object();
            for (auto& button : hud->propButton) {
                if (!button) continue;
                // The counts are keyed by button object name, so those names must differ. A button
                // without a "Label" child still gets a key, with an empty text.
                Transform* label = button->transform()->Find("Label");
                auto* l = label ? label->gameObject()->GetComponent<UILabel>() : nullptr;
                props[button->gameObject()->name()] = l ? l->text : std::string();
            }
            h["props"] = props;
            d["hud"] = h;
        } else {
            d["hud"] = nullptr;
        }
        GameOver* result = ui && ui->gameOver ? ui->gameOver->GetComponent<GameOver>() : nullptr;
        d["result"] = result && result->result ? Json(result->result->spriteName) : Json();
        d["pendingAction"] = result ? Json(result->pendingAction) : Json();
    });
}
}  // namespace FlowState
