#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class Animation;
class MaterialFlash;
class MuzzleFlashAnimate;
class Template;

// The standalone boss: a large enemy that flies in from afar, walks the last stretch and
// stands to fire once it is close to the player tank, with pairs of guns on a short cycle and
// pairs of launchers on a longer one. It lives in pool 5; the wave director's boss step (which
// the wave flow never enters) takes it out. It works wherever a scene brings it in.
class Boss : public SteppedBehaviour {
  public:
    enum class BossState : int32_t { Fly = 0, Move = 1, Shoot = 2, Dead = 3 };

    Boss();

    // ---- set on the template ---------------------------------------------------------------
    std::vector<Transform*> bulletPosL, bulletPosR;  // gun muzzles, paired by index
    std::vector<Transform*> guidePosL, guidePosR;    // launchers, paired by index
    const Template* explosions = nullptr;            // the death explosion
    Animation* mAnima = nullptr;                     // plays "fly", "walk" and "attack"
    std::vector<MuzzleFlashAnimate*> muzzle;         // entries 0 and 1 are switched with the states
    const Template* bloodBarPrefab = nullptr;        // the health bar widget

    // ---- working state -----------------------------------------------------------------------
    float maxBlood = 0.0f;       // full health, set at every enabling
    int32_t bulletPosIndex = 0;  // the next gun pair
    int32_t guidePosIndex = 0;   // the next launcher pair, shared by Shoot2 and Shoot3
    // The earliest game time of the next shot of Shoot1, Shoot2, Shoot3.
    std::array<float, 3> nextShootTimes{};
    float distanceToPlayer = 1000.0f;  // to the tank at the last check
    // [0] "fly" was started in this Fly phase; [1] the tank was farther than 30 at the last
    // check; [2] unused.
    std::array<bool, 3> animFlags{};
    float currentBlood = 0.0f;
    Ref<Transform> cachedTransform;
    Ref<MaterialFlash> materialFlash;
    Ref<Transform> bloodBar;  // made from bloodBarPrefab on first need
    BossState bossState = BossState::Fly;

    // A hit, reached by the message of the same name, in any game state: health down by
    // `damage`, a flash, and at 0 or below the death (back to the pool, the two death effects
    // at pools 12 and 28 or 29, the explosion, 100 points).
    void ApplyPlayDamage(int damage);
    // The distance check, every 0.5 s of game time while enabled: Shoot within 30 units, Move
    // within 40, Fly beyond; while "attack" plays only a check within 30 changes the state.
    void DistanceAndPlayer();
    // Places the health bar 50 UI units above the boss's screen place and sizes it by health.
    void ShowBloodBar();
    // The fire patterns: guns every 0.2 s (pool 26), launchers every 1.5 s (pools 24 and 25).
    void Shoot1();
    void Shoot2();
    void Shoot3();

  protected:
    // Each enabling (taken from the pool): full health from the boss health table by wave,
    // the transform and the flash cached, the distance check started (at once, then every
    // 0.5 s).
    void OnEnable() override;
    // Back to the pool: the distance check stops and the health bar goes.
    void OnDisable() override;
    void OnDestroy() override;
    // Each frame in run while there is a tank: the bar, then the work of bossState.
    void Update() override;

  private:
    void SetMuzzles(bool on);
    void TurnTowardPlayer(const Transform* player, float factor);
    void MoveForward(float speed);
    bool IsPlaying(const char* clip) const;
    void Play(const char* clip);
    void FirePair(int poolKey, float interval, int slot, const std::vector<Transform*>& left,
                  const std::vector<Transform*>& right, int32_t& pairIndex);
};
