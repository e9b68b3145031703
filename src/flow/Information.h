#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// The combined help and about panel of MainMenu. Any button that sends it ButtonMessage closes
// it, once: the panel goes, the background is shown undimmed and the main menu comes back. It
// has no back-key handling of its own.
class Information : public SteppedBehaviour {
  public:
    Information();

    // Buttons are taken; false once one has closed the panel.
    bool canClick = true;

    // Closes the panel, whichever button sent it.
    void ButtonMessage();
};
