/*
 * Runs the gold pack screen as a list, a confirm panel and a spinner, switching panels through
 * Show and Hide. A slot button reaches MoneyToGold, which keeps the picked pack in money_gold_id;
 * Confirm reads that id back, credits the gold, saves, and returns to the list through Close and
 * Cancel. Leaving the screen is possible only from the list, so Close acts by the panel that is
 * showing. The spinner coroutine shares stopSpinWheel with the buttons: they raise the flag, and
 * the coroutine hides its panel and clears it.
 */
#include "flow/shops/MoneyGoldShop.h"

#include "data/GameData.h"
#include "data/MoneyGoldConfig.h"
#include "data/NumberText.h"
#include "data/UserData.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIBackKey.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {
// Entry gives null for a list that is too short or has an unset element, so a template may leave
// out single widgets.
template <class T>
void enable(const std::vector<Ref<T>>& list, size_t i, bool on) {
    if (T* w = ShopScreen::Entry(list, i)) w->SetEnabled(on);
}
// A price as the table holds it, without trailing zeros: 6 for 6.0, 0.99 for 0.99.
std::string priceText(double money) {
    return NumberText::FormatFloat(static_cast<float>(money));
}
// Points at the row inside the table and gives null for an unknown id, so each caller has to test
// it first.
const MoneyGold* pack(int id) {
    const auto& packs = MoneyGoldConfig::Instance().moneyGolds;
    const auto row = packs.find(id);
    return row == packs.end() ? nullptr : &row->second;
}
// Indexes into panels; the template has to fill that array in this order.
constexpr size_t kList = 0;
constexpr size_t kConfirm = 1;
constexpr size_t kSpinner = 2;
}  // namespace

MoneyGoldShop::MoneyGoldShop() {
    RegisterMethod("ButtonMessage", &MoneyGoldShop::ButtonMessage);
    RegisterMethod("OnFinished", &MoneyGoldShop::OnFinished);
}

// Undoes both things Hide does. Enabling alone would leave the panel at scale zero and so
// invisible.
void MoneyGoldShop::Show(UIPanel* panel) {
    if (!panel) return;
    panel->SetEnabled(true);
    panel->transform()->SetLocalScale(Vector3::one());
}

void MoneyGoldShop::Hide(UIPanel* panel) {
    if (!panel) return;
    panel->SetEnabled(false);
    panel->transform()->SetLocalScale(Vector3::zero());
}

// Goes by the enabled flag and not the scale, so panels have to be switched with Show and Hide to
// keep the two in step.
bool MoneyGoldShop::IsShown(size_t panel) const {
    return panels[panel] && panels[panel]->enabled();
}

std::string MoneyGoldShop::shownPanel() const {
    if (IsShown(kList)) return "list";
    if (IsShown(kConfirm)) return "confirm";
    if (IsShown(kSpinner)) return "spinner";
    return "none";
}

