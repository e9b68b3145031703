#pragma once
#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class Template;

// The bomb of the player's skill strike, a pooled object (pool key 27). It falls straight
// down at 100 units a second, or homes on `target`, and deals a fixed 200 to the first object
// tagged "Enemy" it touches (UIManager::bossInvincible does not stop it). It goes off on that
// touch or once it is below the ground.
class SkillBullet : public SteppedBehaviour {
  public:
    // Set on the template: the explosion made where the bomb goes off.
    const Template* Explosion = nullptr;
    // The enemy to home on; set by the skill strike right after taking the bomb from its
    // pool, none otherwise. Cleared whenever the bomb is switched off.
    Ref<Transform> target;
    Transform* cachedTransform = nullptr;

    // A contact begins (any game state): an object tagged "Enemy" gets 200 and the bomb goes off.
    void OnTriggerEnter(Collider* other) override;

  protected:
    // Every activation: points its forward axis straight down.
    void OnEnable() override;
    // Each frame in run: turns to the target if any, falls 100 units a second along its
    // forward axis, and goes off 8 units above the point where it passes below y 0.
    void Update() override;
    void OnDisable() override;
};
