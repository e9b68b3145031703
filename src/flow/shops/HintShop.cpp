/*
 * Looks the offer up by prop_name each time it is needed, once for the text and again on
 * "Confirm", and keeps no pointer in between. Both answers end in Close, and time is restarted by
 * OnDestroy.
 */
#include "flow/shops/HintShop.h"

#include "data/GameData.h"
#include "data/MoneyPropConfig.h"
#include "data/UserData.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UILabel.h"

HintShop::HintShop() {
    RegisterMethod("ButtonMessage", &HintShop::ButtonMessage);
}

const MoneyProp* HintShop::Offer() const {
    return MoneyPropConfig::Instance().getMoneyPropByPropName(prop_name);
}

void HintShop::Start() {
    UIBackKey::AddListener(this);
    Time::SetTimeScale(0.0f);
    const MoneyProp* offer = Offer();
    if (!offer) return;  // the template's text stays
    Transform* at = transform()->Find("Camera/Anchor/ConfirmPanel/Label");
    UILabel* label = at ? at->gameObject()->GetComponent<UILabel>() : nullptr;
    if (!label) return;
    std::string text = Localization::Get("GameShop.HintInfo");
    // Puts the offer's name in place of each "##" and continues after the inserted text, so a name
    // that itself contained "##" could not make the loop run forever.
    for (size_t p = text.find("##"); p != std::string::npos; p = text.find("##", p)) {
        text.replace(p, 2, offer->name);
        p += offer->name.size();
    }
    label->text = text;
}

void HintShop::Update() {
    // The back key declines, as "Cancel" does; it never reaches the HUD behind the dialog.
    if (UIBackKey::ReleasedFor(this)) Cancel();
}

void HintShop::OnDestroy() {
    // Tests the state at the moment of destruction, so time stays frozen if the game has left the
    // running state meanwhile.
    if (UIManager::gameState == UIManager::GameState::run && lastUI == "GameScene")
        Time::SetTimeScale(1.0f);
}

void HintShop::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "Confirm")
        Confirm();
    else if (name == "Cancel")
        Cancel();
}

void HintShop::Confirm() {
    // Without an offer nothing is granted or written, but the dialog still closes.
    if (const MoneyProp* offer = Offer()) {
        UserData::Instance().AddUserProp(offer->propId, offer->num, offer->ratio);
        GameData::Instance().WriteUserData();
    }
    Close();
}

void HintShop::Cancel() {
    Close();
}

void HintShop::Close() {
    Object::Destroy(gameObject());
}
