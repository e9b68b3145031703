#pragma once

#include "flow/shops/ShopScreen.h"

class MoneyProp;

// The out-of-stock dialog, opened by the battle HUD when a prop button is pressed with none of
// that prop (prop_name: "FixBox", "FirePower", "Shield" or "Speed") left. It freezes time but
// leaves the game state as it is, names the prop and offers its pack: "Confirm" adds the pack
// of the prop offer table and writes the saved progress; "Cancel" and the back key decline.
// Destroyed while the stage runs after an opening from the HUD (lastUI "GameScene"), it lets
// time run again.
class HintShop : public ShopScreen {
  public:
    HintShop();

    void ButtonMessage(GameObject* button);
    // Grants the pack of prop_name, writes the saved progress and closes.
    void Confirm();
    void Cancel();
    void Close();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    const MoneyProp* Offer() const;
};
