#pragma once
#include <array>
#include <string>
#include <vector>

#include "flow/shops/ShopScreen.h"
#include "platform/core/Ref.h"

class UILabel;
class UIPanel;
class UISprite;

// The gold pack shop: the packs of the gold pack table in a list (slot j shows pack j + 2;
// "ButtonN" picks pack N + 1), a confirm panel with the picked pack's price and name whose
// "Confirm" adds the pack's gold, and a waiting spinner. Closing from the list sets the game
// state to preGameState and shows again the shop named by lastUI ("GoldShop" or "MoneyShop");
// closing from the confirm panel goes back to the list.
class MoneyGoldShop : public ShopScreen {
  public:
    MoneyGoldShop();

    // Per slot, set on the template; the screen fills as many slots as `items` holds.
    std::vector<Ref<UIPanel>> items;
    std::vector<Ref<UILabel>> title_labels;  // the pack's name
    std::vector<Ref<UILabel>> price_labels;  // the currency text, then the price
    Ref<UILabel> gold_num_label;
    // 0 the pack list, 1 the confirm panel, 2 the waiting spinner.
    std::array<Ref<UIPanel>, 3> panels;
    // On the confirm panel: 0 the price, 1 the pack's name.
    std::array<Ref<UILabel>, 2> confirm_info_labels;
    int money_gold_id = 0;  // the pack on the confirm panel; 0 for none
    Ref<UISprite> spin_wheel;
    // The "+N" gain label; its object also carries a scale tween, an alpha tween and an audio
    // source.
    Ref<UILabel> gold_label;

    // Real seconds the waiting spinner has been running, shared by every gold pack screen.
    static inline float dt = 0.0f;
    float spinTimeout = 300.0f;
    float lastSpinTime = 0.0f;  // real time at the spinner's previous step; 0 for none yet
    bool stopSpinWheel = false;

    static int MoneyGoldShopIdxToId(int index) { return index + 2; }

    // "Button1" to "Button6": MoneyToGold(N + 1) and Refresh; "Close", "Cancel", "Confirm";
    // "SpinWheelBackground" stops the spinner; others ignored.
    void ButtonMessage(GameObject* button);
    void Refresh() override;
    // Shows the confirm panel for pack `id`.
    void MoneyToGold(int id);
    // Adds the picked pack's gold and writes the saved progress, then back to the list.
    void Confirm();
    // Back to the list with no pack picked.
    void Cancel();
    void Close();
    // The gain animation: "+n" scaling in and fading, with its sound.
    void ShowAddGold(int n);
    void StopSpinWheel();
    // The waiting spinner: one picture a frame until stopped or past spinTimeout.
    Coroutine SpinWheelLoading();
    // The gain label's tweens have finished.
    void OnFinished(GameObject* tween);

    // Which panel is shown: "list", "confirm", "spinner" or "none".
    std::string shownPanel() const;

  protected:
    void Start() override;
    void Update() override;

  private:
    static void Show(UIPanel* panel);
    static void Hide(UIPanel* panel);
    bool IsShown(size_t panel) const;
    void SetGainTweens(bool enabled, bool play);
};
