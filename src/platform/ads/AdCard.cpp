/*
 * Builds the full-screen house ad out of UI objects and stops game time while it is up.
 * FullScreenAd::Show calls Open; a tap on the close button reaches ButtonMessage, which hands over
 * to FullScreenAd::Close, and that calls Dismiss. The card holds its ad weakly, and `current` is
 * the card that Dismiss takes down.
 */
#include "platform/ads/AdCard.h"

#include "platform/ads/Ads.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFillScreen.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScaleToFit.h"
#include "platform/ui/UISprite.h"

namespace {
Ref<AdCard> current;
}

AdCard::AdCard() {
    RegisterMethod("ButtonMessage", &AdCard::ButtonMessage);
}

void AdCard::Dismiss() {
    if (current) {
        // Released here rather than left to OnDestroy, so time runs again before the ad's closed
        // handler is called; holdsTime_ turns the later call from OnDestroy into a no-op.
        current->ReleaseTime();
        Object::Destroy(current->gameObject());
    }
    current.reset();
}

void AdCard::ReleaseTime() {
    if (!holdsTime_) return;
    holdsTime_ = false;
    Time::HoldTime(false);
}

void AdCard::OnDestroy() {
    ReleaseTime();
}

void AdCard::Open(const std::shared_ptr<FullScreenAd>& ad) {
    UIRoot* root = UIRoot::Instance();
    if (!root || !root->uiParent) return;
    GameObject* card = GameObject::Create("AdCard", root->uiParent.get());
    card->SetLayer(UIKit::kLayer);
    card->transform()->SetLocalPosition({0, 0, kDepth});
    // Laid out for a 16:9 screen (its close button near the top-right corner); shrunk on a
    // narrower one, so the close button stays on it.
    card->AddComponent<UIScaleToFit>();
    auto* self = card->AddComponent<AdCard>();
    self->ad_ = ad;
    // An earlier card gives back its hold on time before the new one takes its own. After the next
    // line, this call would destroy the new card instead.
    Dismiss();
    current = self;
    card->AddComponent<UIModal>();
    Time::HoldTime(true);
    self->holdsTime_ = true;

    GameObject* back = GameObject::Create("Background", card->transform());
    auto* sprite = back->AddComponent<UISprite>();
    sprite->spriteName = "white";
    sprite->color = Color(0.08f, 0.1f, 0.14f, 0.96f);
    back->AddComponent<UIFillScreen>();  // the whole screen, so it takes every touch
    back->AddComponent<UIBoxCollider>();

    GameObject* text = GameObject::Create("Text", card->transform());
    auto* label = text->AddComponent<UILabel>();
    label->text = AdService::houseText();
    label->fontSize = 48;
    label->depth = 1;

    GameObject* close = GameObject::Create("AdClose", card->transform());
    close->transform()->SetLocalPosition({560, 300, 0});
    auto* icon = close->AddComponent<UISprite>();
    icon->spriteName = "button_close";
    icon->width = 64;
    icon->height = 64;
    icon->depth = 2;
    close->AddComponent<UIBoxCollider>();
    auto* message = close->AddComponent<UIButtonMessage>();
    message->target = card;
    // Must match the name registered in the constructor, through which the click finds its method.
    message->functionName = "ButtonMessage";
}

void AdCard::ButtonMessage(GameObject* button) {
    if (!button || button->name() != "AdClose") return;
    // An ad that is gone cannot close its card, so the card takes itself down and no closed event
    // is raised.
    if (auto ad = ad_.lock())
        ad->Close();
    else
        Dismiss();
}
