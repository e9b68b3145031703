// The shops' screen templates: the gold upgrade shop, the prop shop, the gold pack shop, the
// four pop-ups and the tank upgrade screen, laid out for a 16:9 landscape screen (1280 x 720 UI
// units, centred on 0, 0). Every fixed text is localised; each shop screen is modal, so nothing
// behind it takes a touch or the back key while it is up.
#include <string>
#include <vector>

#include "content/BattleTemplates.h"
#include "content/Content.h"
#include "content/ScreenParts.h"
#include "content/Sounds.h"
#include "flow/UIManager.h"
#include "flow/shops/GameShop.h"
#include "flow/shops/GoldShop.h"
#include "flow/shops/HintShop.h"
#include "flow/shops/LevelShop.h"
#include "flow/shops/MoneyGoldShop.h"
#include "flow/shops/MoneyShop.h"
#include "flow/shops/PopUpShop.h"
#include "flow/shops/ReviveShop.h"
#include "flow/shops/ShopState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Localization.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

using namespace ScreenParts;

namespace {
const Color kHeading(0.97f, 0.86f, 0.44f, 1.0f);  // yellow headings on the dark panels
constexpr Vector2 kShopWindow{1200, 680};         // the gold upgrade and prop shops
constexpr Vector2 kPackWindow{1140, 640};         // the gold pack shop
constexpr Vector2 kUpgradeWindow{1220, 690};      // the tank upgrade screen

TextStyle sized(float fontSize, Color color = Color::white()) {
    TextStyle s;
    s.fontSize = fontSize;
    s.color = color;
    return s;
}
// A text that keeps within `width` UI units, drawn smaller where it would be wider.
TextStyle fitted(float fontSize, float width, Color color = Color::white()) {
    TextStyle s = sized(fontSize, color);
    s.fitWidth = width;
    return s;
}
// The room of a price on a buy button `width` wide.
constexpr float kPriceRoom = 32.0f;

// A shop's root: on the UI layer, modal, carrying the shop's component; laid out in `size` UI
// units round its middle, and shrunk to fit a smaller screen.
template <class Shop>
GameObject* shopScreen(const std::string& name, Vector2 size, Shop** shop) {
    GameObject* root = Screen(name);
    root->AddComponent<UIModal>();
    *shop = root->AddComponent<Shop>();
    FitToScreen(root, size);
    return root;
}

// The player's gold at the top left of a window: a coin and the number the shop fills in.
UILabel* addGold(GameObject* screen, Vector2 at) {
    AddSprite(screen, "GoldBack", "label_bg", at, {240, 56}, 1);
    AddSprite(screen, "GoldIcon", "icon_coin", {at.x - 85, at.y}, {44, 44}, 2);
    return AddLabel(screen, "Gold", "0", {at.x + 20, at.y}, 2, sized(30, kHeading));
}

// A slot of a shop's grid: a panel object named `name` with its background.
UIPanel* addSlot(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    UISprite* back = AddSprite(parent, name, "item_bg", at, size, 1);
    return back->gameObject()->AddComponent<UIPanel>();
}

// Where slot j (0 to 5) of a 3 x 2 grid sits.
Vector2 gridCell(size_t j, Vector2 cell, float top) {
    const float col = static_cast<float>(j % 3);
    const float row = static_cast<float>(j / 3);
    return {(col - 1.0f) * cell.x, top - row * cell.y};
}

// ---- the gold upgrade shop ----------------------------------------------------------------

GameObject* buildGoldShop() {
    GoldShop* shop = nullptr;
    GameObject* root = shopScreen("GoldShop", WindowExtent(kShopWindow), &shop);
    AddWindow(root, kShopWindow, "GoldShop.Title");
    shop->gold_num_label = addGold(root, {-440, 250});
    AddButton(root, "MoreGold", "button_orange", {-180, 250}, {220, 64}, root, 2,
              "GoldShop.MoreGold", 28);
    struct Upgrade {
        const char* icon;
        const char* title;
    };
    // In the order of the slots: upgrades 11 to 16.
    static const Upgrade upgrades[6] = {{"upgrade_icon_range", "GoldShop.Attraction"},
                                        {"upgrade_icon_speed", "GoldShop.MoveSpeed"},
                                        {"upgrade_icon_turret", "GoldShop.TurretSpeed"},
                                        {"upgrade_icon_armor", "GoldShop.Armor"},
                                        {"upgrade_icon_weapons", "GoldShop.Weapons"},
                                        {"upgrade_icon_firerate", "GoldShop.AttackSpeed"}};
    for (size_t j = 0; j < 6; ++j) {
        const std::string n = std::to_string(j + 1);
        UIPanel* slot = addSlot(root, "Slot" + n, gridCell(j, {380, 250}, 95), {360, 230});
        GameObject* s = slot->gameObject();
        shop->items.push_back(slot);
        shop->icons.push_back(AddSprite(s, "Icon", upgrades[j].icon, {-120, 40}, {96, 96}, 2));
        // The title takes the room between the icon and the slot's right edge.
        shop->title_labels.push_back(
            AddText(s, "Title", upgrades[j].title, {55, 75}, 2, fitted(28, 230, kHeading)));
        shop->level_labels.push_back(AddLabel(s, "Level", "0/15", {50, 25}, 2, sized(26)));
        AddSprite(s, "BarBack", "bar_bg", {0, -30}, {320, 20}, 2);
        UISprite* bar = AddSprite(s, "Bar", "bar_green", {0, -30}, {316, 16}, 3);
        bar->type = UISprite::Type::Filled;
        bar->fillAmount = 0.0f;
        shop->levelbar_sprites.push_back(bar);
        GameObject* buy = AddButton(s, "Button" + n, "button_green", {0, -80}, {200, 64}, root, 3);
        shop->price_labels.push_back(
            AddLabel(buy, "Price", "0", {0, 0}, 4, fitted(22, 200 - kPriceRoom)));
    }
    return root;
}

// ---- the prop shop ------------------------------------------------------------------------

GameObject* buildMoneyShop() {
    MoneyShop* shop = nullptr;
    GameObject* root = shopScreen("MoneyShop", WindowExtent(kShopWindow), &shop);
    AddWindow(root, kShopWindow, "MoneyShop.Title");
    shop->gold_num_label = addGold(root, {-440, 250});
    AddButton(root, "MoreGold", "button_orange", {-180, 250}, {220, 64}, root, 2,
              "GoldShop.MoreGold", 28);
    struct Offer {
        const char* icon;
        const char* title;
        const char* desc;
    };
    // In the order of the packaged offers 1 to 4; slots 5 and 6 for further offers.
    static const Offer offers[6] = {{"fixbox", "MoneyShop.FixBox", "MoneyShop.FixBoxDesc"},
                                    {"speed", "MoneyShop.Speed", "MoneyShop.SpeedDesc"},
                                    {"shield", "MoneyShop.Shield", "MoneyShop.ShieldDesc"},
                                    {"firepower", "MoneyShop.FirePower", "MoneyShop.FirePowerDesc"},
                                    {"", "MoneyShop.Pack", "MoneyShop.PackDesc"},
                                    {"", "MoneyShop.Pack", "MoneyShop.PackDesc"}};
    for (size_t j = 0; j < 6; ++j) {
        const std::string n = std::to_string(j + 1);
        UIPanel* slot = addSlot(root, "Slot" + n, gridCell(j, {380, 250}, 95), {360, 230});
        GameObject* s = slot->gameObject();
        shop->items.push_back(slot);
        shop->icons.push_back(AddSprite(s, "Icon", offers[j].icon, {-120, 40}, {96, 96}, 2));
        shop->title_labels.push_back(
            AddText(s, "Title", offers[j].title, {55, 80}, 2, fitted(28, 230, kHeading)));
        TextStyle desc = sized(20);
        desc.maxWidth = 200;
        shop->desc_labels.push_back(AddText(s, "Desc", offers[j].desc, {50, 35}, 2, desc));
        AddText(s, "OwnedCaption", "MoneyShop.Owned", {-140, -25}, 2, sized(22));
        shop->prop_num_labels.push_back(
            AddLabel(s, "Count", "0", {-80, -25}, 2, sized(24, kHeading)));
        GameObject* buy = AddButton(s, "Button" + n, "button_green", {0, -80}, {200, 64}, root, 3);
        shop->price_labels.push_back(
            AddLabel(buy, "Price", "0", {0, 0}, 4, fitted(22, 200 - kPriceRoom)));
    }
    return root;
}

// ---- the gold pack shop -------------------------------------------------------------------

GameObject* buildMoneyGoldShop() {
    MoneyGoldShop* shop = nullptr;
    GameObject* root = shopScreen("MoneyGoldShop", WindowExtent(kPackWindow), &shop);
    AddWindow(root, kPackWindow, "MoneyGoldShop.Title");
    shop->gold_num_label = addGold(root, {-420, 230});

    // The pack list.
    GameObject* list = GameObject::Create("ListPanel", root->transform());
    shop->panels[0] = list->AddComponent<UIPanel>();
    for (size_t j = 0; j < 6; ++j) {
        const std::string n = std::to_string(j + 1);
        UIPanel* slot = addSlot(list, "Pack" + n, gridCell(j, {360, 230}, 80), {340, 210});
        GameObject* s = slot->gameObject();
        shop->items.push_back(slot);
        AddSprite(s, "Icon", "icon_gold_pack", {-105, 30}, {96, 96}, 2);
        shop->title_labels.push_back(
            AddLabel(s, "Name", "", {56, 30}, 2, fitted(28, 200, kHeading)));
        GameObject* pick = AddButton(s, "Button" + n, "button_green", {0, -60}, {200, 60}, root, 3);
        shop->price_labels.push_back(
            AddLabel(pick, "Price", "", {0, 0}, 4, fitted(26, 200 - kPriceRoom)));
    }

    // The confirm panel: the picked pack's price and name.
    UISprite* confirmBack = AddSprite(root, "ConfirmPanel", "dialog_bg", {0, -20}, {620, 380}, 6);
    GameObject* confirm = confirmBack->gameObject();
    shop->panels[1] = confirm->AddComponent<UIPanel>();
    AddText(confirm, "Question", "MoneyGoldShop.Confirm", {0, 120}, 7, fitted(34, 560));
    shop->confirm_info_labels[0] =
        AddLabel(confirm, "Price", "", {0, 50}, 7, fitted(34, 560, kHeading));
    shop->confirm_info_labels[1] = AddLabel(confirm, "Name", "", {0, -5}, 7, fitted(30, 560));
    AddButton(confirm, "Confirm", "button_green", {-130, -110}, {220, 70}, root, 8,
              "Common.Confirm", 30);
    AddButton(confirm, "Cancel", "button_blue", {130, -110}, {220, 70}, root, 8, "Common.Cancel",
              30);

    // The waiting spinner over everything, dismissed by a tap anywhere on it.
    UISprite* spinnerBack = AddSprite(root, "SpinnerPanel", "panel_dark", {0, 0}, kPackWindow, 10);
    GameObject* spinner = spinnerBack->gameObject();
    shop->panels[2] = spinner->AddComponent<UIPanel>();
    AddButton(spinner, "SpinWheelBackground", "", {0, 0}, kPackWindow, root, 10);
    shop->spin_wheel = AddSprite(spinner, "SpinWheel", "loading0000", {0, 30}, {120, 120}, 11);
    AddText(spinner, "Waiting", "MoneyGoldShop.Waiting", {0, -80}, 11, sized(30));

    // The "+N" gain: it swells and fades with the gold sound.
    UILabel* gain = AddLabel(root, "GainLabel", "+0", {0, 150}, 12, sized(56, kHeading));
    GameObject* g = gain->gameObject();
    auto* grow = g->AddComponent<TweenScale>();
    grow->from = Vector3(0.2f, 0.2f, 1.0f);
    grow->to = Vector3(1.2f, 1.2f, 1.0f);
    grow->duration = 0.6f;
    grow->ignoreTimeScale = true;
    grow->eventReceiver = root;
    grow->callWhenFinished = "OnFinished";
    auto* fade = g->AddComponent<TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.6f;
    fade->ignoreTimeScale = true;
    grow->SetEnabled(false);
    fade->SetEnabled(false);
    g->AddComponent<AudioSource>()->clip = Sounds::GetOnFirstPlay("gold");
    shop->gold_label = gain;
    return root;
}

// ---- the pop-ups --------------------------------------------------------------------------

// A dialog box in the middle of a pop-up's screen.
GameObject* addDialog(GameObject* parent, const std::string& name, Vector2 size) {
    return AddSprite(parent, name, "dialog_bg", {0, 0}, size, 0)->gameObject();
}

GameObject* buildPopUpShop() {
    PopUpShop* shop = nullptr;
    GameObject* root = shopScreen("PopUpShop", {644, 384}, &shop);
    GameObject* box = addDialog(root, "Panel", {640, 380});
    // Pair 0 leads to the gold pack shop, pair 1 to the prop shop.
    shop->labels = {
        AddText(box, "Text0", "PopUpShop.NotEnoughGold", {0, 100}, 1, fitted(34, 540)),
        AddText(box, "Text1", "PopUpShop.NotEnoughProps", {0, 100}, 1, fitted(34, 540))};
    shop->labels2 = {
        AddText(box, "Question0", "PopUpShop.GetMoreGold", {0, 30}, 1, fitted(30, 580)),
        AddText(box, "Question1", "PopUpShop.GetMoreProps", {0, 30}, 1, fitted(30, 580))};
    AddButton(box, "Confirm", "button_green", {-130, -110}, {220, 70}, root, 2, "Common.Confirm",
              30);
    AddButton(box, "Cancel", "button_blue", {130, -110}, {220, 70}, root, 2, "Common.Cancel", 30);
    AddButton(box, "Close", "button_close", {290, 160}, {64, 64}, root, 3);
    return root;
}

GameObject* buildHintShop() {
    HintShop* shop = nullptr;
    GameObject* root = shopScreen("HintShop", {640, 360}, &shop);
    // The message is looked up at Camera/Anchor/ConfirmPanel/Label.
    GameObject* camera = GameObject::Create("Camera", root->transform());
    GameObject* anchor = GameObject::Create("Anchor", camera->transform());
    GameObject* box = addDialog(anchor, "ConfirmPanel", {640, 360});
    TextStyle message = sized(32);
    message.maxWidth = 560;
    // Until the dialog names the prop: a text in the language of the launch.
    AddLabel(box, "Label", Localization::Get("HintShop.Empty"), {0, 50}, 1, message);
    AddButton(box, "Confirm", "button_green", {-130, -100}, {220, 70}, root, 2, "Common.OK", 30);
    AddButton(box, "Cancel", "button_blue", {130, -100}, {220, 70}, root, 2, "Common.Cancel", 30);
    return root;
}

GameObject* buildReviveShop() {
    ReviveShop* shop = nullptr;
    GameObject* root = shopScreen("ReviveShop", {600, 400}, &shop);
    GameObject* box = addDialog(root, "Panel", {600, 400});
    AddSprite(box, "Icon", "UI_Shop_Prop_Tank01_Resurrection", {0, 80}, {110, 110}, 1);
    AddText(box, "Text", "ReviveShop.Text", {0, -10}, 1, fitted(32, 540));
    AddButton(box, "Confirm", "button_green", {-130, -120}, {220, 70}, root, 2, "Common.Confirm",
              30);
    AddButton(box, "Cancel", "button_blue", {130, -120}, {220, 70}, root, 2, "Common.Cancel", 30);
    return root;
}

GameObject* buildLevelShop() {
    LevelShop* shop = nullptr;
    GameObject* root = shopScreen("LevelShop", {604, 364}, &shop);
    GameObject* box = addDialog(root, "Panel", {600, 360});
    AddText(box, "Text", "LevelShop.Text", {0, 50}, 1, fitted(34, 500));
    AddButton(box, "Confirm", "button_green", {0, -100}, {240, 70}, root, 2, "Common.Confirm", 30);
    AddButton(box, "Close", "button_close", {270, 150}, {64, 64}, root, 3);
    return root;
}

// ---- the tank upgrade screen --------------------------------------------------------------

GameObject* buildGameShop() {
    GameShop* shop = nullptr;
    GameObject* root = shopScreen("GameShop", WindowExtent(kUpgradeWindow), &shop);
    // The window and everything on it, the showcase too, open and close with one scale tween.
    GameObject* window =
        AddSprite(root, "Window", "panel_bg", {0, 0}, kUpgradeWindow, 0)->gameObject();
    shop->tweenTrans.push_back(AddOpeningScale(window, 0.3f, root, "AnimateFinished"));
    AddSprite(window, "TitleBar", "title_bar", {0, 325}, {420, 72}, 1);
    AddText(window, "Title", "GameShop.Title", {0, 325}, 2, fitted(40, 380));
    shop->goldNum = addGold(window, {-450, 270});
    AddButton(window, "Attribute", "button_blue", {-170, 270}, {200, 60}, root, 2,
              "GameShop.Attribute", 28);
    AddButton(window, "Prop", "button_orange", {50, 270}, {200, 60}, root, 2, "GameShop.Prop", 28);
    AddButton(window, "Continue", "button_green", {330, -290}, {200, 64}, root, 2,
              "Common.Continue", 28);
    AddButton(window, "Return", "button_blue", {-330, -290}, {200, 64}, root, 2, "Common.Return",
              28);

    // The levels and costs, shown on the attribute tab only.
    GameObject* levels = GameObject::Create("AttributePanel", window->transform());
    shop->panel = levels;
    for (int k = 0; k < 6; ++k) {
        const float y = 185.0f - 80.0f * static_cast<float>(k);
        // The slot background is a button named by its slot number; the icon sits on it. Both
        // take their pictures' own sizes (130 and 110 pixels), so the button is scaled to stand
        // 72 units high in its row.
        GameObject* back = AddButton(window, std::to_string(k), "Button_Shop_icon_Background01",
                                     {-500, y}, {130, 130}, root, 2);
        back->transform()->SetLocalScale({72.0f / 130.0f, 72.0f / 130.0f, 1.0f});
        back->GetComponent<UIButtonMessage>()->functionName = "IconBackButton";
        shop->iconBack.push_back(back->GetComponent<UISprite>());
        shop->typeSprite.push_back(AddSprite(back, "Icon", "", {0, 0}, {110, 110}, 3));
        // The name takes the room up to the level.
        TextStyle name = fitted(28, 230);
        name.pivot = UIWidget::Pivot::Left;
        name.alignment = UILabel::Alignment::Left;
        shop->typeName.push_back(
            AddLabel(window, "Name" + std::to_string(k), "", {-440, y}, 2, name));
        shop->currentLevel.push_back(
            AddLabel(levels, "Level" + std::to_string(k), "0/10", {-150, y}, 2, sized(28)));
        shop->costGold.push_back(
            AddLabel(levels, "Cost" + std::to_string(k), "0", {-20, y}, 2, sized(28, kHeading)));
        GameObject* buy = AddButton(window, "UpgradeButton" + std::to_string(k + 1), "button_green",
                                    {110, y}, {140, 60}, root, 2);
        buy->GetComponent<UIButtonMessage>()->functionName = "UpgradeButton";
        shop->upgrade.push_back(
            AddLabel(buy, "Caption", "", {0, 0}, 3, fitted(26, 140 - kPriceRoom)));
    }
    // The showcase stands to the right of the lists, at 50 UI units to a world unit, and
    // leans back a little so that it is seen from above as on the battlefield.
    GameObject* stand = GameObject::Create("ShowcasePlace", window->transform());
    stand->transform()->SetLocalPosition({400, -20, 0});
    stand->transform()->SetLocalEulerAngles({-25, 0, 0});
    stand->transform()->SetLocalScale(Vector3::one() * 50.0f);
    shop->showPlace = stand->transform();
    shop->showTank = {BattleTemplates::Showcase(0), BattleTemplates::Showcase(1)};
    return root;
}
}  // namespace

namespace Content {
void AssignShopTemplates(UIManager& ui) {
    static const Template* goldShop = Template::Register("GoldShop", buildGoldShop);
    static const Template* moneyShop = Template::Register("MoneyShop", buildMoneyShop);
    static const Template* moneyGoldShop = Template::Register("MoneyGoldShop", buildMoneyGoldShop);
    static const Template* popUpShop = Template::Register("PopUpShop", buildPopUpShop);
    static const Template* hintShop = Template::Register("HintShop", buildHintShop);
    static const Template* reviveShop = Template::Register("ReviveShop", buildReviveShop);
    static const Template* levelShop = Template::Register("LevelShop", buildLevelShop);
    ui.GoldShopPrefab = goldShop;
    ui.MoneyShopPrefab = moneyShop;
    ui.MoneyGoldShopPrefab = moneyGoldShop;
    ui.PopUpShopPrefab = popUpShop;
    ui.HintShopPrefab = hintShop;
    ui.ReviveShopPrefab = reviveShop;
    ui.LevelShopPrefab = levelShop;
    ShopState::Register();
}

const Template* GameShopTemplate() {
    static const Template* gameShop = Template::Register("GameShop", buildGameShop);
    return gameShop;
}
}  // namespace Content
