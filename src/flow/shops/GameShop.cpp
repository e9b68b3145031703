/*
 * Runs the upgrade screen so that leaving it takes two steps: a button stores pendingAction and
 * starts the tweens, and AnimateFinished carries the action out once they end, while isAnimating
 * drops input in between. Both tabs share the same slot widgets, which UpdateType refills before
 * it redraws levels and selection. Purchases write straight into the current tank's shared record
 * through SlotLevel and take their price from SlotCosts, so both must keep the same slot order.
 * Gold and levels are saved only on "Return".
 */
#include "flow/shops/GameShop.h"

#include <charconv>

#include "battle/player/PlayerManager.h"
#include "battle/player/Weapons.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "flow/shops/Show.h"
#include "platform/core/Template.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"

using GS = UIManager::GameState;

namespace {
// A slot for which the template has no sprite is skipped, so callers need not check the list's
// size.
void show(const std::vector<Ref<UISprite>>& list, size_t i, const std::string& name) {
    if (UISprite* s = ShopScreen::Entry(list, i)) s->ChangeSprite(name, true);
}
// The current tank's number in sprite names: 1 for the first tank.
std::string tankNumber() {
    return std::to_string(PlayerManager::currentTank + 1);
}
// Points into the shared table, so a write through it changes the tank's record at once. Returns
// none when currentTank is outside the table; callers must check.
PlayerAttribute* currentRecord() {
    const int t = PlayerManager::currentTank;
    if (t < 0 || t >= static_cast<int>(PlayerManager::playerAttribute.size())) return nullptr;
    return &PlayerManager::playerAttribute[static_cast<size_t>(t)];
}
}  // namespace

GameShop::GameShop() {
    RegisterMethod("ButtonMessage", &GameShop::ButtonMessage);
    RegisterMethod("UpgradeButton", &GameShop::UpgradeButton);
    RegisterMethod("IconBackButton", &GameShop::IconBackButton);
    RegisterMethod("AnimateFinished", &GameShop::AnimateFinished);
    // All six tables start as copies of kCosts; being separate members, they can differ per
    // attribute without touching the code that reads them.
    for (auto* table : {&weaponsCost, &armorCost, &moveSpeedCost, &attackSpeedCost,
                        &turretSpeedCost, &propsAdsorptionCost})
        *table = kCosts;
}

int* GameShop::SlotLevel(int slot) {
    PlayerAttribute* a = currentRecord();
    if (!a) return nullptr;
    switch (slot) {
        case 0:
            return &a->weaponsLevel;
        case 1:
            return &a->armorLevel;
        case 2:
            return &a->moveSpeedLevel;
        case 3:
            return &a->attackSpeedLevel;
        case 4:
            return &a->turretSpeedLevel;
        case 5:
            return &a->propsAdsorptionLevel;
        default:
            return nullptr;
    }
}

// The order must match the cases of SlotLevel: slot 2, for example, is move speed in both. A
// mismatch would charge one attribute's price for another's level.
const std::array<int, 11>* GameShop::SlotCosts(int slot) const {
    const std::array<int, 11>* tables[] = {&weaponsCost,     &armorCost,
                                           &moveSpeedCost,   &attackSpeedCost,
                                           &turretSpeedCost, &propsAdsorptionCost};
    return slot >= 0 && slot < 6 ? tables[slot] : nullptr;
}

void GameShop::Start() {
    // Must be read before the next line overwrites it: "Return" and the preselected slot depend on
    // the state the screen was opened from, which would otherwise read as Shop.
    preGameState = UIManager::gameState;
    UIManager::gameState = GS::Shop;
    Time::SetTimeScale(0.0f);
    // Opened from the revival state, the screen starts on the prop tab.
    if (preGameState == GS::Resurrection) shopType = 1;
    InitShowTank();
    if (goldNum) goldNum->text = std::to_string(UserData::Instance().goldNum);
    upgradeText = "升级";
    buyText = "购买";
    // Listed in slot order, since UpdateType writes entry k to slot k; both name lists and both
    // captions must be filled before it runs.
    attributeNames = {"炮塔升级", "护甲升级", "移动速度", "攻击速度", "瞄准速度", "道具吸附"};
    propNames = {"防御地雷", "终极导弹", "多倍金币", "原地复活", "关卡无敌"};
    UpdateType();
}

// Rewritten every frame, so a purchase in UpgradeButton shows its new gold without a redraw of its
// own. Time scale 0 does not matter here, as nothing is measured in time.
void GameShop::Update() {
    if (goldNum) goldNum->text = std::to_string(UserData::Instance().goldNum);
}

