/*
 * Drives the enemy side of a battle as a state machine that takes one step per frame. BuildWave
 * turns the stage's table into a shuffled list, CreateNpc works through it with spawnedCount as
 * the index, and WaitNextWave either leads back to BuildWave or, after the last wave, on to
 * WaitResult and Win. The slot table links spawning, targeting and the win test: CreateNpc fills
 * it, GetNearestNPCIdx reads it, and the battle is won once it is empty. Delayed steps run through
 * Invoke, by the names registered in the constructor.
 */
#include "battle/NPCManager.h"

#include "battle/ObjectBuffer.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "data/SubLevelInfo.h"
#include "data/Utils.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIModal.h"

namespace {
// The ambient colour of a wave's progress f (spawned / per wave); the lower band at an edge.
bool AmbientBand(float f, Color& out) {
    // In a wave of 10, spawns 1 and 2 fall in the lowest band, 3 and 4 in the next, and 9 and 10
    // in this one; spawn 8 gives exactly 0.8 and stays below.
    if (f > 0.8f) {
        out = Color(0.3f, 0.3f, 1.0f, 1.0f);
    } else if (f > 0.6f) {
        out = Color(0.6f, 0.4f, 0.0f, 1.0f);
    } else if (f > 0.4f) {
        out = Color(1.0f, 1.0f, 1.0f, 1.0f);
    } else if (f > 0.2f) {
        out = Color(1.0f, 0.8f, 0.6f, 1.0f);
    } else if (f > 0.0f) {
        out = Color(0.9f, 0.4f, 0.0f, 1.0f);
    } else {
        return false;
    }
    return true;
}

constexpr int kTouchLayerMask = 1 << 15;
// Long enough to reach every unit the battle camera shows: the camera stands about 176 units
// from the tank and sees the far side of the field some 280 units away.
constexpr float kTouchRayLength = 400.0f;
}  // namespace

const char* NPCManager::StateName(EnemyState state) {
    switch (state) {
        case EnemyState::AddWave:
            return "AddWave";
        case EnemyState::NPCUnits:
            return "NPCUnits";
        case EnemyState::CNPC:
            return "CNPC";
        case EnemyState::WaitNPC:
            return "WaitNPC";
        case EnemyState::WaitNextWave:
            return "WaitNextWave";
        case EnemyState::CBoss:
            return "CBoss";
        case EnemyState::WaitBoss:
            return "WaitBoss";
        case EnemyState::WaitMinBoss:
            return "WaitMinBoss";
        case EnemyState::WaitResult:
            return "WaitResult";
        case EnemyState::Win:
            return "Win";
    }
    return "?";
}

void NPCManager::ResetClassState() {
    for (auto& slot : SceneNpc) slot.reset();
    npcUpperLimit = kSlots;
    currentSceneNpcSum = 0;
    currentWaveNum = 1;
    npc_info_list.clear();
    leftNpcNum.clear();
    enemyState = EnemyState::NPCUnits;
    destroyNPCBullet = false;
    BossObj.reset();
    stopSentRay = false;
}

int NPCManager::AddSceneNpc(NPC* npc) {
    // npcUpperLimit can be written from outside, so it is clamped to keep the scan inside the
    // array.
    const int limit = npcUpperLimit < kSlots ? npcUpperLimit : kSlots;
    for (int i = 0; i < limit; ++i) {
        if (!SceneNpc[static_cast<size_t>(i)]) {
            SceneNpc[static_cast<size_t>(i)] = npc;
            return i;
        }
    }
    return -1;
}

void NPCManager::RemoveSceneNpc(int index) {
    if (index < 0 || index >= kSlots) return;
    SceneNpc[static_cast<size_t>(index)].reset();
}

int NPCManager::NpcIdToObjectBufferId(int npcId) {
    if (npcId >= 1 && npcId <= 5) return npcId - 1;
    if (npcId >= 101 && npcId <= 107) return npcId - 65;
    return -1;
}

NPCManager::NPCManager() {
    // These strings must match the ones passed to Invoke, which looks the method up by name.
    RegisterMethod("GameOver", &NPCManager::GameOver);
    RegisterMethod("OverBossInvi", &NPCManager::OverBossInvi);
}

void NPCManager::Awake() {
    // The slot table, npcUpperLimit and destroyNPCBullet are not reset here. BuildWave clears
    // destroyNPCBullet before the first spawn.
    leftNpcNum = {};
    npc_info_list = {};
    currentSceneNpcSum = 0;
    currentWaveNum = 1;
    enemyState = EnemyState::NPCUnits;
}

