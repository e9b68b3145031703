/*
 * Sells upgrades with levels and gold from UserData and prices from GoldPropConfig, keeping no
 * copy of either, so Refresh has to run after a change for the slots to show it. ButtonMessage
 * passes a slot press to Upgrade, which makes all its checks before it touches gold, then raises
 * the level and writes the progress. A running stage is paused in Start and resumed in Close.
 */
#include "flow/shops/GoldShop.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/GoldPropConfig.h"
#include "data/UserData.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

GoldShop::GoldShop() {
    RegisterMethod("ButtonMessage", &GoldShop::ButtonMessage);
}

void GoldShop::Awake() {
    Debug::Log("GoldShop awake");
}

void GoldShop::Start() {
    UIBackKey::AddListener(this);
    Debug::Log("GoldShop start");
    PauseRunningStage();
    Refresh();
}

void GoldShop::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void GoldShop::OnDestroy() {
    RunTimeIfStageRuns();
}

void GoldShop::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    // Zero means the name is no slot button, so the other names are tried.
    if (const int n = SlotButtonNumber(name)) {
        Upgrade(n);
        Refresh();
    } else if (name == "Close") {
        Close();
    } else if (name == "MoreGold") {
        MoreGold();
    }
}

void GoldShop::Refresh() {
    const UserData& user = UserData::Instance();
    const GoldPropConfig& table = GoldPropConfig::Instance();
    for (size_t j = 0; j < items.size(); ++j) {
        const int p = GoldShopIdxToPropId(static_cast<int>(j));
        const auto row = table.goldProps.find(p);
        if (row == table.goldProps.end()) continue;
        const int level = user.attribute.getAttributeLevelByPropId(p);
        const int max = row->second.maxLevel;
        // At the top level there is no next row, so the price of the top level itself stays on
        // show: with a maximum of 10, level 10 reads row 10, not 11.
        const PropLevel* next = table.GetGoldPropByPropAndLevel(p, std::min(max, level + 1));
        // Without the row of the price shown, the slot keeps what it showed.
        if (!next) continue;
        if (UILabel* label = Entry(level_labels, j))
            label->text = std::to_string(level) + "/" + std::to_string(max);
        if (UILabel* label = Entry(price_labels, j))
            label->text = std::to_string(next->cost) + "\n" + row->second.costUnit;
        // Level 3 of 10 fills 0.3 of the bar. A maximum of 0 counts as full, which avoids a
        // division by zero.
        if (UISprite* bar = Entry(levelbar_sprites, j))
            bar->fillAmount =
                max > 0
                    ? std::clamp(static_cast<float>(level) / static_cast<float>(max), 0.0f, 1.0f)
                    : 1.0f;
    }
    if (gold_num_label) gold_num_label->text = std::to_string(user.goldNum);
}

void GoldShop::Upgrade(int n) {
    // "Button3" gives n = 3 and upgrade 13, the same one Refresh draws in slot 2 as 2 + 11.
    const int p = n + 10;
    const GoldPropConfig& table = GoldPropConfig::Instance();
    const auto upgrade = table.goldProps.find(p);
    if (upgrade == table.goldProps.end()) return;
    UserData& user = UserData::Instance();
    const int level = user.attribute.getAttributeLevelByPropId(p);
    if (level < 0 || level >= upgrade->second.maxLevel) return;
    const PropLevel* row = table.GetGoldPropByPropAndLevel(p, level + 1);
    if (!row) return;
    // A negative price would pass the gold check below, and AddGold(-cost) would then add gold.
    if (row->cost < 0) {
        Debug::LogWarning("GoldShop: level " + std::to_string(level + 1) + " of upgrade " +
                          std::to_string(p) + " has a price below zero; not sold");
        return;
    }
    if (user.goldNum < row->cost) {
        if (UIManager* ui = UIManager::UIManagerScript.get())
            ui->ShowPopUpShop("MoneyGoldShop", "GoldShop", UIManager::gameState, depth() - 5.0f);
        return;
    }
    // Gold and level both change before the single write, so the saved progress holds both. The
    // ratio comes from the row of the new level.
    user.AddGold(-row->cost);
    user.attribute.setAttributeByPropId(p, level + 1, row->ratio);
    user.attribute.RefreshAttributes();
    GameData::Instance().WriteUserData();
}

void GoldShop::MoreGold() {
    if (UIManager* ui = UIManager::UIManagerScript.get())
        ui->ShowMoneyGoldShop("GoldShop", UIManager::gameState, depth() - 5.0f);
}

void GoldShop::Close() {
    Debug::Log("GoldShop close");
    Debug::Log(preGameState == UIManager::GameState::run
                   ? "preGameState == UIManager.GameState.run"
                   : "preGameState != UIManager.GameState.run");
    ResumePausedStage();
    Object::Destroy(gameObject());
}
