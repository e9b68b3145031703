// One physics step of a battle at its fullest, in the engine and in bare Bullet side by side.
//
// The scene is the battle's: the solid edges and obstacles, the player tank (a dynamic box that
// drives about), 30 enemy units crowding round the tank (kinematic trigger boxes with their
// five sphere sensors), 200 projectiles (kinematic trigger balls, one handed back to its pool
// and taken again every step), 20 pick-ups, and the pools' inactive instances (40 units, 400
// projectiles, 100 pick-ups) whose colliders take no part. The layers meet as the battle scene
// sets them (BM_...AllLayersMeet: every layer meets every other, the worst case).
//
// BM_PhysicsStepBattle times PhysicsWorld::FixedStep: placing every collider where its object
// now is, moving the tank, the pairs, the narrow phase, pushing the tank out of walls and the
// trigger contacts that began and ended, told to the objects' components.
// BM_BareBulletStepBattle does the same work on a plain btCollisionWorld with Bullet's sweep and
// prune broadphase (the faster of Bullet's own two on this scene; the engine files its boxes in a
// grid of its own) and the same shapes, poses, filter and queries (a convex sweep of
// the tank, contacts tracked by pair), as a program written straight against Bullet would: the
// yardstick for the engine.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "battle/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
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
void HookBulletAllocations() {
    static const bool hooked = [] {
        btAlignedAllocSetCustom(countedBulletAlloc, countedBulletFree);
        return true;
    }();
    (void)hooked;
}

constexpr float kStep = 0.02f;
constexpr int kUnits = 30;
constexpr int kBullets = 200;
constexpr int kPickups = 20;
constexpr int kIdleUnits = 40;
constexpr int kIdleBullets = 400;
constexpr int kIdlePickups = 100;
constexpr int kSensors = 5;

// What meets what in a battle (the battle scene's matrix).
struct LayerPair {
    int a, b;
};
constexpr LayerPair kMeet[] = {
    {Layers::Wall, Layers::Player},        {Layers::Player, Layers::Enemy},
    {Layers::Player, Layers::EnemyBullet}, {Layers::PlayerBullet, Layers::Enemy},
    {Layers::Pickup, Layers::Enemy},       {Layers::Sensor, Layers::Enemy}};
constexpr int kGameLayers[] = {Layers::Wall,        Layers::Player, Layers::PlayerBullet,
                               Layers::EnemyBullet, Layers::Pickup, Layers::Sensor,
                               Layers::Enemy};
bool Meet(int a, int b, bool gameMatrix) {
    if (!gameMatrix) return true;
    for (const LayerPair& p : kMeet)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return true;
    return false;
}

const char* const kSensorNames[kSensors] = {"front", "left", "right", "leftfront", "rightfront"};
const Vector3 kSensorAt[kSensors] = {
    {0, 1, 3.6f}, {-3.6f, 1, 0}, {3.6f, 1, 0}, {-2.7f, 1, 2.7f}, {2.7f, 1, 2.7f}};
constexpr float kSensorRadius = 1.4f;
const Vector3 kUnitBox(4.6f, 2.6f, 5.0f);
const Vector3 kUnitCentre(0, 1.3f, 0);
const Vector3 kTankBox(4.0f, 7.0f, 5.6f);
const Vector3 kTankCentre(0, 3.0f, 0);
struct Block {
    Vector3 centre, size;
};
const Block kBlocks[] = {{{-100, 1, -7}, {2, 2, 126}}, {{100, 1, -7}, {2, 2, 126}},
                         {{0, 1, 55}, {202, 2, 2}},    {{0, 1, -69}, {202, 2, 2}},
                         {{-45, 1.5f, 25}, {8, 3, 8}}, {{50, 1.5f, -30}, {10, 3, 6}},
                         {{32, 2, 36}, {6, 4, 6}},     {{-60, 1.5f, -42}, {6, 3, 12}}};