void MoneyGoldShop::SetGainTweens(bool enabled, bool play) {
    if (!gold_label) return;
    GameObject* go = gold_label->gameObject();
    UITweener* tweens[] = {go->GetComponent<TweenScale>(), go->GetComponent<TweenAlpha>()};
    for (UITweener* tween : tweens) {
        if (!tween) continue;
        tween->SetEnabled(enabled);
        if (play) {
            // Rewinding first makes a repeated gain play from its start instead of continuing
            // where the last one ended.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    }
}

void MoneyGoldShop::Start() {
    UIBackKey::AddListener(this);
    if (gold_label) gold_label->transform()->SetLocalScale(Vector3::zero());
    SetGainTweens(false, false);
    // dt is static, so opening one screen restarts the count for all of them.
    dt = 0.0f;
    money_gold_id = 0;
    PauseRunningStage();
    Hide(panels[kConfirm].get());
    Show(panels[kList].get());
    Hide(panels[kSpinner].get());
    Refresh();
}

void MoneyGoldShop::Update() {
    // While the spinner alone is showing, the back key matches neither branch below and the screen
    // stays.
    if (!UIBackKey::ReleasedFor(this)) return;
    if (IsShown(kList)) {
        Debug::Log("close()");
        Close();
    } else if (IsShown(kConfirm)) {
        Debug::Log("cancel()");
        Cancel();
    }
}

void MoneyGoldShop::ButtonMessage(GameObject* button) {
    if (!button) return;
    const std::string& name = button->name();
    if (const int n = SlotButtonNumber(name)) {
        // Button1 belongs to slot 0, which Refresh fills with pack 0 + 2 = 2, and the pick here is
        // 1 + 1 = 2. The two offsets have to change together.
        MoneyToGold(n + 1);
        Refresh();
    } else if (name == "Close") {
        Close();
    } else if (name == "Cancel") {
        Cancel();
    } else if (name == "Confirm") {
        Confirm();
    } else if (name == "SpinWheelBackground") {
        stopSpinWheel = true;
    }
}

void MoneyGoldShop::Refresh() {
    for (size_t j = 0; j < items.size(); ++j) {
        const MoneyGold* row = pack(MoneyGoldShopIdxToId(static_cast<int>(j)));
        enable(items, j, row != nullptr);
        enable(title_labels, j, row != nullptr);
        enable(price_labels, j, row != nullptr);
        // A slot without a row has just been disabled, so its old texts can stay.
        if (!row) continue;
        if (UILabel* title = Entry(title_labels, j)) title->text = row->name;
        if (UILabel* price = Entry(price_labels, j))
            price->text = row->moneyUnit + priceText(row->money);
    }
    if (gold_num_label) gold_num_label->text = std::to_string(UserData::Instance().goldNum);
}

void MoneyGoldShop::MoneyToGold(int id) {
    Hide(panels[kList].get());
    Show(panels[kConfirm].get());
    // Any pack of the table can be picked, the last one too; an id without a row keeps what
    // the panel showed and picks nothing.
    const MoneyGold* row = pack(id);
    // Start and Cancel leave money_gold_id at 0, so after a pick from the list that finds no row,
    // Confirm does nothing.
    if (!row) return;
    money_gold_id = id;
    // The number stands before the unit here, the reverse of the price in the list.
    if (confirm_info_labels[0])
        confirm_info_labels[0]->text = priceText(row->money) + row->moneyUnit;
    if (confirm_info_labels[1]) confirm_info_labels[1]->text = row->name;
}

void MoneyGoldShop::Confirm() {
    if (money_gold_id == 0) return;
    const MoneyGold* row = pack(money_gold_id);
    if (!row) return;
    UserData::Instance().AddGold(row->gold);
    GameData::Instance().WriteUserData();
    // The confirm panel is showing, so this ends in Cancel, which sets money_gold_id to 0; a
    // second Confirm then adds nothing.
    Close();
}

void MoneyGoldShop::Cancel() {
    stopSpinWheel = true;
    Hide(panels[kSpinner].get());
    Hide(panels[kConfirm].get());
    Show(panels[kList].get());
    money_gold_id = 0;
    Refresh();
}

void MoneyGoldShop::Close() {
    stopSpinWheel = true;
    if (IsShown(kList)) {
        // Has to come before a shop is shown below, because a starting shop reads gameState in
        // PauseRunningStage to decide whether to pause.
        UIManager::gameState = preGameState;
        Debug::Log("lastUI:" + lastUI);
        if (UIManager* ui = UIManager::UIManagerScript.get()) {
            if (lastUI == "MoneyShop")
                ui->ShowMoneyShop(depth() - 5.0f);
            else if (lastUI == "GoldShop")
                ui->ShowGoldShop(depth() - 5.0f);
        }
        Object::Destroy(gameObject());
    } else if (IsShown(kConfirm)) {
        Cancel();
    }
}

void MoneyGoldShop::ShowAddGold(int n) {
    stopSpinWheel = true;
    if (gold_label) gold_label->text = "+" + std::to_string(n);
    SetGainTweens(true, true);
    if (UserData::Instance().setting.soundVolume > 0.0f && gold_label)
        if (auto* sound = gold_label->gameObject()->GetComponent<AudioSource>()) sound->Play();
    Refresh();
}

void MoneyGoldShop::StopSpinWheel() {
    stopSpinWheel = true;
}

void MoneyGoldShop::OnFinished(GameObject*) {
    SetGainTweens(false, false);
}

Coroutine MoneyGoldShop::SpinWheelLoading() {
    int counter = 1;
    for (;;) {
        const int index = counter % 12;
        if (spin_wheel)
            spin_wheel->ChangeSprite(
                (index < 10 ? "loading000" : "loading00") + std::to_string(index), true);
        ++counter;
        const float now = Time::realtimeSinceStartup();
        // On the first step there is no earlier time; taking now makes the first difference 0
        // instead of the whole time since startup.
        if (lastSpinTime == 0.0f) lastSpinTime = now;
        dt += now - lastSpinTime;
        lastSpinTime = now;
        // Past the limit the frame wait is skipped and the spinner ends in this same pass.
        // Otherwise a stop requested during the wait is seen right after it.
        if (dt > spinTimeout)
            stopSpinWheel = true;
        else
            co_await NextFrame{};
        if (stopSpinWheel) {
            Hide(panels[kSpinner].get());
            dt = 0.0f;
            stopSpinWheel = false;
            co_return;
        }
    }
}
