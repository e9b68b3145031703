#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// The about screen: the game's name and version. "Close" and the back key both go back to the
// main menu; the background is left as it is.
class GameInfo : public SteppedBehaviour {
  public:
    GameInfo();

    // The button named "Close" closes the screen; other names do nothing.
    void ButtonMessage(GameObject* button);
    // Destroys the screen and shows the main menu.
    void Close();

  protected:
    void Awake() override;
    void Update() override;
};
