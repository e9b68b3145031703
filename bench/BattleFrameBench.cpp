// One frame of a battle at its fullest, logic and physics: the battle scene as the game builds
// it, the tank in play, 30 enemy units of the ordinary kinds walking in, crowding the tank
// (their sensors meeting each other's bodies) and firing their turret patterns, 200 projectiles
// in flight and 20 pick-ups lying on the field. The wave director stands in WaitResult, so it
// runs its slot scans and the target selection every frame. Reports the time of a frame and
// the heap allocations per frame of the steady state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocCounter.h"
#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "content/Content.h"
#include "data/SubLevelInfo.h"
#include "data/UserData.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kUnits = 30;
constexpr int kProjectiles = 200;
constexpr int kPickups = 20;
constexpr int kShell = 26;  // the enemy main-gun shell's pool

// Keeps the field filled: the enemy units (which do not die), 200 projectiles in flight and 20
// coins lying about.
struct Field {
    std::vector<GameObject*> coins;

    // Instances of pool `key` in use, and whether one is free.
    static int InUse(int key, bool* freeOne = nullptr) {
        const Buffer& pool = ObjectBuffer::instance->buffer[static_cast<size_t>(key)];
        int n = 0;
        for (const auto& o : pool.objects) n += o && o->activeInHierarchy() ? 1 : 0;
        if (freeOne) *freeOne = n < static_cast<int>(pool.objects.size());
        return n;
    }
    // Every projectile in flight: the player's shots (keys 13 to 16) and the enemies' (24 to 26).
    static int Projectiles() {
        int n = 0;
        for (int key : {13, 14, 15, 16, 24, 25, 26}) n += InUse(key);
        return n;
    }
    static int Active(const std::vector<GameObject*>& list) {
        int n = 0;
        for (GameObject* go : list) n += go && go->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // Tops the projectiles up to 200 with enemy shells flying across the field from random
    // points, from free pool instances only (the units' own fire counts too), and the coins up
    // to 20, out of the tank's attraction range so that they lie where they are. Shells leave
    // no effect when they expire; a rocket's expiry puff is made from its template each time.
    void TopUp() {
        for (int missing = kProjectiles - Projectiles(); missing > 0; --missing) {
            bool free = false;
            InUse(kShell, &free);
            if (!free) break;
            const Vector3 at(Random::Range(-90.0f, 90.0f), 1.0f, Random::Range(-60.0f, 50.0f));
            const Quaternion heading = Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f);
            ObjectBuffer::InstantiateObject(kShell, at, heading);
        }
        coins.erase(std::remove_if(coins.begin(), coins.end(),
                                   [](GameObject* go) { return !go->activeInHierarchy(); }),
                    coins.end());
        while (static_cast<int>(coins.size()) < kPickups) {
            const float side = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
            const Vector3 at(side * Random::Range(30.0f, 90.0f), 0.5f,
                             Random::Range(-60.0f, 50.0f));
            GameObject* coin = ObjectBuffer::InstantiateObject(8, at, Quaternion::identity());
            if (!coin) break;
            coins.push_back(coin);
        }
    }
};

// One measured frame (kept out of line, so a debugger can stop at the measured frames only).
[[gnu::noinline]] void MeasuredFrame(Field& field) {
    field.TopUp();
    Engine::Instance().Frame(kFrame);
}

void BM_BattleFrame(benchmark::State& state) {
    Engine::Instance().Reset();
    Content::RegisterAll();
    Random::InitState(11);
    UserData::SetInstance(UserData());
    NPCManager::ResetClassState();
    PlayerManager::ResetClassState();
    UIManager::ResetClassState();

    SubLevelInfo stage;
    stage.waveNum = 1;
    GameLevel::current_sub_level_info = &stage;
    GameLevel::current_level_id = 1;
    UIManager::gameState = UIManager::GameState::run;
    SceneManager::LoadScene(1);
    for (int i = 0; i < 3; ++i) Engine::Instance().Frame(kFrame);  // the tank is born
    NPCManager::enemyState = NPCManager::EnemyState::WaitResult;
    PlayerManager::tankInvincible = true;  // it takes every hit for as long as the bench runs

    // 30 units of the five ordinary kinds on a ring round the tank, inside the turret range.
    for (int i = 0; i < kUnits; ++i) {
        const int kind = 1 + i % 4;  // kind 5 would blow up and leave
        const float angle = 360.0f * static_cast<float>(i) / kUnits;
        const Quaternion around = Quaternion::Euler(0.0f, angle, 0.0f);
        const Vector3 at = around * Vector3(0.0f, 0.0f, 35.0f + 10.0f * static_cast<float>(i % 3));
        GameObject* go = ObjectBuffer::InstantiateObject(NPCManager::NpcIdToObjectBufferId(kind),
                                                         at, around * Quaternion::Euler(0, 180, 0));
        NPC* npc = go->GetComponent<NPC>();
        const int slot = NPCManager::AddSceneNpc(npc);
        npc->InitData(slot, kind, 1.0e9f, 1.0f, 0);
        ++NPCManager::currentSceneNpcSum;
    }
    Field field;
    // Settle: the units close in and stop, the turrets switch on, lists and pools reach their
    // working size.
    for (int i = 0; i < 1800; ++i) {
        field.TopUp();
        Engine::Instance().Frame(kFrame);
    }

    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::count();
        MeasuredFrame(field);
        allocations += AllocCounter::count() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["units"] = NPCManager::currentSceneNpcSum;
    state.counters["shots"] = Field::Projectiles();
    state.counters["pickups"] = Field::Active(field.coins);

    NPCManager::ResetClassState();
    PlayerManager::ResetClassState();
    UIManager::ResetClassState();
    GameLevel::current_sub_level_info = nullptr;
    Engine::Instance().Reset();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