// A small repeatable random source for the scene's motion.
struct Lcg {
    uint64_t s = 12345;
    float next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((s >> 33) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// The motion of the battle, the same for both worlds: the units close in on the tank and
// stand round it on circles at their stop distances, the projectiles fly and are sent off
// again, one a step goes back to its pool and comes out elsewhere, the tank drives a circle.
struct Motion {
    Vector3 tank{0, 0.5f, 0};
    Vector3 tankVelocity;
    std::vector<Vector3> unitAt;
    std::vector<Quaternion> unitTurn;
    std::vector<Vector3> bulletAt;
    std::vector<Vector3> bulletVelocity;
    std::vector<int> bulletLayer;
    std::vector<Vector3> pickupAt;
    Lcg rng;
    float clock = 0;
    int recycle = 0;
    int recycled = -1;  // the projectile handed back and taken again this step

    Motion() {
        for (int i = 0; i < kUnits; ++i) {
            unitAt.emplace_back(rng.range(-70, 70), 0, rng.range(-55, 35));
            unitTurn.push_back(Quaternion::identity());
        }
        for (int i = 0; i < kBullets; ++i) {
            bulletAt.emplace_back();
            bulletVelocity.emplace_back();
            bulletLayer.push_back(i % 3 == 0 ? Layers::PlayerBullet : Layers::EnemyBullet);
            Fire(i);
        }
        for (int i = 0; i < kPickups; ++i)
            pickupAt.emplace_back(rng.range(-40, 40), 0.5f, rng.range(-30, 30));
    }
    // Sends projectile i off from the tank or from a unit, as the guns do.
    void Fire(int i) {
        const auto n = static_cast<size_t>(i);
        const bool fromTank = bulletLayer[n] == Layers::PlayerBullet;
        const Vector3 unit = unitAt[n % unitAt.size()] + Vector3(0, 1, 0);
        const Vector3 from = fromTank ? tank + Vector3(0, 1, 0) : unit;
        const Vector3 to = fromTank ? unit : tank + Vector3(0, 1, 0);
        Vector3 d = (to - from).normalized();
        d = (d + Vector3(rng.range(-0.2f, 0.2f), 0, rng.range(-0.2f, 0.2f))).normalized();
        bulletAt[n] = from + d * rng.range(0, 30);
        bulletVelocity[n] = d * 30.0f;
    }
    void Advance(float dt) {
        clock += dt;
        for (size_t i = 0; i < unitAt.size(); ++i) {
            const float radius = 14.0f + 3.0f * static_cast<float>(i % 6);
            const float angle = static_cast<float>(i) * 1.1f + clock * 6.0f / radius;
            const Vector3 goal = tank + Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
            const Vector3 to = goal - unitAt[i];
            if (to.magnitude() > 0.1f) {
                const Quaternion want = Quaternion::LookRotation(Vector3(to.x, 0, to.z));
                unitTurn[i] = Quaternion::Slerp(unitTurn[i], want, 2 * dt);
                unitAt[i] += unitTurn[i] * Vector3(0, 0, std::min(6 * dt, to.magnitude()));
            }
        }
        for (size_t i = 0; i < bulletAt.size(); ++i) {
            const Vector3 p = bulletAt[i] + bulletVelocity[i] * dt;
            if (p.x < -130 || p.x > 130 || p.z < -100 || p.z > 90 || (p - tank).magnitude() > 60)
                Fire(static_cast<int>(i));
            else
                bulletAt[i] = p;
        }
        recycled = recycle++ % kBullets;
        Fire(recycled);
        // The tank's path is laid down here (it meets nothing solid on it), so that both worlds
        // see the very same motion.
        tank += tankVelocity * dt;
        tankVelocity = Vector3(std::cos(clock * 0.3f), 0, std::sin(clock * 0.3f)) * 10.0f;
    }
};

struct Figures {
    uint64_t steps = 0;
    uint64_t allocations = 0;
    double contacts = 0;
    double pairs = 0;
    double seconds = 0;
    int colliders = 0;
    void Report(benchmark::State& state) const {
        const double n = steps ? static_cast<double>(steps) : 1.0;
        state.counters["colliders"] = colliders;
        state.counters["contacts"] = contacts / n;
        state.counters["pairs"] = pairs / n;
        state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
    }
};

// Times `step` only; `move` (the game's side) runs before each step, `count` after it.
template <typename Move, typename Step, typename Count>
void Measure(benchmark::State& state, Figures& figures, Move&& move, Step&& step, Count&& count) {
    for (auto _ : state) {
        move();
        const uint64_t before = AllocCounter::count();
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const auto t1 = std::chrono::steady_clock::now();
        figures.allocations += AllocCounter::count() - before;
        ++figures.steps;
        count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

constexpr int kWarmUpSteps = 1500;

// ---- the engine ---------------------------------------------------------------------------

// Counts contacts the way the game's handlers would look at them.
class ContactCounter : public SteppedBehaviour {
  public:
    static inline long long seen = 0;
    void OnTriggerEnter(Collider* other) override { seen += other->name().size() > 0; }
    void OnTriggerExit(Collider* other) override { seen += other->name().size() > 0; }
};

struct EngineBattle {
    Motion motion;
    Transform* tank = nullptr;
    Rigidbody* tankBody = nullptr;
    std::vector<Transform*> units;
    std::vector<Transform*> bullets;

    static GameObject* Unit(Vector3 at) {
        GameObject* u = GameObject::Create("NPC");
        u->SetTag("Enemy");
        u->SetLayer(Layers::Enemy);
        u->transform()->SetPosition(at);
        u->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* box = u->AddComponent<BoxCollider>();
        box->SetSize(kUnitBox);
        box->SetCenter(kUnitCentre);
        box->SetIsTrigger(true);
        u->AddComponent<ContactCounter>();
        for (int k = 0; k < kSensors; ++k) {
            GameObject* s = GameObject::Create(kSensorNames[k], u->transform());
            s->SetLayer(Layers::Sensor);
            s->transform()->SetLocalPosition(kSensorAt[k]);
            auto* ball = s->AddComponent<SphereCollider>();
            ball->SetRadius(kSensorRadius);
            ball->SetIsTrigger(true);
        }
        return u;
    }
    static GameObject* Ball(const char* name, int layer, float radius, Vector3 at) {
        GameObject* b = GameObject::Create(name);
        b->SetLayer(layer);
        b->transform()->SetPosition(at);
        b->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* ball = b->AddComponent<SphereCollider>();
        ball->SetRadius(radius);
        ball->SetIsTrigger(true);
        b->AddComponent<ContactCounter>();
        return b;
    }

    explicit EngineBattle(bool gameMatrix) {
        Physics::SetGravity({});
        for (int a : kGameLayers)
            for (int b : kGameLayers) Physics::IgnoreLayerCollision(a, b, !Meet(a, b, gameMatrix));
        for (const Block& block : kBlocks) {
            GameObject* go = GameObject::Create("edge");
            go->SetLayer(Layers::Wall);
            go->transform()->SetPosition(block.centre);
            go->AddComponent<BoxCollider>()->SetSize(block.size);
        }
        GameObject* t = GameObject::Create("PlayerTank");
        t->SetTag("PC");
        t->SetLayer(Layers::Player);
        t->transform()->SetPosition(motion.tank);
        tankBody = t->AddComponent<Rigidbody>();
        tankBody->SetUseGravity(false);
        auto* hull = t->AddComponent<BoxCollider>();
        hull->SetSize(kTankBox);
        hull->SetCenter(kTankCentre);
        t->AddComponent<ContactCounter>();
        tank = t->transform();

        for (int i = 0; i < kUnits; ++i)
            units.push_back(Unit(motion.unitAt[static_cast<size_t>(i)])->transform());
        for (int i = 0; i < kBullets; ++i)
            bullets.push_back(Ball("Bullet", motion.bulletLayer[static_cast<size_t>(i)], 0.45f,
                                   motion.bulletAt[static_cast<size_t>(i)])
                                  ->transform());
        for (const Vector3& at : motion.pickupAt) Ball("Props", Layers::Pickup, 1.0f, at);
        // The pools' instances that are not in play.
        for (int i = 0; i < kIdleUnits; ++i) Unit({0, -50, 0})->SetActive(false);
        for (int i = 0; i < kIdleBullets; ++i)
            Ball("Bullet", Layers::EnemyBullet, 0.45f, {0, -50, 0})->SetActive(false);
        for (int i = 0; i < kIdlePickups; ++i)
            Ball("Props", Layers::Pickup, 1.0f, {0, -50, 0})->SetActive(false);
    }

    // The game's side of a step (not timed): everything is put where the motion says.
    void Move() {
        motion.Advance(kStep);
        for (size_t i = 0; i < units.size(); ++i) {
            units[i]->SetPosition(motion.unitAt[i]);
            units[i]->SetRotation(motion.unitTurn[i]);
        }
        for (size_t i = 0; i < bullets.size(); ++i) {
            if (static_cast<int>(i) == motion.recycled) continue;
            bullets[i]->SetPosition(motion.bulletAt[i]);
        }
        tankBody->SetVelocity(motion.tankVelocity);
    }
    // Timed with the step: the projectile handed back to its pool and taken again elsewhere.
    void Recycle() {
        GameObject* pooled = bullets[static_cast<size_t>(motion.recycled)]->gameObject();
        pooled->SetActive(false);
        pooled->transform()->SetPosition(motion.bulletAt[static_cast<size_t>(motion.recycled)]);
        pooled->SetActive(true);
    }
};

void RunEngine(benchmark::State& state, bool gameMatrix) {
    HookBulletAllocations();
    Engine::Instance().Reset();
    PhysicsWorld& world = PhysicsWorld::Instance();
    {
        EngineBattle battle(gameMatrix);
        for (int i = 0; i < kWarmUpSteps; ++i) {
            battle.Move();
            battle.Recycle();
            world.FixedStep(kStep);
        }
        Figures figures;
        Measure(
            state, figures, [&] { battle.Move(); },
            [&] {
                battle.Recycle();
                world.FixedStep(kStep);
            },
            [&] {
                figures.contacts += world.contactCount();
                figures.pairs += world.pairCount();
            });
        figures.colliders = world.colliderCount();
        figures.Report(state);
    }
    Engine::Instance().Reset();
}

// ---- bare Bullet --------------------------------------------------------------------------

// One collision object of the bare world, with what its filter and contacts need.
struct Thing {
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    std::string name;
    int layer = 0;
    int body = -1;  // the body it moves with; -1 for a static thing
    bool trigger = false;
    bool dynamic = false;
    int id = 0;
};

class BareFilter : public btOverlapFilterCallback {
  public:
    explicit BareFilter(bool gameMatrix) : gameMatrix_(gameMatrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const Thing*>(
            static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const Thing*>(
            static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (a->body < 0 && b->body < 0) return false;
        if (a->body == b->body) return false;
        if (!Meet(a->layer, b->layer, gameMatrix_)) return false;
        return a->trigger || b->trigger || a->dynamic || b->dynamic;
    }

  private:
    bool gameMatrix_;
};

// The first solid thing the tank runs into.
class BareSweep : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    BareSweep(const Thing* mover, bool gameMatrix)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)),
          mover_(mover),
          gameMatrix_(gameMatrix) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const Thing*>(
            static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        return other != mover_ && !other->trigger && other->body != mover_->body &&
               Meet(mover_->layer, other->layer, gameMatrix_);
    }

  private:
    const Thing* mover_;
    bool gameMatrix_;
};

// Bullet's pair step, skipping the exact test while the two proxies' boxes are apart (a pair
// lives on in the broadphase a while after its boxes part); what such a pair remembered is
// dropped.
void BareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
    if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                              pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax)) {
        if (pair.m_algorithm) {
            static btManifoldArray manifolds;
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

struct BareBattle {
    Motion motion;
    bool gameMatrix;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Bullet's sweep and prune, with room for as many colliders as the engine's world held.
    btAxisSweep3 broadphase{btVector3(-2000, -2000, -2000), btVector3(2000, 2000, 2000), 16008,
                            nullptr, true};
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    BareFilter filter;
    // Balls against boxes by Bullet's direct test rather than the general convex one.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    std::vector<std::unique_ptr<Thing>> things;
    Thing* tank = nullptr;
    std::vector<Thing*> units;  // each followed by its five sensors in `things`
    std::vector<Thing*> bullets;
    std::vector<uint64_t> contacts, touching, next;
    long long seen = 0;
    int nextBody = 0;

    Thing* Add(btCollisionShape* shape, const char* name, int layer, int body, bool trigger,
               const btTransform& pose, bool dynamic = false) {
        auto thing = std::make_unique<Thing>();
        thing->shape.reset(shape);
        thing->name = name;
        thing->layer = layer;
        thing->body = body;
        thing->trigger = trigger;
        thing->dynamic = dynamic;
        thing->id = static_cast<int>(things.size());
        thing->object.setCollisionShape(shape);
        thing->object.setUserPointer(thing.get());
        thing->object.setWorldTransform(pose);
        world.addCollisionObject(&thing->object);
        things.push_back(std::move(thing));
        return things.back().get();
    }
    static btTransform Pose(Vector3 at, Quaternion turn = Quaternion::identity()) {
        return btTransform(Bt(turn), Bt(at));
    }

    explicit BareBattle(bool gameMatrix_) : gameMatrix(gameMatrix_), filter(gameMatrix_) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        boxSphere.m_swapped = true;
        dispatcher.setNearCallback(BareNearCallback);
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                               &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                               &boxSphere);
        for (const Block& block : kBlocks)
            Add(new btBoxShape(Bt(block.size * 0.5f)), "edge", Layers::Wall, -1, false,
                Pose(block.centre));
        tank = Add(new btBoxShape(Bt(kTankBox * 0.5f)), "PlayerTank", Layers::Player, nextBody++,
                   false, Pose(motion.tank + kTankCentre), true);
        for (int i = 0; i < kUnits; ++i) {
            const int body = nextBody++;
            const Vector3 at = motion.unitAt[static_cast<size_t>(i)];
            units.push_back(Add(new btBoxShape(Bt(kUnitBox * 0.5f)), "NPC", Layers::Enemy, body,
                                true, Pose(at + kUnitCentre)));
            for (int k = 0; k < kSensors; ++k)
                Add(new btSphereShape(kSensorRadius), kSensorNames[k], Layers::Sensor, body, true,
                    Pose(at + kSensorAt[k]));
        }
        for (int i = 0; i < kBullets; ++i)
            bullets.push_back(Add(new btSphereShape(0.45f), "Bullet",
                                  motion.bulletLayer[static_cast<size_t>(i)], nextBody++, true,
                                  Pose(motion.bulletAt[static_cast<size_t>(i)])));
        for (const Vector3& at : motion.pickupAt)
            Add(new btSphereShape(1.0f), "Props", Layers::Pickup, nextBody++, true, Pose(at));
        contacts.reserve(1024);
        touching.reserve(1024);
        next.reserve(1024);
    }

    void Place(Thing* thing, const btTransform& pose) {
        thing->object.setWorldTransform(pose);
        world.updateSingleAabb(&thing->object);
    }

    // The game's side of a step (not timed).
    void Move() { motion.Advance(kStep); }

    // One step, timed: poses in, the tank's sweep, the pairs and narrow phase, the push out of
    // walls and the contacts that began and ended.
    void Step() {
        for (size_t i = 0; i < units.size(); ++i) {
            const Vector3 at = motion.unitAt[i];
            const Quaternion turn = motion.unitTurn[i];
            Place(units[i], Pose(at + turn * kUnitCentre, turn));
            const auto first = static_cast<size_t>(units[i]->id) + 1;
            for (size_t k = 0; k < kSensors; ++k)
                Place(things[first + k].get(), Pose(at + turn * kSensorAt[k], turn));
        }
        for (size_t i = 0; i < bullets.size(); ++i) {
            if (static_cast<int>(i) == motion.recycled) continue;
            Place(bullets[i], Pose(motion.bulletAt[i]));
        }
        // The projectile handed back and taken again elsewhere: out of the world and in again.
        Thing* pooled = bullets[static_cast<size_t>(motion.recycled)];
        world.removeCollisionObject(&pooled->object);
        pooled->object.setWorldTransform(
            Pose(motion.bulletAt[static_cast<size_t>(motion.recycled)]));
        world.addCollisionObject(&pooled->object);

        // The tank drives until it meets something solid.
        const btTransform from = tank->object.getWorldTransform();
        btTransform to = from;
        to.setOrigin(from.getOrigin() + Bt(motion.tankVelocity * kStep));
        BareSweep sweep(tank, gameMatrix);
        world.convexSweepTest(static_cast<const btConvexShape*>(tank->shape.get()), from, to,
                              sweep);
        btTransform moved = from;
        moved.setOrigin(from.getOrigin().lerp(
            to.getOrigin(),
            sweep.hasHit() ? std::max(0.0f, sweep.m_closestHitFraction - 0.01f) : 1.0f));
        Place(tank, moved);

        // Only what moved had its box brought up to date (above).
        world.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                             world.getDispatchInfo(), &dispatcher);

        touching.clear();
        btVector3 push(0, 0, 0);
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            const auto* a = static_cast<const Thing*>(m->getBody0()->getUserPointer());
            const auto* b = static_cast<const Thing*>(m->getBody1()->getUserPointer());
            int deepest = 0;
            for (int k = 1; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())
                    deepest = k;
            const float depth = -m->getContactPoint(deepest).getDistance();
            if (depth < 0) continue;
            if (a->trigger || b->trigger) {
                const auto lo = static_cast<uint64_t>(std::min(a->id, b->id));
                const auto hi = static_cast<uint64_t>(std::max(a->id, b->id));
                touching.push_back(lo << 32 | hi);
            } else if (depth > 0.005f) {
                const btVector3 n = m->getContactPoint(deepest).m_normalWorldOnB;
                push += (a == tank ? n : -n) * depth;
            }
        }
        if (!push.isZero()) {
            btTransform out = tank->object.getWorldTransform();
            out.setOrigin(out.getOrigin() + push);
            Place(tank, out);
        }
        std::sort(touching.begin(), touching.end());
        touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
        // Began and ended: told to both sides' handlers.
        next.clear();
        size_t i = 0, j = 0;
        while (i < contacts.size() || j < touching.size()) {
            if (j == touching.size() || (i < contacts.size() && contacts[i] < touching[j])) {
                Tell(contacts[i++]);
            } else if (i == contacts.size() || touching[j] < contacts[i]) {
                Tell(touching[j]);
                next.push_back(touching[j++]);
            } else {
                next.push_back(contacts[i++]);
                ++j;
            }
        }
        contacts.swap(next);
    }
    void Tell(uint64_t key) {
        const Thing* a = things[static_cast<size_t>(key >> 32)].get();
        const Thing* b = things[static_cast<size_t>(key & 0xFFFFFFFFu)].get();
        seen += b->name.size() > 0;
        seen += a->name.size() > 0;
    }
};

