#pragma once
#include <vector>

#include "battle/effects/ExplosionPart.h"
#include "platform/runtime/SteppedBehaviour.h"

struct AudioClip;

// An explosion built from parts that appear one after another. At its first activation it
// plays its sound, schedules each part and removes its own object once the longest-lived
// particle emitter among the parts has burnt out (0.5 s after that). The parts are independent
// objects that end themselves; a part due after the effect is gone is never created. A part
// counts as an emitter when the root object of its template carries a ParticleSystem.
class ExploControl : public SteppedBehaviour {
  public:
    std::vector<ExplosionPart> ambientEmitters;  // the parts
    const AudioClip* exploClip = nullptr;        // the sound; none is silence

    // The timed sequence that creates one part: waits part.delay seconds of game time, then
    // creates part.gameObject at the effect's position raised by part.yOffset, unrotated and
    // without a parent.
    Coroutine InstantiateDelayed(ExplosionPart part);

  protected:
    void Start() override;

  private:
    Coroutine DestroyAfter(float seconds);
};