// Time is restored here rather than in AnimateFinished, so it runs again however the screen is
// destroyed.
void GameShop::OnDestroy() {
    // The showcase hangs under this screen and goes with it.
    Time::SetTimeScale(1.0f);
}

void GameShop::InitShowTank() {
    if (showTankObject) return;
    const int t = PlayerManager::currentTank;
    if (t < 0 || t >= static_cast<int>(showTank.size()) || !showTank[static_cast<size_t>(t)])
        return;  // the screen works without a showcase
    Transform* place = showPlace ? showPlace.get() : transform();
    GameObject* model = Instantiate(showTank[static_cast<size_t>(t)], place);
    if (!model) return;
    model->SetLayerRecursively(gameObject()->layer());
    showTankObject = model;
    showScript = model->GetComponent<Show>();
}

void GameShop::ButtonMessage(GameObject* button) {
    if (isAnimating || !button) return;
    // Tab presses leave their name here too, without harm: AnimateFinished acts only on "Return"
    // and "Continue".
    pendingAction = button->name();
    if (pendingAction == "Return") {
        // Only a paused stage has its weapons script told of the new levels; it is done before the
        // animation, while the record is final because further input is blocked.
        if (preGameState == GS::run)
            if (Weapons* w = PlayerManager::WeaponsScript.get()) {
                w->WeaponsChange();
                w->ArmorsChange();
                w->AttackSpeedChange();
            }
        // The levels (preference keys) and the gold they cost (the saved progress) are kept
        // together, so no later quit keeps the one without the other.
        UIManager::SaveData();
        GameData::Instance().WriteUserData();
        PlayAnimate();
    } else if (pendingAction == "Continue") {
        PlayAnimate();
    } else if (pendingAction == "Attribute") {
        shopType = 0;
        UpdateType();
    } else if (pendingAction == "Prop") {
        shopType = 1;
        UpdateType();
    }
}

// The name must be the prefix plus one character: "UpgradeButton4" gives n = 4 and slot k = 3,
// while "UpgradeButton10" is too long and gives 0. Anything outside 1 to 6 only redraws the
// selection.
void GameShop::UpgradeButton(GameObject* button) {
    if (isAnimating || !button) return;
    const std::string& name = button->name();
    const std::string prefix = "UpgradeButton";
    const int n = name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0
                      ? name.back() - '0'
                      : 0;
    if (n < 1 || n > 6) {
        ChangeShowInfo();
        return;
    }
    const int k = n - 1;
    if (shopType == 0) {
        int* level = SlotLevel(k);
        // Keeps the table index in range and stops at the cap: level 9 can still be raised for
        // 3380, level 10 cannot.
        if (!level || *level < 0 || *level > kLevelCap - 1) return;
        // The price is looked up by the level before the purchase, so going from 0 to 1 costs 380.
        // The level rises only if LessenGold reports success.
        if (PlayerManager::LessenGold((*SlotCosts(k))[static_cast<size_t>(*level)])) ++*level;
        ChangeLevel();
        ChangeSprite();
    }
    selectedIndex = k;
    ChangeShowInfo();
}

void GameShop::IconBackButton(GameObject* button) {
    if (isAnimating || !button) return;
    const std::string& name = button->name();
    int index = 0;
    // The whole name must be a number: "3" selects slot 3, while "3a" or an empty name is ignored,
    // because parsing must succeed and stop exactly at the end.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (name.empty() || ec != std::errc() || end != name.data() + name.size()) return;
    selectedIndex = index;
    ChangeShowInfo();
}

// Blocks all three button handlers until AnimateFinished clears the flag.
void GameShop::PlayAnimate() {
    isAnimating = true;
    for (const Ref<UITweener>& tween : tweenTrans)
        if (tween) tween->Toggle();
}

// "Continue" passes through here twice. The first time it toggles the tweens back and returns with
// isAnimating still set, so input stays blocked while the screen reopens; the second time
// pendingAction is empty, and the code falls through to the reset at the end.
void GameShop::AnimateFinished() {
    if (pendingAction == "Return") {
        UIManager* ui = UIManager::UIManagerScript.get();
        if (ui && preGameState == GS::Resurrection) ui->CloseBackGround();
        if (ui && preGameState == GS::run) {
            ui->ShowGameScene(-1.0f);
            ui->CloseBackGround();
        }
        Object::Destroy(gameObject());
    } else if (pendingAction == "Continue" && !reopening_) {
        // The closing animation has shrunk the screen away; it plays open again, so that the
        // screen, which stays, can still be used and left with "Return".
        pendingAction.clear();
        reopening_ = true;
        for (const Ref<UITweener>& tween : tweenTrans)
            if (tween) tween->Toggle();
        return;
    }
    reopening_ = false;
    pendingAction.clear();
    isAnimating = false;
}

