// One frame of a battle at its fullest, logic and physics, in its steady state: the battle
// scene as the game builds it, the tank in play, enemy units of the ordinary kinds walking in,
// crowding the tank (their sensors meeting each other's bodies), firing their turret patterns
// and laying bombs, projectiles in flight and 20 pick-ups lying on the field. The wave director
// stands in WaitResult, so it runs its slot scans and the target selection every frame.
//
// The battle is played for a long warm-up first (TANK_BENCH_WARMUP frames, 30,000 unless the
// environment says otherwise: over eight minutes of play), so that what grows over a long
// battle shows; the repetitions of one case go on playing the same battle. Counters: units,
// shots in flight, pick-ups, enemy bombs lying on the field (they have no lifetime, so their
// number grows over a long battle), broadphase pairs, pool overflow instances made during the
// measured frames, live objects, colliders taking part, trigger contacts, and heap allocations
// per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "AllocCounter.h"
#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/effects/Props.h"
#include "battle/enemies/NPC.h"
#include "battle/player/PlayerManager.h"
#include "content/Content.h"
#include "data/SubLevelInfo.h"
#include "data/UserData.h"
#include "flow/GameLevel.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPickups = 20;
// The enemy shots the field is topped up with: main-gun shells, then the heavy rockets.
constexpr int kFiller[] = {26, 25};
constexpr int kShots[] = {13, 14, 15, 16, 24, 25, 26};

int WarmUpFrames() {
    const char* text = std::getenv("TANK_BENCH_WARMUP");
    const int frames = text ? std::atoi(text) : 30000;
    return frames > 0 ? frames : 0;
}

const Buffer& Pool(int key) {
    return ObjectBuffer::instance->buffer[static_cast<size_t>(key)];
}

// Keeps the field filled: the enemy units (which do not die), the projectiles in flight and 20
// coins lying about.
struct Field {
    int units = 0;
    int projectiles = 0;
    std::vector<GameObject*> coins;