void NPCManager::Update() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    // Runs before the switch because the cases return, so a blend begun by the last spawn goes on
    // through the waiting states and Win.
    if (ambientChanging) AmbientLight();

    switch (enemyState) {
        case EnemyState::NPCUnits:
            BuildWave();
            return;
        case EnemyState::CNPC:
            // The order matters: the spawn raises the count that WaveWarning tests. Even in a wave
            // of one enemy, whose only spawn already moves the state to WaitNextWave, the warning
            // still appears in this frame.
            CreateNpc();
            WaveWarning();
            GetPlayerTarget();
            return;
        case EnemyState::WaitNextWave: {
            // The timer alone decides, so enemies of the old wave may still be in play when the
            // next one is built. The last wave waits for the timer too: with 3 waves it fires for
            // 1 to 2, for 2 to 3, and then for WaitResult.
            if (isAllowNextWave()) {
                const SubLevelInfo* stage = GameLevel::current_sub_level_info;
                const int waves = stage ? stage->waveNum : 0;
                if (currentWaveNum < waves) {
                    ++currentWaveNum;
                    enemyState = EnemyState::NPCUnits;
                } else {
                    enemyState = EnemyState::WaitResult;
                }
            }
            GetPlayerTarget();
            return;
        }
        case EnemyState::WaitResult:
            if (isSceneNpcAllKilled()) {
                Win();
                return;
            }
            GetPlayerTarget();
            return;
        case EnemyState::Win:
            return;

        // The standalone boss path: nothing in the game enters these states.
        case EnemyState::WaitNPC:
            if (GetNpcNum()) {
                if (currentWaveNum < 7) {
                    ++currentWaveNum;
                    enemyState = EnemyState::NPCUnits;
                } else {
                    UIManager::PlayMusic(bossWain);
                    UIKit::AddChild(UIManager::SpecialEffect.get(), bossSpecialEffect, 0.0f);
                    enemyState = EnemyState::CBoss;
                }
            } else {
                GetPlayerTarget();
            }
            return;
        case EnemyState::CBoss:
            UIManager::bossInvincible = true;
            Invoke("OverBossInvi", 2.0f);
            CreateBoss();
            enemyState = EnemyState::WaitBoss;
            return;
        case EnemyState::WaitBoss:
            if (!BossObj || !BossObj->activeInHierarchy()) {
                PlayerManager::tankInvincible = true;
                PlayerManager::playerTarget.reset();
                enemyState = EnemyState::AddWave;
            }
            return;
        case EnemyState::WaitMinBoss:
            if (GetNpcNum()) {
                PlayerManager::tankInvincible = true;
                enemyState = EnemyState::AddWave;
            } else {
                GetPlayerTarget();
            }
            return;
        case EnemyState::AddWave:
            GetStarNum();
            Invoke("GameOver", 3.0f);
            enemyState = EnemyState::Win;
            destroyNPCBullet = true;
            return;
    }
}

void NPCManager::BuildWave() {
    UIManager::bossInvincible = false;
    UIManager::currentLevelInvincible = false;
    destroyNPCBullet = false;

    const SubLevelInfo* stage = GameLevel::current_sub_level_info;
    // Indexes npc_info_list, so it has to restart whenever the list is rebuilt.
    spawnedCount = 0;
    // This count and the list length come from separate table values, and the smaller one ends the
    // wave. With npcNum 10 and kinds of 4 and 3, the list runs out after 7 entries; with 12
    // entries, the first 10 after the shuffle are used.
    waveNpcNum = stage ? stage->npcNum : 0;

    npc_info_list = {};
    if (stage) {
        for (const auto& [kind, info] : stage->npcs) {
            for (int i = 0; i < info.num; ++i) {
                npc_info_list.push_back(info);
                // A kind seen for the first time starts from 0, because operator[] inserts a zero
                // entry.
                ++leftNpcNum[info.npcId];
            }
        }
    }
    // The loop above groups the entries by kind; without the shuffle each kind would come out as a
    // block.
    Utils::Shuffle(npc_info_list);

    UIManager::isShowWaveTip = true;
    showWarnEffect = true;
    enemyState = EnemyState::CNPC;
    PlayerManager::tankInvincible = false;
}

