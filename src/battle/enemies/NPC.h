#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class Animation;
class AudioSource;
class BulletFlower;
class MaterialFlash;
class MuzzleFlashAnimate;
class NPCAI;
class Template;

// One enemy unit, a pooled object. The wave director takes it from the pool of its kind,
// registers it in NPCManager::SceneNpc and initialises it with a row of the level table
// (InitData); the unit hands itself back to its pool when it dies or detonates.
//
// Ordinary units (boss 0) walk toward the player tank by their steering (NPCAI) and fire
// through their turret patterns (BulletFlower) once within 50 units; kind 4 also leaves bombs
// and kind 5 stops near the tank and detonates. Units flagged as bosses fly, walk and stand to
// fire by their own boss states with three guns of their own.
//
// Hits arrive as the message "ApplyPlayDamage" (a whole number) sent by name.
class NPC : public SteppedBehaviour {
  public:
    // The movement states of a unit flagged as a boss.
    enum class BossState : int32_t { Fly = 0, Move = 1, Shoot = 2, Dead = 3 };

    NPC();

    // ---- set on the template ---------------------------------------------------------------
    NPCAI* npcAI = nullptr;                // the unit's steering; the distance check writes it
    MaterialFlash* flash = nullptr;        // the hit flash; taken from the object when none
    BulletFlower* bulletFlower = nullptr;  // the turret patterns; may be none
    int32_t coinNum = 1;                   // nothing reads it
    float moveSpeed = 6.0f;                // units per second of the steering
    float stopDistance = 30.0f;            // stop / stand to fire / arm (kind 5) within this
    int32_t npc_id = 0;                    // the enemy kind
    float damage = 0.0f;                   // of its shots and of its detonation
    float npcDis = 1000.0f;                // distance to the tank, measured every 0.5 s
    float maxHealth = 0.0f;                // full health
    const Template* explosions = nullptr;  // the death explosion
    std::array<const Template*, 2> deadlySpecialEffect{};  // the death screen effects
    Animation* mAnima = nullptr;         // "walk", "fly", "attack", "stop", "explode"
    bool inScreen = false;               // on screen at this frame's screen test
    int32_t boss = 0;                    // 1: boss behaviour
    std::vector<Transform*> bulletPosL;  // main gun muzzles, left, paired by index
    std::vector<Transform*> bulletPosR;  // main gun muzzles, right
    std::vector<Transform*> guidePosL;   // launch points of the second and third guns
    std::vector<Transform*> guidePosR;
    std::vector<MuzzleFlashAnimate*> muzzle;   // entries 0 and 1 follow the boss states
    int32_t index = -1;                        // the unit's slot in NPCManager::SceneNpc
    const Template* bloodBarPrefab = nullptr;  // the health bar
    const Template* npcDirePrefab = nullptr;   // the off-screen direction marker
    const Template* tntExplode = nullptr;      // the detonation explosion of kind 5

    // ---- working fields --------------------------------------------------------------------
    Transform* cachedTransform = nullptr;
    float currentBlood = 0.0f;
    Vector3 screenPos;  // pixels, from this frame's screen test
    // [0]: "fly" was started (bosses) or the unit is armed (kind 5);
    // [1]: a boss was beyond stopDistance at its last distance check.
    std::array<bool, 2> animFlags{};
    float nextBombTime = 0.0f;  // game time at which kind 4 may next leave a bomb
    int32_t bulletPosIndex = 0;
    int32_t guidePosIndex = 0;              // shared by the second and third guns
    std::array<float, 3> nextShootTimes{};  // game time of the next shot of each boss gun
    BossState bossState = BossState::Fly;   // kept when a pooled unit is reused
    Ref<Transform> bloodBar;
    bool bloodBarShown = false;
    float bloodBarTimer = 0.0f;  // seconds since the last hit while the bar is shown
    Ref<Transform> directionMark;
    bool attributeChanged = false;

    // ---- operations ------------------------------------------------------------------------
    // Called by the wave director right after it took the unit from its pool.
    void InitData(int index, int npcId, float blood, float damage, int boss);
    // The distance check: a repeating call by name every 0.5 s of game time while enabled.
    void DistanceAndPlayer();
    // Places and scales the health bar (each frame while it is shown).
    void ShowBloodBar();
    void CloseBloodBar();
    // The screen test and the off-screen direction marker. A unit behind the camera is off
    // screen, and its marker goes to the side it is on, not to the mirrored one.
    void ShowDirection();
    // The elite look (nothing in the game calls it) and its undoing.
    void ChangeAttribute(Vector3 scale);
    void Reset();
    // Taking a hit of `amount` (0 or less counts as 1), only while the unit is in play.
    void ApplyPlayDamage(int amount);
    // The three guns of a boss: main gun, second gun, third gun.
    void Shoot1();
    void Shoot2();
    void Shoot3();
    // The drops, the death's screen effect and the kill count of a death.
    void InitProp();
    void DeadSpecialEffect();
    void ChangeUnitsNum();
    // The detonation countdown of kind 5 (delayed calls by name, 0.5 s apart).
    void TNTExplodeWait();
    void TNTExplode();
    // The pool key of a drop: prop ids 1 to 6 give 8, 9, 20, 21, 22, 23; any other -1.
    static int PropIdToObjectBufferId(int propId);
    // Shots of the three boss guns since the unit was made (a shot is a left and right pair).
    int shotsFired() const { return shotsFired_; }

  protected:
    // Each activation (inside the pool's take, before InitData): caches, health, no distance
    // measured yet, the repeating distance check, Init, the normal tint.
    void OnEnable() override;
    // The frame step: outside run only the pause of kind 5's sound and the turret switch-off.
    void Update() override;
    // Leaving play: cancels the countdowns, empties the slot, removes the bar and the marker,
    // undoes the elite look and switches the turret off.
    void OnDisable() override;
    // Destroyed with the scene: removes the bar and the marker.
    void OnDestroy() override;

  private:
    // Clears the flags; kind 4 sets its first bomb deadline, kind 5 plays "walk".
    void Init();
    // Kind 5, at the first distance check within stopDistance.
    void ArmDetonation();
    // The weapons step of an ordinary unit.
    void WeaponsStep();
    // The work of the boss state.
    void BossStep();
    // Turns about the vertical axis toward the tank by the fraction k x the frame's step.
    void TurnTowardTank(float k);
    // Switches the renderers of muzzle flashes 0 and 1.
    void SetMuzzles(bool on);
    // One shot of a gun: a projectile from the pair `i` of left and right points.
    void FirePair(int poolKey, const std::vector<Transform*>& left,
                  const std::vector<Transform*>& right, int32_t& pairIndex);
    void DestroyBarAndMarker();
    AudioSource* audio() const;
    int shotsFired_ = 0;
};
