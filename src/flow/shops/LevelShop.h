#pragma once

#include "flow/shops/ShopScreen.h"

// The level offer. It freezes time while it is up; "Close" and the back key return to level
// selection over the dimmed background; its "Confirm" does nothing. Nothing in the game opens
// it.
class LevelShop : public ShopScreen {
  public:
    LevelShop();

    void ButtonMessage(GameObject* button);
    void Confirm();
    void Close();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