void NPCManager::CreateNpc() {
    const float now = Time::time();
    // A full field returns before nextSpawnTime is moved, so once the interval has passed, the
    // next enemy comes in the first frame that finds the count below the limit.
    if (!(now > nextSpawnTime) || currentSceneNpcSum >= npcUpperLimit) return;
    // Counted from now and not from the old due time, so a long frame is not followed by a burst
    // of catch-up spawns.
    nextSpawnTime = now + spawnInterval;

    // A spawn list shorter than the wave's count ends the wave's spawning where it runs out.
    if (spawnedCount >= static_cast<int32_t>(npc_info_list.size())) {
        enemyState = EnemyState::WaitNextWave;
        return;
    }
    if (createPos.empty()) return;
    Transform* point =
        createPos[static_cast<size_t>(Random::Range(0, static_cast<int>(createPos.size())))];
    const NpcInfo& entry = npc_info_list[static_cast<size_t>(spawnedCount)];
    const int key = NpcIdToObjectBufferId(entry.npcId);

    // A kind without a pool, or a pool object without a unit, is skipped: the entry counts as
    // spawned so that the wave goes on.
    GameObject* unit =
        key >= 0 ? ObjectBuffer::InstantiateObject(key, point->position(), point->rotation())
                 : nullptr;
    NPC* npc = unit ? unit->GetComponent<NPC>() : nullptr;
    const int slot = npc ? AddSceneNpc(npc) : -1;
    if (slot >= 0) {
        // The unit was switched on by InstantiateObject, so its enabling hooks have run before it
        // receives its slot, kind and values here.
        SceneNpc[static_cast<size_t>(slot)]->InitData(slot, entry.npcId, entry.blood, entry.damage,
                                                      entry.boss);
        ++currentSceneNpcSum;
    } else if (unit) {
        // A unit without a slot would be active but invisible to targeting and to the win test, so
        // it goes straight back.
        ObjectBuffer::DestroyBufferObject(unit);
    }
    ++spawnedCount;

    // Taken after the increment, so the first spawn is already above 0 and picks a colour, and the
    // last of a full wave gives 1.
    const float f = static_cast<float>(spawnedCount) / static_cast<float>(waveNpcNum);
    if (AmbientBand(f, targetAmbient)) ambientChanging = true;

    if (spawnedCount >= waveNpcNum) enemyState = EnemyState::WaitNextWave;
}

void NPCManager::WaveWarning() {
    // Enemies left over from the previous wave count as well; with some still in play the warning
    // comes in the new wave's first CNPC frame.
    if (!showWarnEffect || currentSceneNpcSum <= 0) return;
    showWarnEffect = false;
    UIKit::AddChild(UIManager::SpecialEffect.get(), warnSpecialEffect, 0.0f);
}

bool NPCManager::isAllowNextWave() {
    const float now = Time::time();
    const SubLevelInfo* stage = GameLevel::current_sub_level_info;
    const float interval = stage ? stage->waveInterval : 0.0f;
    // Later gaps run from the last firing, not from the end of spawning. With an interval of 20, a
    // first call at 10 arms 30; firing at 30.1 sets 50.1. If the next wave is fully spawned at 45
    // it waits until after 50.1, and if at 60 it passes at once.
    if (nextWaveTime > 0.0f && now > nextWaveTime) {
        nextWaveTime = now + interval;
        return true;
    }
    if (nextWaveTime == 0.0f) nextWaveTime = now + interval;
    return false;
}

void NPCManager::Win() {
    Invoke("GameOver", 5.0f);
    // Leaving WaitResult is what keeps GameOver from being scheduled again on each frame.
    enemyState = EnemyState::Win;
    destroyNPCBullet = true;
}

bool NPCManager::isSceneNpcAllKilled() const {
    // Tests the slots and not currentSceneNpcSum, so a unit that no longer exists counts as
    // killed.
    for (int i = 0; i < npcUpperLimit && i < kSlots; ++i)
        if (SceneNpc[static_cast<size_t>(i)]) return false;
    return true;
}

bool NPCManager::GetNpcNum() const {
    return isSceneNpcAllKilled();
}

void NPCManager::AmbientLight() {
    const float dt = Time::deltaTime();
    const Color c = RenderSettings::ambientLight();
    // Each step covers a share of the remaining distance, so the colour nears the target without
    // reaching it: after the 3 seconds about 22% of the difference is left (e to the power -1.5).
    const Color blended = Color::Lerp(c, targetAmbient, 0.5f * dt);
    RenderSettings::SetAmbientLight(Color(blended.r, blended.g, blended.b, 1.0f));
    ambientTimer -= dt;
    if (ambientTimer < 0.0f) {
        // Refilled only here. A spawn during a blend changes the target colour but does not extend
        // the running time.
        ambientTimer = 3.0f;
        ambientChanging = false;
    }
}

int NPCManager::GetNearestNPCIdx() const {
    const int limit = npcUpperLimit < kSlots ? npcUpperLimit : kSlots;
    int best = 0;
    for (int i = 1; i < limit; ++i) {
        NPC* candidate = SceneNpc[static_cast<size_t>(i)].get();
        if (!candidate) continue;
        NPC* current = SceneNpc[static_cast<size_t>(best)].get();
        // An empty slot 0 gives way to the first occupied slot. After that a higher slot must be
        // more than 3 units nearer: distances 50, 48 and 46 pick slot 2, since 48 gains only 2,
        // while 50, 48 and 47.5 keep slot 0.
        if (!current || current->npcDis - candidate->npcDis > 3.0f) best = i;
    }
    NPC* chosen = limit > 0 ? SceneNpc[static_cast<size_t>(best)].get() : nullptr;
    if (!chosen || !chosen->inScreen) return -1;
    return best;
}

