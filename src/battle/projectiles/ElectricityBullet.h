#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class Collider;
class Line;
class MeshRenderer;
class Template;

// The electricity shot, a player projectile that a weapon tier's pool can hold: it flies at
// 100 units a second for at most 5 s and hurts the first object tagged "Enemy" it touches,
// like a player Bullet but without sound or spark. Its frame step has no game-state test
// (time scale 0 stops it).
//
// It also carries a chain (AddHitEnemy, GetEnemy) that jumps to enemies near a hit and draws
// a lightning beam (Line) to them; nothing in the game reaches it.
class ElectricityBullet : public SteppedBehaviour {
  public:
    // ---- set on the template ---------------------------------------------------------------
    float damage = 3.0f;                        // base damage of a chain hit
    int32_t Index = 0;                          // cell of the 4 x 8 projectile sheet
    const Template* linePrefab = nullptr;       // carries a Line, for the chain
    MeshRenderer* bulletMesh = nullptr;         // the visible shot; hidden at its hit
    const Template* selfDestruction = nullptr;  // made where the shot expires
    float chainRadius = 90.0f;

    // ---- working state ---------------------------------------------------------------------
    Ref<Line> chainLine;
    Transform* cachedTransform = nullptr;
    std::array<Ref<GameObject>, 5> hitEnemies{};  // enemies already hit by the chain
    std::vector<Collider*> aroundEnemy;           // enemies near the last chain hit
    Ref<GameObject> lastHitEnemy;
    Ref<GameObject> nextEnemy;
    int32_t hitCount = 0;    // chain hits so far; 0 at every activation
    float destroyAt = 0.0f;  // game time of expiry
    MeshRenderer* bulletRender = nullptr;
    float hitDamage = 0.0f;  // damage of the last hit

    // The chain: records `enemy` as hit, gathers the enemy bodies (layer 15) within
    // chainRadius of it, hurts it by the chain damage (less 20 % per earlier hit), is spent
    // after the fourth hit, then looks for the next enemy.
    void AddHitEnemy(GameObject* enemy);
    // The first gathered enemy not yet hit gets a beam from the last one hit; with none the
    // shot is spent.
    void GetEnemy();
    // True when `enemy` is not among the enemies the chain has hit.
    bool CheckEnemy(GameObject* enemy) const;

    // A contact begins with an object tagged "Enemy" while the shot is live: the shot is
    // hidden (one shot hurts one enemy even when it enters several volumes at once), sends
    // the hit unless UIManager::bossInvincible, and is spent.
    void OnTriggerEnter(Collider* other) override;

  protected:
    // First activation: caches the transform and shows its sheet cell.
    void Start() override;
    // Every activation: 5 s to live, the shot shown, no chain hits.
    void OnEnable() override;
    // Each frame while the shot is shown: flies and expires like a Bullet.
    void Update() override;

  private:
    float ShotDamage() const;
};
