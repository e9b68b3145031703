/*
 * Sells props for gold. Refresh and Purchase read the same offer table, so the number on a button
 * is directly the row that gets bought. A purchase changes the gold and the props in UserData and
 * saves, or hands over to the pop-up when the gold falls short. During a stage, Start pauses it,
 * Close sets the state back to run, and OnDestroy then lets time go on.
 */
#include "flow/shops/MoneyShop.h"

#include "data/GameData.h"
#include "data/MoneyPropConfig.h"
#include "data/UserData.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {
// Refresh has no enabling counterpart: a slot it has hidden stays hidden for as long as this
// screen lives.
template <class T>
void disable(const std::vector<Ref<T>>& list, size_t i) {
    if (T* w = ShopScreen::Entry(list, i)) w->SetEnabled(false);
}
}  // namespace

MoneyShop::MoneyShop() {
    RegisterMethod("ButtonMessage", &MoneyShop::ButtonMessage);
}

std::string MoneyShop::PropIdToSpriteName(int propId) {
    switch (propId) {
        case 11:
            return "fixbox";
        case 12:
            return "speed";
        case 14:
            return "shield";
        case 15:
            return "firepower";
        default:
            return "";
    }
}

void MoneyShop::Awake() {
    Debug::Log("MoneyShop awake");
}

void MoneyShop::Start() {
    UIBackKey::AddListener(this);
    Debug::Log("MoneyShop start");
    PauseRunningStage();
    Refresh();
}

void MoneyShop::Update() {
    if (UIBackKey::ReleasedFor(this)) Close();
}

void MoneyShop::OnDestroy() {
    // In any other state the time scale is left alone, for instance when another shop still holds
    // the stage in the Shop state.
    if (UIManager::gameState != UIManager::GameState::run) return;
    Time::SetTimeScale(1.0f);
    Debug::Log("MoneyShop destroyed: time scale 1");
}

void MoneyShop::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (const int n = SlotButtonNumber(name)) {
        Purchase(n);
        Refresh();
    } else if (name == "Close") {
        Close();
    } else if (name == "MoreGold") {
        MoreGold();
    }
}

void MoneyShop::Refresh() {
    UserData& user = UserData::Instance();
    const auto& offers = MoneyPropConfig::Instance().moneyProps;
    for (size_t j = 0; j < items.size(); ++j) {
        const auto row = offers.find(MoneyShopIdxToItemId(static_cast<int>(j)));
        if (row == offers.end()) {
            disable(items, j);
            disable(title_labels, j);
            disable(desc_labels, j);
            disable(price_labels, j);
            disable(prop_num_labels, j);
            disable(icons, j);
            continue;
        }
        const MoneyProp& offer = row->second;
        // The currency word goes on a second line: a cost of 50 becomes 50, a line break and
        // costUnit.
        if (UILabel* price = Entry(price_labels, j))
            price->text = std::to_string(offer.cost) + "\n" + offer.costUnit;
        if (UISprite* icon = Entry(icons, j))
            icon->ChangeSprite(PropIdToSpriteName(offer.propId), true);
        // Without an entry for the prop, the count label keeps the text it has.
        if (const UserProp* owned = user.GetUserProp(offer.propId))
            if (UILabel* count = Entry(prop_num_labels, j))
                count->text = std::to_string(owned->num);
    }
    if (gold_num_label) gold_num_label->text = std::to_string(user.goldNum);
}

void MoneyShop::Purchase(int n) {
    const auto& offers = MoneyPropConfig::Instance().moneyProps;
    const auto row = offers.find(n);
    if (row == offers.end()) return;
    const MoneyProp& offer = row->second;
    // A negative cost would pass the gold check below and turn the charge into a gift: with -5,
    // AddGold would receive +5.
    if (offer.cost < 0) {
        Debug::LogWarning("MoneyShop: offer " + std::to_string(n) +
                          " has a price below zero; not sold");
        return;
    }
    UserData& user = UserData::Instance();
    // Gold equal to the cost is enough: 100 gold buys an offer of 100 and leaves 0.
    if (user.goldNum < offer.cost) {
        if (UIManager* ui = UIManager::UIManagerScript.get())
            ui->ShowPopUpShop("MoneyGoldShop", "MoneyShop", UIManager::gameState, depth() - 5.0f);
        return;
    }
    user.AddGold(-offer.cost);
    user.AddUserProp(offer.propId, offer.num, offer.ratio);
    // Saved once, after both changes, so the stored progress holds the payment together with the
    // props.
    GameData::Instance().WriteUserData();
}

void MoneyShop::MoreGold() {
    if (UIManager* ui = UIManager::UIManagerScript.get())
        ui->ShowMoneyGoldShop("MoneyShop", UIManager::gameState, depth() - 5.0f);
}

void MoneyShop::Close() {
    // Comes before Destroy because OnDestroy restarts time only if it finds the state run.
    ResumePausedStage();
    Object::Destroy(gameObject());
}
