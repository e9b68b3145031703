#pragma once
#include <string>
#include <vector>

#include "flow/shops/ShopScreen.h"
#include "platform/core/Ref.h"

class UILabel;
class UIPanel;
class UISprite;

// The prop shop: packs of consumable props bought with gold, one slot per row of the prop offer
// table (slot j shows offer j + 1; "ButtonN" buys offer N). A slot without a row is hidden. Too
// little gold opens the not-enough-gold pop-up; "MoreGold" opens the gold pack shop; "Close"
// and the back key leave. Opened during a stage it pauses the stage until it closes.
class MoneyShop : public ShopScreen {
  public:
    MoneyShop();

    // Per slot, set on the template; the screen fills as many slots as `items` holds.
    std::vector<Ref<UIPanel>> items;
    std::vector<Ref<UILabel>> price_labels;     // price and the currency word
    std::vector<Ref<UILabel>> title_labels;     // template texts, only hidden
    std::vector<Ref<UILabel>> desc_labels;      // template texts, only hidden
    std::vector<Ref<UILabel>> prop_num_labels;  // how many of the offer's prop are owned
    Ref<UILabel> gold_num_label;
    std::vector<Ref<UISprite>> icons;

    static int MoneyShopIdxToItemId(int index) { return index + 1; }
    // "fixbox", "speed", "shield", "firepower" for 11, 12, 14, 15; empty for any other id.
    static std::string PropIdToSpriteName(int propId);

    // "Button1" to "Button6": Purchase(N) and Refresh; "Close"; "MoreGold"; others ignored.
    void ButtonMessage(GameObject* button);
    void Refresh() override;
    // Buys one pack of offer n, or opens the not-enough-gold pop-up.
    void Purchase(int n);
    void MoreGold();
    void Close();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
