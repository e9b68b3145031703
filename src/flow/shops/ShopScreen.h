#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "flow/UIManager.h"
#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

// What the screen switcher hands on to the shop screens it opens: where the shop came from,
// where to go on, the state to return to and the prop it is about. Each shop screen derives
// from this and uses the fields its own rules need.
//
// It also holds the shops' pause protocol, which every shop follows with its own variant:
//   opening  PauseRunningStage: a running stage is paused (preGameState run, state Shop, time
//            scale 0); in any other state nothing changes and preGameState keeps its value;
//   closing  ResumePausedStage: when this screen paused the stage, the state is run again and
//            the shared background goes;
//   destroyed  RunTimeIfStageRuns: the time scale is 1 again when the state is run.
// A stage paused by one shop stays paused while further shops open over it (they find the
// state Shop) and runs again only when the shop that paused it closes.
class ShopScreen : public SteppedBehaviour {
  public:
    std::string shouldGoto;
    std::string lastUI;
    UIManager::GameState preGameState = UIManager::GameState::Init;
    std::string prop_name;

    // Brings the shop's contents up to date when the switcher reopens it.
    virtual void Refresh() {}

    // Entry i of a per-slot list of the template; none past its end or where it is unset.
    template <class T>
    static T* Entry(const std::vector<Ref<T>>& list, size_t i) {
        return i < list.size() ? list[i].get() : nullptr;
    }

  protected:
    void PauseRunningStage();
    void ResumePausedStage();
    static void RunTimeIfStageRuns();
    // This screen's local z under the UI parent.
    float depth() const;
    // N for the slot buttons "Button1" to "Button6" (the number after the name's first six
    // characters); 0 for any other name.
    static int SlotButtonNumber(const std::string& name);
};
