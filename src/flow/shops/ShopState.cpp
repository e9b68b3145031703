/*
 * Describes the open shop screens as JSON for the state dump. Register adds a callback that walks
 * the screens, writes the fields common to all shops and passes each known type to its own
 * function for the rest. Those functions build their slots through one shared helper, so slots
 * have the same basic keys in every shop. The screens are only read, and null stands for whatever
 * a shop does not have or does not show.
 */
#include "flow/shops/ShopState.h"

#include <string>

#include "flow/shops/GameShop.h"
#include "flow/shops/GoldShop.h"
#include "flow/shops/HintShop.h"
#include "flow/shops/MoneyGoldShop.h"
#include "flow/shops/MoneyShop.h"
#include "flow/shops/PopUpShop.h"
#include "platform/runner/StateDump.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {

// A label's text as shown: null when there is none or it is hidden.
Json shownText(const UILabel* label) {
    if (!label || !label->isVisible()) return nullptr;
    // Works on a copy, so replacing the line breaks does not touch the label on screen.
    std::string text = label->text;
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

Json sprite(const UISprite* s) {
    return s ? Json(s->spriteName) : Json();
}

// Callers pass null for a label their shop does not have, and shownText turns it into a null
// value, so the key is still present.
Json slot(bool shown, const UILabel* title, const UILabel* level, const UILabel* price,
          const UILabel* count) {
    Json s = Json::Object();
    s["shown"] = shown;
    s["title"] = shownText(title);
    s["level"] = shownText(level);
    s["price"] = shownText(price);
    s["count"] = shownText(count);
    return s;
}

// Being enabled is not sufficient: HiddenAt can still rule the panel out through its transform.
bool panelShown(const UIPanel* panel) {
    return panel && panel->isActiveAndEnabled() && !UIPanel::HiddenAt(panel->transform());
}

void goldShop(const GoldShop& shop, Json& d) {
    d["gold"] = shownText(shop.gold_num_label.get());
    Json slots = Json::Array();
    for (size_t j = 0; j < shop.items.size(); ++j) {
        Json s = slot(panelShown(shop.items[j].get()), ShopScreen::Entry(shop.title_labels, j),
                      ShopScreen::Entry(shop.level_labels, j),
                      ShopScreen::Entry(shop.price_labels, j), nullptr);
        // The bar is looked up apart from the labels because slot takes texts only; a missing bar
        // gives null, which differs from an empty bar at 0.
        const UISprite* bar = ShopScreen::Entry(shop.levelbar_sprites, j);
        s["bar"] = bar ? Json(bar->fillAmount) : Json();
        slots.push_back(std::move(s));
    }
    d["slots"] = std::move(slots);
}

void moneyShop(const MoneyShop& shop, Json& d) {
    d["gold"] = shownText(shop.gold_num_label.get());
    Json slots = Json::Array();
    for (size_t j = 0; j < shop.items.size(); ++j) {
        // The prop shop has no upgrade level, so that argument is null, while the count is the
        // number of props owned.
        Json s = slot(panelShown(shop.items[j].get()), ShopScreen::Entry(shop.title_labels, j),
                      nullptr, ShopScreen::Entry(shop.price_labels, j),
                      ShopScreen::Entry(shop.prop_num_labels, j));
        s["icon"] = sprite(ShopScreen::Entry(shop.icons, j));
        slots.push_back(std::move(s));
    }
    d["slots"] = std::move(slots);
}

void moneyGoldShop(const MoneyGoldShop& shop, Json& d) {
    d["gold"] = shownText(shop.gold_num_label.get());
    Json slots = Json::Array();
    for (size_t j = 0; j < shop.items.size(); ++j)
        slots.push_back(slot(panelShown(shop.items[j].get()),
                             ShopScreen::Entry(shop.title_labels, j), nullptr,
                             ShopScreen::Entry(shop.price_labels, j), nullptr));
    d["slots"] = std::move(slots);
    d["panel"] = shop.shownPanel();
    Json confirm = Json::Array();
    // Gives two entries in every case, price then name, with null for a hidden label, so a reader
    // can rely on the position.
    for (const Ref<UILabel>& label : shop.confirm_info_labels)
        confirm.push_back(shownText(label.get()));
    d["confirm"] = std::move(confirm);
    d["moneyGoldId"] = shop.money_gold_id;
}

void popUpShop(const PopUpShop& shop, Json& d) {
    d["shouldGoto"] = shop.shouldGoto;
    Json messages = Json::Array();
    for (const auto* list : {&shop.labels, &shop.labels2})
        for (const Ref<UILabel>& label : *list)
            if (label && label->isVisible()) messages.push_back(shownText(label.get()));
    d["messages"] = std::move(messages);
}

void hintShop(const HintShop& shop, Json& d) {
    d["prop_name"] = shop.prop_name;
    // The label is found by its path in the template, so renaming an object on that path turns the
    // text into null without an error.
    const Transform* t = shop.transform()->Find("Camera/Anchor/ConfirmPanel/Label");
    d["text"] = shownText(t ? t->gameObject()->GetComponent<UILabel>() : nullptr);
}

void gameShop(const GameShop& shop, Json& d) {
    d["gold"] = shownText(shop.goldNum.get());
    Json slots = Json::Array();
    // This screen has no items list; the type names set the number of slots, and each one counts
    // as shown.
    for (size_t k = 0; k < shop.typeName.size(); ++k) {
        Json s =
            slot(true, ShopScreen::Entry(shop.typeName, k), ShopScreen::Entry(shop.currentLevel, k),
                 ShopScreen::Entry(shop.costGold, k), nullptr);
        s["icon"] = sprite(ShopScreen::Entry(shop.typeSprite, k));
        // A selectedIndex outside the list matches no slot, so none is marked.
        s["selected"] = static_cast<int>(k) == shop.selectedIndex;
        slots.push_back(std::move(s));
    }
    d["slots"] = std::move(slots);
    // Any shopType other than 0 is reported as prop.
    d["tab"] = shop.shopType == 0 ? "attribute" : "prop";
    d["pendingAction"] = shop.pendingAction;
    d["isAnimating"] = shop.isAnimating;
}
}  // namespace