void NPCManager::GetPlayerTarget() {
    // A touch on an enemy selects it, in the frame in which the touch began; not while a modal
    // screen (a dialog over the battle) owns the touches.
    const int touches = Input::touchCount();
    if (touches > 0 && !UIModal::FrontScreen()) {
        // With two or more touches the one at index 1 is tested, so a finger already held down
        // does not block selecting with another.
        const Touch touch = Input::GetTouch(touches >= 2 ? 1 : 0);
        Camera* cam = Camera::main();
        if (touch.phase == TouchPhase::Began && cam) {
            ray = cam->ScreenPointToRay(Vector3(touch.position.x, touch.position.y, 0.0f));
            if (Physics::Raycast(ray, hit, kTouchRayLength, kTouchLayerMask)) {
                Transform* picked = hit.transform();
                if (picked && picked->gameObject()->CompareTag("Enemy")) {
                    if (!targetMarker && hitArrowsPrefab)
                        targetMarker = Instantiate(hitArrowsPrefab)->transform();
                    if (targetMarker) {
                        ObjectBuffer::SetActiveRecursively(targetMarker->gameObject(), true);
                        // Parent first: the local position set next is relative to it and puts the
                        // marker 9 units above the enemy's origin.
                        targetMarker->SetParent(picked);
                        targetMarker->SetLocalPosition(Vector3(0.0f, 9.0f, 0.0f));
                    }
                    UIManager::selectPlayerTarget = picked;
                }
            }
        }
    }

    // Upkeep: the selection while it is in play, else the nearest enemy on screen.
    if (Transform* selected = UIManager::selectPlayerTarget.get()) {
        // Pooled units are switched off rather than destroyed, so the reference stays valid after
        // a death and only the active flag shows that the enemy is gone.
        if (selected->gameObject()->activeInHierarchy()) {
            PlayerManager::playerTarget = selected;
        } else {
            UIManager::selectPlayerTarget.reset();
            if (targetMarker) {
                // Detached before it is hidden; left under the unit, it would be switched on again
                // with the whole hierarchy when the pool reuses that unit.
                targetMarker->SetParent(nullptr);
                ObjectBuffer::SetActiveRecursively(targetMarker->gameObject(), false);
            }
        }
        // Also taken when the selection was just dropped, so the nearest enemy takes over in the
        // next frame.
        return;
    }
    const int i = GetNearestNPCIdx();
    if (i < 0)
        PlayerManager::playerTarget.reset();
    else
        PlayerManager::playerTarget = SceneNpc[static_cast<size_t>(i)]->transform();
}

void NPCManager::GameOver() {
    if (UIManager* ui = UIManager::UIManagerScript.get())
        ui->ShowGameWin(transform()->localPosition().z - 25.0f);
}

void NPCManager::CreateBoss() {
    if (createPos.empty()) return;
    Transform* point =
        createPos[static_cast<size_t>(Random::Range(0, static_cast<int>(createPos.size())))];
    GameObject* boss = ObjectBuffer::InstantiateObject(5, point->position(), point->rotation());
    BossObj = boss;
    PlayerManager::playerTarget = boss ? boss->transform() : nullptr;
}

void NPCManager::GetStarNum() {
    const float hp = PlayerManager::playerHP;
    // The bounds are strict: exactly 90 health gives 2 stars, 70 gives 1 and 40 gives none.
    const int stars = hp > 90.0f ? 3 : hp > 70.0f ? 2 : hp > 40.0f ? 1 : 0;
    // The star tables hold one entry per level.
    const int entry = GameLevel::current_level_id - 1;
    if (entry < 0 || entry >= static_cast<int>(UIManager::oneLevelStarNum.size())) return;
    const size_t e = static_cast<size_t>(entry);
    UIManager::oneLevelStarNum[e] = stars;
    // The per-mode tables keep the best result and only rise, while oneLevelStarNum above takes
    // the latest one.
    if (UIManager::gameModeVal == 0 && stars > UIManager::levelStarNum[e])
        UIManager::levelStarNum[e] = stars;
    else if (UIManager::gameModeVal == 1 && stars > UIManager::levelStarNum02[e])
        UIManager::levelStarNum02[e] = stars;
}

void NPCManager::OverBossInvi() {
    UIManager::bossInvincible = false;
}
