#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// A main menu that takes buttons only once its intro animation has ended: "StartGame",
// "SetAnOption", "HelpAbout" (the combined information panel) and "ExitGame". It has no back-key
// handling of its own.
class MainMenu : public SteppedBehaviour {
  public:
    MainMenu();

    // Buttons are taken; false until the intro animation ends.
    bool canClick = false;

    // A press of one of the menu's buttons, by the button object's name; ignored until the
    // intro has ended.
    void ButtonMessage(GameObject* button);
    // Called by the intro animation, by name, when it ends.
    void AnimateFinished();
};
