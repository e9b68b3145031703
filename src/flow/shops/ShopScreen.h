#pragma once
#include <string>

#include "flow/UIManager.h"
#include "platform/runtime/SteppedBehaviour.h"

// What the screen switcher hands on to the shop screens it opens: where the shop came from,
// where to go on, the state to return to and the prop it is about. Each shop screen derives
// from this and uses the fields its own rules need.
class ShopScreen : public SteppedBehaviour {
  public:
    std::string shouldGoto;
    std::string lastUI;
    UIManager::GameState preGameState = UIManager::GameState::Init;
    std::string prop_name;

    // Brings the shop's contents up to date when the switcher reopens it.
    virtual void Refresh() {}
};
