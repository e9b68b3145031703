#pragma once
#include <vector>

#include "battle/Buffer.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

// The battle scene's registry of object pools. Everything the battle makes in numbers (enemy
// units, projectiles, pick-ups, bombs, death effects) is made in advance into the pools of
// `buffer` and reused; the pool key of a pool is its index in `buffer`. The two static
// operations are the only way the battle takes and retires pooled objects.
class ObjectBuffer : public SteppedBehaviour {
  public:
    // The pools, set in the scene.
    std::vector<Buffer> buffer;

    // The registry of the current battle scene, set when it is created. Reads as none once
    // that scene is gone.
    static inline Ref<ObjectBuffer> instance;

    // Takes an instance from pool `key`, places it at `position` and `rotation` while it is
    // still inactive, then switches it on with everything under it, so that its enabling
    // hooks already run at the new place. Returns it. Returns none, and takes nothing, when
    // there is no registry, `key` names no pool, or the pool has no template or no slots;
    // callers skip their step then.
    static GameObject* InstantiateObject(int key, Vector3 position, Quaternion rotation);
    // Hands an object back: an object named exactly "CanDestroy" (an overflow instance) is
    // switched off and destroyed; any other is switched off with everything under it, which
    // frees it for its pool. None does nothing.
    static void DestroyBufferObject(GameObject* obj);

    // Switches an object and every object under it on or off. Switching on sets the objects
    // below first and the object itself last, so every enabling hook sees the whole hierarchy
    // on; switching off does the object first, so every disabling hook runs while the
    // hierarchy below is still as it was.
    static void SetActiveRecursively(GameObject* obj, bool active);

  protected:
    // Creation: publishes the registry and makes every pool's instances, in key order.
    void Awake() override;
};