void RunBare(benchmark::State& state, bool gameMatrix) {
    HookBulletAllocations();
    auto battle = std::make_unique<BareBattle>(gameMatrix);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        battle->Move();
        battle->Step();
    }
    Figures figures;
    Measure(
        state, figures, [&] { battle->Move(); }, [&] { battle->Step(); },
        [&] {
            figures.contacts += static_cast<double>(battle->contacts.size());
            figures.pairs += battle->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
        });
    figures.colliders = battle->world.getNumCollisionObjects();
    figures.Report(state);
}

void BM_PhysicsStepBattle(benchmark::State& state) {
    RunEngine(state, true);
}
void BM_BareBulletStepBattle(benchmark::State& state) {
    RunBare(state, true);
}
void BM_PhysicsStepBattleAllLayersMeet(benchmark::State& state) {
    RunEngine(state, false);
}
void BM_BareBulletStepBattleAllLayersMeet(benchmark::State& state) {
    RunBare(state, false);
}
}  // namespace

// A fixed number of steps each, so that both worlds measure the very same stretch of the battle
// (the crowd thickens as it goes on).
constexpr int kMeasuredSteps = 2000;
BENCHMARK(BM_PhysicsStepBattle)
    ->UseManualTime()
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStepBattle)
    ->UseManualTime()
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBattleAllLayersMeet)
    ->UseManualTime()
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStepBattleAllLayersMeet)
    ->UseManualTime()
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);