    // Instances of pool `key` in use, and whether one is free for the filler (which leaves a
    // quarter of the pool to the units' own fire).
    static int InUse(int key, bool* freeOne = nullptr) {
        const Buffer& pool = Pool(key);
        int n = 0;
        for (const auto& o : pool.objects) n += o && o->activeInHierarchy() ? 1 : 0;
        if (freeOne) *freeOne = n < static_cast<int>(pool.objects.size()) * 3 / 4;
        return n;
    }
    // Every projectile in flight: the player's shots (keys 13 to 16) and the enemies' (24 to 26).
    static int Projectiles() {
        int n = 0;
        for (int key : kShots) n += InUse(key);
        return n;
    }
    static int Overflows() {
        int n = 0;
        for (const Buffer& pool : ObjectBuffer::instance->buffer) n += pool.overflowCount;
        return n;
    }
    // The enemy bombs lying on the field, pooled ones and overflow instances alike.
    static int Bombs() {
        int n = 0;
        for (const GameObject* go : World::Instance().Objects()) {
            if (!go->activeInHierarchy()) continue;
            const Props* bomb = go->GetComponent<Props>();
            n += bomb && bomb->type == "NPC_Bomb" ? 1 : 0;
        }
        return n;
    }
    int Pickups() const {
        int n = 0;
        for (GameObject* go : coins) n += go && go->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // Tops the projectiles up with enemy shots flying across the field from random points, from
    // free pool instances only (the units' own fire counts too, and keeps its room), and the coins
    // up to 20, out of the tank's attraction range so that they lie where they are. Shells and
    // rockets leave no effect when they expire.
    void TopUp() {
        int missing = projectiles - Projectiles();
        for (int key : kFiller) {
            for (; missing > 0; --missing) {
                bool free = false;
                InUse(key, &free);
                if (!free) break;
                const Vector3 at(Random::Range(-90.0f, 90.0f), 1.0f, Random::Range(-60.0f, 50.0f));
                const Quaternion heading =
                    Quaternion::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f);
                ObjectBuffer::InstantiateObject(key, at, heading);
            }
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

// The battle being played, kept between the calls of one case so that its warm-up is paid once.
Field* current = nullptr;

void Build(Field& field) {
    Engine::Instance().Reset();
    Content::RegisterAll();
    Random::InitState(11);
    UserData::SetInstance(UserData());
    NPCManager::ResetClassState();
    PlayerManager::ResetClassState();
    UIManager::ResetClassState();

    static SubLevelInfo stage;
    stage.waveNum = 1;
    GameLevel::current_sub_level_info = &stage;
    GameLevel::current_level_id = 1;
    UIManager::gameState = UIManager::GameState::run;
    SceneManager::LoadScene(1);
    for (int i = 0; i < 3; ++i) Engine::Instance().Frame(kFrame);  // the tank is born
    NPCManager::enemyState = NPCManager::EnemyState::WaitResult;
    PlayerManager::tankInvincible = true;  // it takes every hit for as long as the bench runs

    // The units of the four ordinary kinds that stay (kind 5 would blow up and leave) on a ring
    // round the tank, inside the turret range, no more of a kind than its pool holds; the
    // first 30 in the director's slot table.
    int ofKind[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < field.units; ++i) {
        int kind = 1 + i % 4;
        while (ofKind[kind] >= Pool(NPCManager::NpcIdToObjectBufferId(kind)).bufferSize)
            kind = kind % 4 + 1;
        ++ofKind[kind];
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(field.units);
        const Quaternion around = Quaternion::Euler(0.0f, angle, 0.0f);
        const Vector3 at = around * Vector3(0.0f, 0.0f, 35.0f + 10.0f * static_cast<float>(i % 3));
        GameObject* go = ObjectBuffer::InstantiateObject(NPCManager::NpcIdToObjectBufferId(kind),
                                                         at, around * Quaternion::Euler(0, 180, 0));
        NPC* npc = go->GetComponent<NPC>();
        const int slot = NPCManager::AddSceneNpc(npc);
        npc->InitData(slot, kind, 1.0e9f, 1.0f, 0);
        ++NPCManager::currentSceneNpcSum;
    }
    // The long battle before the measurement.
    for (int i = WarmUpFrames(); i > 0; --i) {
        field.TopUp();
        Engine::Instance().Frame(kFrame);
    }
}

// One measured frame (kept out of line, so a debugger can stop at the measured frames only).
[[gnu::noinline]] void MeasuredFrame(Field& field) {
    field.TopUp();
    Engine::Instance().Frame(kFrame);
}

void BM_BattleFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    const int projectiles = static_cast<int>(state.range(1));
    // Another case or another benchmark since: the battle is built and played anew.
    if (!current || !ObjectBuffer::instance || current->units != units ||
        current->projectiles != projectiles) {
        delete current;
        current = new Field();
        current->units = units;
        current->projectiles = projectiles;
        Build(*current);
    }
    Field& field = *current;
    const int overflowsBefore = Field::Overflows();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::count();
        MeasuredFrame(field);
        allocations += AllocCounter::count() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["units"] = NPCManager::currentSceneNpcSum;
    state.counters["shots"] = Field::Projectiles();
    state.counters["pickups"] = field.Pickups();
    state.counters["bombs"] = Field::Bombs();
    state.counters["pairs"] = PhysicsWorld::Instance().pairCount();
    state.counters["colliders"] = PhysicsWorld::Instance().colliderCount();
    state.counters["contacts"] = PhysicsWorld::Instance().contactCount();
    state.counters["overflows"] = Field::Overflows() - overflowsBefore;
    state.counters["objects"] = World::Instance().objectCount();
}
// 30 units (the most the wave director keeps in play), 200 projectiles; then twice the crowd.
BENCHMARK(BM_BattleFrame)->Args({30, 200})->Args({60, 400})->Unit(benchmark::kMicrosecond);

}  // namespace
