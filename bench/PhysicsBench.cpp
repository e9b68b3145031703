// One physics step of a battle at its fullest: 30 enemy units with 5 sensors each, 200
// projectiles, 20 pick-ups, the player tank and the battlefield edges, all moving as in play.
// BM_PhysicsStepBattle uses a collision matrix as a battle scene would set it (sensors meet only
// enemy bodies, shots and pick-ups do not meet their own kind); the AllLayersMeet variant lets
// every layer meet every other, the worst case.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "AllocCounter.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/SteppedBehaviour.h"

namespace {
// Bullet allocates through its own hooks, not operator new; count those too.
void* countedBulletAlloc(size_t size) {
    AllocCounter::Record();
    return std::malloc(size);
}
void countedBulletFree(void* p) {
    std::free(p);
}

// Counts contacts the way the game's handlers would look at them.
class ContactCounter : public SteppedBehaviour {
  public:
    static inline long long seen = 0;
    void OnTriggerEnter(Collider* other) override { seen += other->name().size() > 0; }
    void OnTriggerExit(Collider* other) override { seen += other->name().size() > 0; }
};

// A small repeatable random source for the scene's motion.
struct Lcg {
    uint64_t s = 12345;
    float next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((s >> 33) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

enum Layer { kEdges = 0, kTank = 9, kBullets = 10, kPickups = 11, kEnemies = 15, kSensors = 16 };

struct Battle {
    Transform* tank = nullptr;
    Rigidbody* tankBody = nullptr;
    std::vector<Transform*> units;
    std::vector<Transform*> bullets;
    std::vector<Vector3> bulletVelocity;
    std::vector<Transform*> pickups;
    Lcg rng;
    float clock = 0;
    int recycle = 0;

    explicit Battle(bool gameMatrix) {
        Physics::SetGravity({});
        if (gameMatrix) {
            // What meets what in a battle: shots meet units, the tank and the edges; pick-ups
            // meet the tank; sensors meet other units' bodies.
            Physics::IgnoreLayerCollision(kBullets, kBullets);
            Physics::IgnoreLayerCollision(kPickups, kPickups);
            Physics::IgnoreLayerCollision(kPickups, kBullets);
            Physics::IgnoreLayerCollision(kPickups, kEnemies);
            for (int layer : {kEdges, kTank, kBullets, kPickups, kSensors})
                Physics::IgnoreLayerCollision(kSensors, layer);
        }
        // Edges of the battlefield.
        auto edge = [](Vector3 at, Vector3 size) {
            GameObject* go = GameObject::Create("edge");
            go->transform()->SetPosition(at);
            go->AddComponent<BoxCollider>()->SetSize(size);
        };
        edge({0, 0, 92}, {270, 10, 4});
        edge({0, 0, -102}, {270, 10, 4});
        edge({132, 0, -5}, {4, 10, 200});
        edge({-132, 0, -5}, {4, 10, 200});

        GameObject* t = GameObject::Create("PlayerTank");
        t->SetTag("PC");
        t->SetLayer(kTank);
        t->transform()->SetPosition({0, 0.5f, 0});
        tankBody = t->AddComponent<Rigidbody>();
        tankBody->SetUseGravity(false);
        t->AddComponent<CapsuleCollider>()->SetRadius(2.0f);
        t->AddComponent<ContactCounter>();
        tank = t->transform();

        const char* sensorNames[] = {"front", "left", "right", "leftfront", "rightfront"};
        const Vector3 sensorAt[] = {
            {0, 0, 3}, {-2.5f, 0, 0}, {2.5f, 0, 0}, {-2, 0, 2.5f}, {2, 0, 2.5f}};
        for (int i = 0; i < 30; ++i) {
            GameObject* u = GameObject::Create("NPC");
            u->SetTag("Enemy");
            u->SetLayer(kEnemies);
            u->transform()->SetPosition({rng.range(-70, 70), 0.5f, rng.range(-55, 35)});
            u->AddComponent<Rigidbody>()->SetIsKinematic(true);
            u->AddComponent<BoxCollider>()->SetSize({3, 2, 4});
            u->AddComponent<ContactCounter>();
            for (int k = 0; k < 5; ++k) {
                GameObject* s = GameObject::Create(sensorNames[k], u->transform());
                s->SetLayer(kSensors);
                s->transform()->SetLocalPosition(sensorAt[k]);
                auto* box = s->AddComponent<BoxCollider>();
                box->SetSize({1.5f, 1, 1.5f});
                box->SetIsTrigger(true);
            }
            units.push_back(u->transform());
        }
        for (int i = 0; i < 200; ++i) {
            GameObject* b = GameObject::Create("Bullet");
            b->SetLayer(kBullets);
            b->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* ball = b->AddComponent<SphereCollider>();
            ball->SetRadius(0.3f);
            ball->SetIsTrigger(true);
            b->AddComponent<ContactCounter>();
            bullets.push_back(b->transform());
            bulletVelocity.emplace_back();
            Fire(i);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* p = GameObject::Create("Props");
            p->SetLayer(kPickups);
            p->transform()->SetPosition({rng.range(-40, 40), 0.5f, rng.range(-30, 30)});
            p->AddComponent<Rigidbody>()->SetIsKinematic(true);
            auto* ball = p->AddComponent<SphereCollider>();
            ball->SetRadius(1.0f);
            ball->SetIsTrigger(true);
            pickups.push_back(p->transform());
        }
    }

    // Sends bullet i off from the tank or from a unit, as the guns do.
    void Fire(int i) {
        const bool fromTank = (i % 3) == 0;
        const Vector3 from =
            fromTank ? tank->position() : units[static_cast<size_t>(i) % units.size()]->position();
        const Vector3 to =
            fromTank ? units[static_cast<size_t>(i) % units.size()]->position() : tank->position();
        Vector3 d = (to - from).normalized();
        d = (d + Vector3(rng.range(-0.2f, 0.2f), 0, rng.range(-0.2f, 0.2f))).normalized();
        bullets[static_cast<size_t>(i)]->SetPosition(from + d * rng.range(0, 30));
        bulletVelocity[static_cast<size_t>(i)] = d * 30.0f;
    }

    // The game's side of one physics step: units steer toward the tank, bullets fly and are
    // recycled, one bullet a step is handed back to its pool and taken again, the tank drives.
    void Move(float dt) {
        clock += dt;
        const Vector3 tp = tank->position();
        // Units close in on the tank and stand at their stop distance (30), spread around it,
        // sidestepping as their sensors tell them; here: each on its own circle about the tank.
        for (size_t i = 0; i < units.size(); ++i) {
            Transform* u = units[i];
            const float radius = 30.0f + 4.0f * static_cast<float>(i % 8);
            const float angle = static_cast<float>(i) * 0.7f + clock * 6.0f / radius;
            const Vector3 goal = tp + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
            const Vector3 to = goal - u->position();
            if (to.magnitude() > 0.1f) {
                const Quaternion want = Quaternion::LookRotation(Vector3(to.x, 0, to.z));
                u->SetRotation(Quaternion::Slerp(u->rotation(), want, 2 * dt));
                u->Translate(Vector3(0, 0, std::min(6 * dt, to.magnitude())));
            }
        }
        for (size_t i = 0; i < bullets.size(); ++i) {
            Transform* b = bullets[i];
            const Vector3 p = b->position() + bulletVelocity[i] * dt;
            if (p.x < -130 || p.x > 130 || p.z < -100 || p.z > 90 || (p - tp).magnitude() > 60)
                Fire(static_cast<int>(i));
            else
                b->SetPosition(p);
        }
        GameObject* pooled = bullets[static_cast<size_t>(recycle++ % 200)]->gameObject();
        pooled->SetActive(false);
        Fire(recycle % 200);
        pooled->SetActive(true);
        tankBody->SetVelocity(Vector3(std::cos(clock * 0.3f), 0, std::sin(clock * 0.3f)) * 10.0f);
    }
};

void RunBattle(benchmark::State& state, bool gameMatrix) {
    static const bool hooked = [] {
        btAlignedAllocSetCustom(countedBulletAlloc, countedBulletFree);
        return true;
    }();
    (void)hooked;
    Engine::Instance().Reset();
    PhysicsWorld& world = PhysicsWorld::Instance();
    {
        Battle battle(gameMatrix);
        const float dt = 0.02f;
        for (int i = 0; i < 1500; ++i) {  // warm up: every cache and pool reaches its size
            battle.Move(dt);
            world.FixedStep(dt);
        }
        uint64_t steps = 0;
        uint64_t allocations = 0;
        double contacts = 0;
        double pairs = 0;
        for (auto _ : state) {
            battle.Move(dt);
            const uint64_t before = AllocCounter::count();
            const auto t0 = std::chrono::steady_clock::now();
            world.FixedStep(dt);
            const auto t1 = std::chrono::steady_clock::now();
            allocations += AllocCounter::count() - before;
            contacts += world.contactCount();
            pairs += world.pairCount();
            ++steps;
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        }
        state.counters["colliders"] = world.colliderCount();
        state.counters["contacts"] = steps ? contacts / static_cast<double>(steps) : 0;
        state.counters["pairs"] = steps ? pairs / static_cast<double>(steps) : 0;
        state.counters["allocs_per_step"] =
            steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
    }
    Engine::Instance().Reset();
}

void BM_PhysicsStepBattle(benchmark::State& state) {
    RunBattle(state, true);
}
void BM_PhysicsStepBattleAllLayersMeet(benchmark::State& state) {
    RunBattle(state, false);
}
}  // namespace

BENCHMARK(BM_PhysicsStepBattle)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBattleAllLayersMeet)->UseManualTime()->Unit(benchmark::kMicrosecond);
