#pragma once

#include "flow/shops/ShopScreen.h"

// The revive offer after the player tank's death. It freezes time; "Confirm" brings the tank
// back with a full shield and a skill strike and the stage runs on; "Cancel" gives up and opens
// the result screen as game over. Nothing in the game opens it.
class ReviveShop : public ShopScreen {
  public:
    ReviveShop();

    void ButtonMessage(GameObject* button);
    // Grants one revive, as the revive panel does, and closes.
    void Confirm();
    void Cancel();
    void Close();

  protected:
    void Start() override;
};