namespace ShopState {
void Register() {
    // The callback captures nothing and asks for the screens when it runs, so shops opened or
    // closed after Register are reported correctly.
    StateDump::Add("shops", [](Json& d) {
        Json shops = Json::Array();
        for (const GameObject* screen : UIRoot::Screens()) {
            const ShopScreen* shop = screen->GetComponent<ShopScreen>();
            // Screens that are not shops are passed over and leave no entry.
            if (!shop) continue;
            Json s = Json::Object();
            s["name"] = screen->name();
            s["preGameState"] = UIManager::StateName(shop->preGameState);
            s["lastUI"] = shop->lastUI;
            // The first matching type adds its fields. A shop with no branch here, such as
            // ReviveShop, still appears with its name, preGameState and lastUI; a new shop type
            // needs a branch of its own to show more.
            if (const auto* gold = dynamic_cast<const GoldShop*>(shop))
                goldShop(*gold, s);
            else if (const auto* props = dynamic_cast<const MoneyShop*>(shop))
                moneyShop(*props, s);
            else if (const auto* packs = dynamic_cast<const MoneyGoldShop*>(shop))
                moneyGoldShop(*packs, s);
            else if (const auto* popup = dynamic_cast<const PopUpShop*>(shop))
                popUpShop(*popup, s);
            else if (const auto* hint = dynamic_cast<const HintShop*>(shop))
                hintShop(*hint, s);
            else if (const auto* tanks = dynamic_cast<const GameShop*>(shop))
                gameShop(*tanks, s);
            shops.push_back(std::move(s));
        }
        d["shops"] = std::move(shops);
    });
}
}  // namespace ShopState
