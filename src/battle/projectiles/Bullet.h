#pragma once
#include <cstdint>

#include "platform/runtime/SteppedBehaviour.h"

class MeshRenderer;
class Template;
struct AudioClip;

// The general projectile, a pooled object that hands itself back when it hits or expires.
// It serves both sides: the player tank's shots (`isPlayer` true) hurt objects tagged
// "Enemy" by sending them "ApplyPlayDamage"; the enemies' shots (`isPlayer` false) hurt the
// tank tagged "PC" through PlayerManager::ApplyNPCDamage. It flies straight along its own
// forward axis, or turns toward the tank or toward the player's target on the way.
class Bullet : public SteppedBehaviour {
  public:
    // How the bullet steers.
    enum class MoveWay : int32_t {
        line = 0,          // straight on
        lookAtPlayer = 1,  // turns toward the player tank
        lookAtEnemy = 2,   // turns toward the player's target
    };

    // ---- set on the template ---------------------------------------------------------------
    // Cell of the 4 x 8 projectile sheet: column Index mod 4, row Index div 4 from the top.
    int32_t Index = 0;
    float speed = 20.0f;       // units per second
    float destroyTime = 0.5f;  // lifetime in seconds of game time
    bool isPlayer = false;
    const AudioClip* hitTheEnemy = nullptr;     // played when a player shot hits an enemy
    const Template* selfDestruction = nullptr;  // made where it expires or is cleared
    const Template* spark = nullptr;            // made where it hits
    MoveWay way = MoveWay::line;

    // ---- working state ---------------------------------------------------------------------
    Transform* cachedTransform = nullptr;
    float destroyAt = 0.0f;  // game time of expiry, set at every activation
    MeshRenderer* bulletRender = nullptr;
    // The damage of this shot: set by setDamage for enemy shots, computed at the moment of a
    // hit for the player's. Kept when the bullet goes back to its pool.
    float hitDamage = 0.0f;

    // Sets the damage of an enemy shot; called right after taking the bullet from its pool.
    void setDamage(float damage) { hitDamage = damage; }

    // A contact begins (any game state): a player shot touching "Enemy" plays its sound, makes
    // its spark, sends the hit (unless UIManager::bossInvincible) and is spent; an enemy shot
    // touching "PC" is spent, makes its spark and hurts the tank by hitDamage less the armour.
    // Any other contact changes nothing.
    void OnTriggerEnter(Collider* other) override;

  protected:
    // First activation: caches the transform and the first mesh renderer and shows the
    // sheet cell of Index on it.
    void Start() override;
    // Every activation: the lifetime starts.
    void OnEnable() override;
    // Each frame: an enemy shot clears itself while NPCManager::destroyNPCBullet is set (in
    // every game state); then, only in run, it steers, flies and expires outside the
    // battlefield box or after its lifetime.
    void Update() override;

  private:
    // Makes selfDestruction (if any) where the bullet is and hands it back.
    void Expire();
};