void GameShop::UpdateType() {
    if (shopType == 0) {
        for (const Ref<UILabel>& label : upgrade)
            if (label) label->text = upgradeText;
        if (panel) panel->SetActive(true);
        for (size_t k = 0; k < attributeNames.size(); ++k)
            if (UILabel* label = Entry(typeName, k)) label->text = attributeNames[k];
        // Fills sprites 0 and 1, whose pictures depend on the level; the four set below do not.
        ChangeSprite();
        show(typeSprite, 3, "UI_Shop_Attribute_FireRate");
        show(typeSprite, 4, "UI_Shop_Attribute_TurretSpeed");
        show(typeSprite, 5, "UI_Shop_Attribute_CoinMagnet");
        show(typeSprite, 2, "UI_Shop_Attribute_Tank0" + tankNumber() + "_MovementSpeed");
    } else if (shopType == 1) {
        for (const Ref<UILabel>& label : upgrade)
            if (label) label->text = buyText;
        if (panel) panel->SetActive(false);
        for (size_t k = 0; k < propNames.size(); ++k)
            if (UILabel* label = Entry(typeName, k)) label->text = propNames[k];
        const std::string t = tankNumber();
        show(typeSprite, 0, "UI_Shop_Prop_Tank0" + t + "_Bomb");
        show(typeSprite, 1, "Button_MaxFirePower_Enable");
        show(typeSprite, 2, "UI_Shop_Prop_DoubleGold");
        show(typeSprite, 3, "UI_Shop_Prop_Tank0" + t + "_Resurrection");
        show(typeSprite, 4, "UI_Shop_Prop_Tank0" + t + "_God");
    }
    // Every tab change resets the selection. From the revival state it goes to slot 3, which on
    // the prop tab is the revival prop; otherwise to slot 0.
    selectedIndex = preGameState == GS::Resurrection ? 3 : 0;
    ChangeLevel();
    ChangeShowInfo();
}

// At level 4 a slot shows "4/10" and 1560; at level 10 it shows "10/10" and 0, the table's last
// entry. The prop tab has no levels, so it is left alone.
void GameShop::ChangeLevel() {
    if (shopType != 0) return;
    for (int k = 0; k < 6; ++k) {
        const int* level = SlotLevel(k);
        if (!level) continue;
        const int l = *level;
        if (UILabel* label = Entry(currentLevel, static_cast<size_t>(k)))
            label->text = std::to_string(l) + "/10";
        // A level outside the table (a damaged preference) shows no price.
        const int cost = l >= 0 && l <= kLevelCap ? (*SlotCosts(k))[static_cast<size_t>(l)] : 0;
        if (UILabel* label = Entry(costGold, static_cast<size_t>(k)))
            label->text = std::to_string(cost);
    }
}

// Integer division gives one picture per three levels: 0 to 2 use 01, 3 to 5 use 02, 6 to 8 use
// 03, 9 and 10 use 04. Weapons level 7 on the first tank gives
// "UI_Shop_Attribute_Tank01_FirePower03".
void GameShop::ChangeSprite() {
    const std::string t = tankNumber();
    if (const int* weapons = SlotLevel(0))
        show(typeSprite, 0,
             "UI_Shop_Attribute_Tank0" + t + "_FirePower0" + std::to_string(*weapons / 3 + 1));
    if (const int* armor = SlotLevel(1))
        show(typeSprite, 1,
             "UI_Shop_Attribute_Tank0" + t + "_Armor0" + std::to_string(*armor / 3 + 1));
    // None when InitShowTank found no model for this tank; the icons above still change.
    if (Show* s = showScript.get()) {
        s->ArmorsChange(-1, false);
        s->WeaponsChange(-1, false);
    }
}

// Repaints every slot, so the old highlight goes without having to be remembered.
void GameShop::ChangeShowInfo() {
    for (size_t i = 0; i < iconBack.size(); ++i)
        if (UISprite* back = iconBack[i].get())
            back->ChangeSprite(static_cast<int>(i) == selectedIndex
                                   ? "Button_Shop_icon_Background02"
                                   : "Button_Shop_icon_Background01",
                               true);
}
