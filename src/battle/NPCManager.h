#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "data/NpcInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Ray.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/SteppedBehaviour.h"

class NPC;
class Template;
struct AudioClip;

// The director of the enemy side, on a manager object of the battle scene. While the battle
// runs it builds each wave of the current stage from the level table, lets the wave's enemies
// in one at a time at random spawn points, times the gap between waves, picks the enemy the
// player's turret aims at, tints the ambient light as a wave fills up and calls the win screen
// once the last wave is out and the field is empty.
//
// Its bookkeeping is class-wide and shared with the enemy units, the HUD, the projectiles and
// the skill strike; it keeps its values across battle scene loads, and the fields a new battle
// depends on are reset when a director is first activated.
class NPCManager : public SteppedBehaviour {
  public:
    // The director's state. In play only NPCUnits, CNPC, WaitNextWave, WaitResult and Win are
    // entered; the others belong to the standalone boss path, which nothing enters.
    enum class EnemyState : int32_t {
        AddWave = 0,
        NPCUnits = 1,
        CNPC = 2,
        WaitNPC = 3,
        WaitNextWave = 4,
        CBoss = 5,
        WaitBoss = 6,
        WaitMinBoss = 7,
        WaitResult = 8,
        Win = 9,
    };
    // The state's name as written above ("CNPC", "Win", ...).
    static const char* StateName(EnemyState state);

    static constexpr int kSlots = 30;

    // ---- class-wide state ------------------------------------------------------------------
    // The slot table of the enemies in play. A slot is empty when it holds no unit or a unit
    // that no longer exists. The units belong to their pools; the table only refers to them.
    static inline std::array<Ref<NPC>, kSlots> SceneNpc{};
    // Every slot scan covers slots 0 to npcUpperLimit - 1; also the field limit of the spawns.
    static inline int32_t npcUpperLimit = kSlots;
    // Enemies in play: +1 per spawn, -1 per death or detonation.
    static inline int32_t currentSceneNpcSum = 0;
    // The wave being fought, from 1.
    static inline int32_t currentWaveNum = 1;
    // The spawn list of the current wave (one entry per enemy, shuffled).
    static inline std::vector<NpcInfo> npc_info_list;
    // Per enemy kind, over the whole battle: entries put into spawn lists less the enemies of
    // that kind that died or detonated.
    static inline std::unordered_map<int32_t, int32_t> leftNpcNum;
    static inline EnemyState enemyState = EnemyState::NPCUnits;
    // While true, enemy projectiles remove themselves (in every game state).
    static inline bool destroyNPCBullet = false;
    // The standalone boss (the boss path only).
    static inline Ref<GameObject> BossObj;
    // Written by the tank drive; nothing reads it.
    static inline bool stopSentRay = false;

    // Puts every class-wide field back to its first value (tests).
    static void ResetClassState();

    // Puts `npc` into the first empty slot and returns its index; -1 when every slot is taken.
    static int AddSceneNpc(NPC* npc);
    // Empties slot `index` (nothing for an index outside the table).
    static void RemoveSceneNpc(int index);
    // The pool key of an enemy kind: 1 to 5 give 0 to 4, 101 to 107 give 36 to 42, any other
    // kind -1 (no pool). Usable on an instance as well.
    static int NpcIdToObjectBufferId(int npcId);

    NPCManager();

    // ---- set on the manager object in the battle scene -------------------------------------
    std::vector<Transform*> createPos;            // the spawn points; at least one
    const Template* warnSpecialEffect = nullptr;  // the wave warning, once per wave
    const Template* hitArrowsPrefab = nullptr;    // the marker over a touched enemy
    const AudioClip* bossWain = nullptr;          // the boss warning sound (boss path)
    const Template* bossSpecialEffect = nullptr;  // the boss warning (boss path)

    // ---- working fields --------------------------------------------------------------------
    bool showWarnEffect = true;  // the current wave's warning is still to be shown
    int32_t spawnedCount = 0;    // enemies of this wave spawned; the next entry of the list
    int32_t waveNpcNum = 0;      // enemies to spawn per wave (the stage's npcNum)
    float spawnInterval = 1.0f;  // seconds between two spawns at least
    float nextSpawnTime = 0.0f;  // game time after which the next spawn may happen
    float nextWaveTime = 0.0f;   // the wave timer (game time); 0: not yet armed
    Ray ray;                     // working storage of the touch test
    RaycastHit hit;
    Ref<Transform> targetMarker;  // made from hitArrowsPrefab on first use
    bool ambientChanging = false;
    Color targetAmbient{0.0f, 0.0f, 0.0f, 0.0f};
    float ambientTimer = 3.0f;  // seconds of blending left

    // ---- operations ------------------------------------------------------------------------
    // The wave timer: arms itself on its first call, then answers true once per waveInterval.
    bool isAllowNextWave();
    // True when every slot is empty.
    bool isSceneNpcAllKilled() const;
    // The slot of the enemy to aim at (the nearest one, with a 3-unit margin for lower
    // slots), or -1 when there is none or it is off screen.
    int GetNearestNPCIdx() const;
    // The touch test, then the upkeep of the selection and the player's target.
    void GetPlayerTarget();
    // One step of the ambient blend.
    void AmbientLight();
    // The spawn step: at most one enemy, at most once per spawnInterval, below the field limit.
    void CreateNpc();
    // Opens the win screen (a delayed call by name 5 s after the field emptied).
    void GameOver();
    // The boss path: the slot table test, the boss creation, the star grade and the end of
    // the boss's invincibility.
    bool GetNpcNum() const;
    void CreateBoss();
    void GetStarNum();
    void OverBossInvi();

  protected:
    // First activation: resets the class-wide fields a new battle depends on.
    void Awake() override;
    // The frame step, only while the game state is run.
    void Update() override;

  private:
    // The wave build (state NPCUnits).
    void BuildWave();
    // Shows the wave warning once, when enemies are in play.
    void WaveWarning();
    // The win: GameOver 5 s later, state Win, enemy projectiles cleared.
    void Win();
};
