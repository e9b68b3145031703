#pragma once
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class GameObject;
class Template;

// The short bursts that the shots leave where they hit or end (sparks, puffs). A burst
// template whose object is one particle emitter and nothing else is made once per scene and
// kept: every later burst of it is emitted by that one emitter at the new place (its particles
// live in the world, so bursts at many places share it), and a hit makes no object. Any other
// template (an explosion) is made anew each time and ends itself.
class HitSparks {
  public:
    // How many bursts of one template may be alive at once in the shared emitter; more are cut
    // to what room is left.
    static constexpr int kBurstsAtOnce = 64;

    static void Burst(const Template* effect, Vector3 position, Quaternion rotation);

  private:
    struct Shared {
        const Template* effect = nullptr;
        Ref<GameObject> emitter;  // none once its scene is gone
        bool shareable = true;
    };
    static std::vector<Shared>& shared();
};
