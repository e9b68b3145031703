#pragma once
#include <vector>

#include "flow/shops/ShopScreen.h"
#include "platform/core/Ref.h"

class UILabel;
class UIPanel;
class UISprite;

// The gold upgrade shop: the six permanent upgrades of the gold upgrade table, one level per
// press of a slot button, paid with gold. Slot j shows upgrade j + 11 ("Button1" 11 pick-up
// attraction, "Button2" 12 move speed, "Button3" 13 turret speed, "Button4" 14 armour,
// "Button5" 15 weapons, "Button6" 16 attack speed). Too little gold opens the not-enough-gold
// pop-up; "MoreGold" opens the gold pack shop; "Close" and the back key leave. Opened during a
// stage it pauses the stage until it closes.
class GoldShop : public ShopScreen {
  public:
    GoldShop();

    // Per slot, set on the template; the screen fills as many slots as `items` holds.
    std::vector<Ref<UIPanel>> items;
    std::vector<Ref<UILabel>> price_labels;       // next level's price and the currency word
    std::vector<Ref<UILabel>> level_labels;       // "level/max"
    std::vector<Ref<UISprite>> levelbar_sprites;  // filled to level / max
    Ref<UILabel> gold_num_label;                  // the player's gold
    std::vector<Ref<UISprite>> icons;             // template only
    std::vector<Ref<UILabel>> title_labels;       // template only

    static int GoldShopIdxToPropId(int index) { return index + 11; }

    // "Button1" to "Button6": Upgrade(N) and Refresh; "Close"; "MoreGold"; others ignored.
    void ButtonMessage(GameObject* button);
    // Redraws every slot and the gold.
    void Refresh() override;
    // Buys the next level of upgrade n + 10, or opens the not-enough-gold pop-up.
    void Upgrade(int n);
    // The gold pack shop in front, returning here when it closes.
    void MoreGold();
    // Leaves the shop, resuming the stage it paused.
    void Close();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
