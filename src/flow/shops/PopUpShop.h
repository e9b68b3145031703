#pragma once
#include <vector>

#include "flow/shops/ShopScreen.h"
#include "platform/core/Ref.h"

class UILabel;

// The not-enough-gold pop-up, in front of the shop that could not sell (lastUI "GoldShop" or
// "MoneyShop"). Its message pair says where "Confirm" leads (shouldGoto): pair 0 for
// "MoneyGoldShop", pair 1 for "MoneyShop". "Confirm" removes the pop-up and opens that shop;
// "Cancel", "Close" and the back key only remove it.
class PopUpShop : public ShopScreen {
  public:
    PopUpShop();

    std::vector<Ref<UILabel>> labels;   // first lines of the message pairs
    std::vector<Ref<UILabel>> labels2;  // second lines

    void ButtonMessage(GameObject* button);
    void Confirm();
    void Close();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
