#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "data/PlayerAttribute.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class Template;
class Weapons;

// The battle scene's keeper of the player tank. It creates the tank on the first frame in
// which the battle runs, takes every hit that reaches the tank, opens the result screen when
// the tank's health runs out and brings the tank back after a revive. Nearly all of its state
// is class-wide and read directly by the enemies, projectiles, pick-ups, the HUD and the shops;
// it keeps its values across battle scene loads until the birth step sets them anew.
class PlayerManager : public SteppedBehaviour {
  public:
    enum class PlayerState : int32_t { wait = 0, birth = 1, dead = 2, Resurrection = 3 };

    // ---- class-wide state ------------------------------------------------------------------
    // The two per-tank upgrade records kept in the preference keys (made by the flow's start-up).
    static inline std::array<PlayerAttribute, 2> playerAttribute{};
    static inline PlayerState playerState = PlayerState::wait;
    // The created tank; none before the first birth. Its object is inactive while dead.
    static inline Ref<Transform> playerTransform;
    // The created tank's weapons.
    static inline Ref<Weapons> WeaponsScript;
    // Grows with every AddScore over the whole run of the app.
    static inline int32_t playerScoreNum = 0;
    // The tank template created at birth: 0 or 1.
    static inline int32_t currentTank = 0;
    static inline float playerHP = 0.0f;
    static inline float playerMaxHP = 0.0f;
    // The enemy the turret aims at, chosen by the wave director.
    static inline Ref<Transform> playerTarget;
    // Blocks every hit while set.
    static inline bool tankInvincible = false;
    // The optional object tagged "GridParentTag"; nothing uses it.
    static inline Ref<GameObject> gridTrans;

    // Puts every class-wide field but playerAttribute back to its first value (tests).
    static void ResetClassState();

    // ---- set on the manager object in the battle scene -------------------------------------
    // The tank templates; entry currentTank is created at birth.
    std::vector<const Template*> playerPrefab;
    // The death effect, made where the tank dies.
    const Template* playerExplo = nullptr;
    // Where the tank is created.
    Vector3 spawnPosition{0.0f, 0.5f, 0.0f};

    // ---- operations ------------------------------------------------------------------------
    // A hit on the tank. Ignored while a shield runs, while the tank's object is not active
    // and while the tank or the stage is invincible; otherwise it costs `damage`, at least 1,
    // flashes the tank and marks it dead when its health reaches 0 (the death is acted on in
    // the manager's next frame in run).
    static void ApplyNPCDamage(float damage);
    // Health up by `hp`, capped at playerMaxHP; no lower bound, no change of state.
    static void AddHP(float hp);
    // The saved gold up by `num`; nothing is saved.
    static void AddGold(int num);
    // Takes `num` gold and returns true, or returns false and changes nothing when the gold
    // does not cover it; nothing is saved.
    static bool LessenGold(int num);
    static void AddScore(int num);

    // Opens the result screen as the death step does. Nothing in the game calls it.
    void GameOver();
    // Opens the revive offer at the result screen's depth. Nothing in the game calls it.
    void Revive();

  protected:
    // Creation: looks up "GridParentTag" while gridTrans is empty and stops the four props.
    void Awake() override;
    // First activation: the tank is to be born.
    void Start() override;
    // Each frame, only in run: birth, death or revive as playerState says.
    void Update() override;

  private:
    void Birth();
    void Dead();
    void Resurrect();
    // The result screen's depth: this manager's local z less 25.
    float ScreenDepth() const;
};
