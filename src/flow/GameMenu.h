#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// The main menu: "StartGame" (level selection), "SetAnOption" (settings), "Help", "About" and
// "ExitGame". The back key quits at once without saving anything.
class GameMenu : public SteppedBehaviour {
  public:
    GameMenu();

    // A press of one of the menu's buttons, told apart by the button object's name; other names
    // do nothing.
    void ButtonMessage(GameObject* button);

  protected:
    void Awake() override;
    void Update() override;
};
