// One frame of the player's weapons in the battle scene as the game builds it: the tank at the
// top tier (three guns firing electricity shots in bursts, guided missiles from both launchers,
// the turret turning after a moving target, the fire-power and speed effects running) and 200
// projectiles in flight, all taken from the pools. Nothing is hit and nothing expires with an
// effect, so the frame is the weapons' and projectiles' own work: it should allocate nothing.
// Reports the time of a frame, the heap allocations per frame of the steady state and the
// projectiles in flight; a second case has no target (projectiles only).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocCounter.h"
#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/player/PlayerManager.h"
#include "battle/player/Weapons.h"
#include "battle/projectiles/Bullet.h"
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
constexpr int kProjectiles = 200;
constexpr int kPlayerShotPools[] = {13, 14, 15, 16};

// Projectiles in flight: the tank's own and cannon shells from the enemy pool flying across
// the field away from the tank, topped up so 200 are in the air; each hands itself back at the
// field's edge or the end of its life, silently.
struct Sky {
    std::vector<GameObject*> shells;

    static int InFlight() {
        int n = 0;
        const std::vector<Buffer>& pools = ObjectBuffer::instance->buffer;
        for (int key : kPlayerShotPools)
            for (const Ref<GameObject>& go : pools[static_cast<size_t>(key)].objects)
                n += go && go->activeSelf();
        return n;
    }
    void TopUp() {
        shells.erase(std::remove_if(shells.begin(), shells.end(),
                                    [](GameObject* go) { return !go->activeSelf(); }),
                     shells.end());
        const int wanted = kProjectiles - InFlight();
        while (static_cast<int>(shells.size()) < wanted) {
            // From a ring 20 to 80 units out, heading outward: they never cross the tank.
            const float yaw = Random::Range(0.0f, 360.0f);
            const Quaternion out = Quaternion::Euler(0.0f, yaw, 0.0f);
            const Vector3 at = out * Vector3(0.0f, 1.0f, Random::Range(20.0f, 80.0f));
            GameObject* shell = ObjectBuffer::InstantiateObject(26, at, out);
            if (!shell) break;
            shells.push_back(shell);
        }
    }
    int Count() const { return InFlight() + static_cast<int>(shells.size()); }
};

void RunWeapons(benchmark::State& state, bool withTarget) {
    Engine::Instance().Reset();
    Content::RegisterAll();
    Random::InitState(7);
    UserData::SetInstance(UserData());
    NPCManager::ResetClassState();
    PlayerManager::ResetClassState();
    UIManager::ResetClassState();
    // Every upgrade at 15 but attack speed at 12: tier 3, missiles, the fastest fire sound band.
    PlayerAttribute& a = UserData::Instance().attribute;
    a.propsAdsorptionLevel = a.moveSpeedLevel = a.turretSpeedLevel = 15;
    a.armorLevel = a.weaponsLevel = 15;
    a.attackSpeedLevel = 12;
    a.turretSpeedValue = 8.0f;
    a.attackSpeedValue = 0.156f;
    a.weaponsValue = 70.0f;

    SubLevelInfo stage;  // a stage without enemies
    stage.waveNum = 1;
    GameLevel::current_sub_level_info = &stage;
    GameLevel::current_level_id = 1;
    UIManager::gameState = UIManager::GameState::run;
    SceneManager::LoadScene(1);
    if (NPCManager* director = GameObject::FindObjectOfType<NPCManager>())
        Object::DestroyImmediate(director->gameObject());
    for (int i = 0; i < 3; ++i) Engine::Instance().Frame(kFrame);  // the tank is born
    UIManager::firePowerProp = 1.0f;
    UIManager::speedProp = 1.0f;

    // A target circling ahead of the tank, so the turret keeps turning.
    GameObject* target = GameObject::Create("Target");
    if (withTarget) PlayerManager::playerTarget = target->transform();
    float angle = 0.0f;
    auto moveTarget = [&] {
        angle += 1.0f;
        target->transform()->SetPosition(Quaternion::Euler(0.0f, angle, 0.0f) *
                                         Vector3(0.0f, 0.5f, 30.0f));
    };

    Sky sky;
    sky.shells.reserve(kProjectiles);
    // Settle: every pooled instance used once, lists and pools at their working size.
    for (int i = 0; i < 900; ++i) {
        moveTarget();
        sky.TopUp();
        Engine::Instance().Frame(kFrame);
    }

    uint64_t allocations = 0;
    long long inFlight = 0;
    for (auto _ : state) {
        const uint64_t before = AllocCounter::count();
        moveTarget();
        sky.TopUp();
        Engine::Instance().Frame(kFrame);
        allocations += AllocCounter::count() - before;
        inFlight += sky.Count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["projectiles"] = static_cast<double>(inFlight) / frames;
    state.counters["player_shots"] = Sky::InFlight();

    PlayerManager::ResetClassState();
    NPCManager::ResetClassState();
    UIManager::ResetClassState();
    GameLevel::current_sub_level_info = nullptr;
    Engine::Instance().Reset();
}

void BM_WeaponsFrame(benchmark::State& state) {
    RunWeapons(state, true);
}
BENCHMARK(BM_WeaponsFrame)->Unit(benchmark::kMicrosecond);

void BM_ProjectilesOnlyFrame(benchmark::State& state) {
    RunWeapons(state, false);
}
BENCHMARK(BM_ProjectilesOnlyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
