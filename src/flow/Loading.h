#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

// The loading screen between choosing a stage and the battle: it loads the battle scene while
// three dots pulse, then gives way, with the shared background, to the battle HUD. It leaves
// the game state as it found it.
class Loading : public SteppedBehaviour {
  public:
    // The dots, set on the template; three expected.
    std::vector<Ref<Transform>> loadSprite;
    // The highlighted dot, 0 to 2.
    int currentDot = 0;
    // Counts frames, 0.01 a frame; the highlight moves on when it passes 0.3.
    float dotTimer = 0.0f;
    // The running load of the battle scene; none once it has completed.
    AsyncOperationPtr loadOperation;

  protected:
    void Start() override;
    void Update() override;

  private:
    Coroutine Load();
};
