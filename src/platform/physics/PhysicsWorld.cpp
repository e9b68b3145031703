#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GridBroadphase.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VolumeOverlap.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/SteppedBehaviour.h"

namespace {
// A dynamic body stops this far short of what it runs into, so that it can slide along it.
constexpr float kSkin = 0.005f;
// Penetration deeper than this is pushed out after the step.
constexpr float kSlop = 0.005f;
// A hit counts as stopping a move only when the move heads into the surface at least this much
// (cosine of the angle between the move and the surface normal).
constexpr float kMinApproach = 1e-3f;
// Rays longer than this are cut to it.
constexpr float kLongestRay = 1e5f;
// Broadphase boxes: the collider's box plus Bullet's contact threshold, plus a margin, plus
// this many times the last move between two updates, ahead of the collider.
constexpr float kAabbThreshold = 0.02f;
constexpr float kAabbMargin = 0.05f;
constexpr float kAabbLookAhead = 1.0f;
constexpr float kAabbLongestStep = 2.0f;
// The broadphase's cells: about the size of a unit with its sensors.
constexpr float kCellSize = 8.0f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
Collider* ColliderOf(const btBroadphaseProxy* p) {
    return p ? ColliderOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

uint64_t PairKey(const Collider* a, const Collider* b) {
    const auto ia = static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID()));
    const auto ib = static_cast<uint64_t>(static_cast<uint32_t>(b->GetInstanceID()));
    return ia < ib ? (ia << 32) | ib : (ib << 32) | ia;
}

// World position, rotation and scale of a transform in one walk up its parents.
void WorldPose(const Transform* t, Vector3& p, Quaternion& q, Vector3& s) {
    p = t->localPosition();
    q = t->localRotation();
    s = t->localScale();
    for (const Transform* u = t->parent(); u; u = u->parent()) {
        const Quaternion r = u->localRotation();
        const Vector3 ls = u->localScale();
        p = r * Vector3::Scale(ls, p) + u->localPosition();
        q = r * q;
        s = Vector3::Scale(ls, s);
    }
}

// Lets Bullet's pair cache keep only the pairs the engine reports or resolves.
class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.PairWanted(ColliderOf(p0), ColliderOf(p1));
    }

  private:
    const PhysicsWorld& world_;
};

// The first solid collider that a moving dynamic collider runs into.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    SweepCallback(const PhysicsWorld& world, const Collider* mover, const btVector3& direction,
                  const btVector3& lo, const btVector3& hi)
        : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)),
          world_(world),
          mover_(mover),
          direction_(direction),
          lo_(lo),
          hi_(hi) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The broadphase hands over every proxy; only those the swept box reaches are tested.
        return TestAabbAgainstAabb2(lo_, hi_, proxy->m_aabbMin, proxy->m_aabbMax) &&
               world_.Blocks(mover_, ColliderOf(proxy));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Sliding along or moving away from a surface it already touches is no stop.
        if (n.dot(direction_) > -kMinApproach) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_hitCollisionObject = r.m_hitCollisionObject;
        m_hitNormalWorld = n;
        m_hitPointWorld = r.m_hitPointLocal;
        return r.m_hitFraction;
    }

  private:
    const PhysicsWorld& world_;
    const Collider* mover_;
    btVector3 direction_;
    btVector3 lo_;
    btVector3 hi_;
};

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    RayCallback(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(static_cast<uint32_t>(layerMask)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Queryable(ColliderOf(proxy), layerMask_);
    }

  private:
    uint32_t layerMask_;
};

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCallback(const btCollisionObject* probe, int layerMask, std::vector<Collider*>& out)
        : probe_(probe), layerMask_(static_cast<uint32_t>(layerMask)), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Queryable(ColliderOf(proxy), layerMask_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other = w0->getCollisionObject() == probe_
                                             ? w1->getCollisionObject()
                                             : w0->getCollisionObject();
        if (Collider* c = ColliderOf(other))
            if (std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
        return 0;
    }

  private:
    const btCollisionObject* probe_;
    uint32_t layerMask_;
    std::vector<Collider*>& out_;
};

// The contact manifolds that a pair's Bullet algorithm keeps (none without one), in a list
// reused from call to call.
const btManifoldArray& ManifoldsOf(const btBroadphasePair& pair) {
    static btManifoldArray manifolds;
    manifolds.resize(0);
    if (pair.m_algorithm) pair.m_algorithm->getAllContactManifolds(manifolds);
    return manifolds;
}

// Lets go of what a pair's Bullet algorithm remembered.
void ClearManifolds(btBroadphasePair& pair) {
    const btManifoldArray& manifolds = ManifoldsOf(pair);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

// True when Bullet's manifolds of the pair hold a point at which the two touch or overlap.
bool ManifoldsTouch(const btBroadphasePair& pair) {
    const btManifoldArray& manifolds = ManifoldsOf(pair);
    for (int i = 0; i < manifolds.size(); ++i)
        for (int k = 0; k < manifolds[i]->getNumContacts(); ++k)
            if (manifolds[i]->getContactPoint(k).getDistance() <= 0) return true;
    return false;
}

// A pair's record of its last test, kept in the pair itself: the epoch of the test, and
// whether the two touched.
struct PairState {
    uint64_t tested;
    bool touching;
};
PairState StateOf(const btBroadphasePair& pair) {
    const auto bits = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
    return {static_cast<uint64_t>(bits >> 1), (bits & 1u) != 0};
}
void SetState(btBroadphasePair& pair, PairState state) {
    pair.m_internalInfo1 = reinterpret_cast<void*>(
        static_cast<uintptr_t>(state.tested << 1 | (state.touching ? 1u : 0u)));
}
}  // namespace

bool PhysicsWorld::BoxesMeet(const Collider* a, const Collider* b) {
    return a->boxMin_.x <= b->boxMax_.x && a->boxMax_.x >= b->boxMin_.x &&
           a->boxMin_.y <= b->boxMax_.y && a->boxMax_.y >= b->boxMin_.y &&
           a->boxMin_.z <= b->boxMax_.z && a->boxMax_.z >= b->boxMin_.z;
}

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: colliders that outlive the engine at exit still find it.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<GridBroadphase>(kCellSize)),
      sphereBox_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      boxSphere_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      world_(
          std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>(*this)),
      probeShape_(std::make_unique<btSphereShape>(1.0f)),
      probe_(std::make_unique<btCollisionObject>()),
      bodies_([](Rigidbody* rb) -> size_t& { return rb->worldSlot_; }) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Balls against boxes (bullets and pick-ups against units and sensors) by Bullet's direct
    // test rather than the general convex one.
    boxSphere_->m_swapped = true;
    dispatcher_->setNearCallback(NearPair);
    broadphase_->SetPairLeaving([this](const btBroadphasePair& pair) { PairLeaving(pair); });
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             boxSphere_.get());
    probe_->setCollisionShape(probeShape_.get());
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
    gravity_ = Vector3(0.0f, -9.81f, 0.0f);
    // Room for a full battle, so that the steps of play need no memory of their own.
    colliders_.reserve(2048);
    contacts_.reserve(4096);
    ends_.reserve(1024);
    begins_.reserve(1024);
    pendingEnds_.reserve(1024);
    ended_.reserve(1024);
    Engine::Instance().AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Reset() {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
    gravity_ = Vector3(0.0f, -9.81f, 0.0f);
    for (Contact& c : contacts_) {
        if (!c.a) continue;
        c.a->contactCount_ = 0;
        c.b->contactCount_ = 0;
    }
    contacts_.clear();
    deadContacts_ = 0;
    for (Collider* c : colliders_) RefreshPairs(c);
    begins_.clear();
    ends_.clear();
    pendingEnds_.clear();
}

// ---- filters ------------------------------------------------------------------------------

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return (layerMasks_[a & 31] >> static_cast<unsigned>(b & 31)) & 1u;
}

int PhysicsWorld::LayerGroup(const Collider* c) {
    return static_cast<int>(1u << static_cast<unsigned>(c->layer_ & 31));
}

int PhysicsWorld::LayerMask(const Collider* c) const {
    return static_cast<int>(layerMasks_[c->layer_ & 31]);
}

bool PhysicsWorld::PairWanted(const Collider* a, const Collider* b) const {
    if (!a || !b || a == b || !a->inWorld_ || !b->inWorld_) return false;
    if (!a->body_ && !b->body_) return false;  // two static colliders never meet
    if (a->body_ == b->body_) return false;    // parts of one body never meet
    if (!LayersCollide(a->layer_, b->layer_)) return false;
    if (a->isTrigger_ || b->isTrigger_) return true;
    return a->bodyDynamic_ || b->bodyDynamic_;  // solid pairs matter only to stop a dynamic body
}

bool PhysicsWorld::Blocks(const Collider* mover, const Collider* other) const {
    return other && other != mover && other->inWorld_ && !other->isTrigger_ &&
           other->body_ != mover->body_ && LayersCollide(mover->layer_, other->layer_);
}

bool PhysicsWorld::Queryable(const Collider* c, uint32_t layerMask) {
    return c && c->inWorld_ && ((layerMask >> static_cast<unsigned>(c->layer_ & 31)) & 1u);
}

// ---- colliders and bodies -----------------------------------------------------------------

void PhysicsWorld::Enable(Collider* c) {
    if (c->inWorld_) return;
    c->inWorld_ = true;
    c->poseValid_ = false;
    c->fatValid_ = false;
    c->bodyStale_ = true;
    RefreshBody(c);
    if (!c->object_) {
        c->object_ = new btCollisionObject();
        c->object_->setUserPointer(c);
    }
    // Placed and boxed first, then filed in the broadphase, which pairs it with the boxes
    // around it: no pass over the other colliders.
    SyncCollider(c);
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    btBroadphaseProxy* proxy =
        broadphase_->createProxy(ToBt(c->fatMin_), ToBt(c->fatMax_), c->shape_->getShapeType(),
                                 c->object_, LayerGroup(c), LayerMask(c), dispatcher_.get());
    c->object_->setBroadphaseHandle(proxy);
}

void PhysicsWorld::Disable(Collider* c) {
    if (!c->inWorld_) return;
    c->inWorld_ = false;
    // Out of the broadphase, pairs and all: an inactive collider costs nothing there. Its Bullet
    // object and shape are kept for the next time it is enabled.
    LeaveBroadphase(c);
    if (c->index_ >= 0) {
        Collider* last = colliders_.back();
        colliders_[static_cast<size_t>(c->index_)] = last;
        last->index_ = c->index_;
        colliders_.pop_back();
        c->index_ = -1;
    }
    EndContactsOf(c, true);
}

void PhysicsWorld::LeaveBroadphase(Collider* c) {
    if (!c->object_) return;
    if (btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle()) {
        broadphase_->destroyProxy(proxy, dispatcher_.get());
        c->object_->setBroadphaseHandle(nullptr);
    }
}

void PhysicsWorld::Forget(Collider* c, bool tell) {
    if (c->inWorld_) {
        if (tell) {
            Disable(c);
        } else {
            c->inWorld_ = false;
            LeaveBroadphase(c);
            if (c->index_ >= 0) {
                Collider* last = colliders_.back();
                colliders_[static_cast<size_t>(c->index_)] = last;
                last->index_ = c->index_;
                colliders_.pop_back();
                c->index_ = -1;
            }
            EndContactsOf(c, false);
        }
    }
    delete c->object_;
    delete c->shape_;
    c->object_ = nullptr;
    c->shape_ = nullptr;
    c->shapeDirty_ = true;
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    c->shapeDirty_ = true;
    if (c->inWorld_) SyncCollider(c);
}

void PhysicsWorld::FilterChanged(Collider* c) {
    if (c->inWorld_) RefreshPairs(c);
}

void PhysicsWorld::BodyEnabled(Rigidbody* rb) {
    if (rb->inWorld_) return;
    rb->inWorld_ = true;
    bodies_.Add(rb);
    BodyChanged(rb);
}

void PhysicsWorld::BodyDisabled(Rigidbody* rb) {
    if (!rb->inWorld_) return;
    rb->inWorld_ = false;
    bodies_.Remove(rb);
    BodyChanged(rb);
}

void PhysicsWorld::BodyChanged(Rigidbody* rb) {
    MarkBodyStale(rb->gameObject());
}

void PhysicsWorld::MarkBodyStale(GameObject* go) {
    // Only colliders on the body's object and below it can belong to it.
    for (const auto& component : go->components())
        if (auto* c = dynamic_cast<Collider*>(component.get())) c->bodyStale_ = true;
    for (Transform* child : go->transform()->children()) MarkBodyStale(child->gameObject());
}

bool PhysicsWorld::RefreshBody(Collider* c) {
    bool changed = false;
    const Transform* parent = c->transform()->parent();
    if (c->bodyStale_ || c->bodyParent_ != parent) {
        c->bodyStale_ = false;
        c->bodyParent_ = parent;
        Rigidbody* rb = c->gameObject()->GetComponentInParent<Rigidbody>();
        const bool dynamic = rb && !rb->isKinematic_;
        if (rb != c->body_ || dynamic != c->bodyDynamic_) {
            c->body_ = rb;
            c->bodyDynamic_ = dynamic;
            changed = true;
        }
    }
    const int layer = c->gameObject()->layer();
    if (layer != c->layer_) {
        c->layer_ = layer;
        changed = true;
    }
    return changed;
}

void PhysicsWorld::PoseOf(const Transform* t, Vector3& p, Quaternion& q, Vector3& s) {
    const Transform* parent = t->parent();
    if (!parent || !posesKept_) {
        WorldPose(t, p, q, s);
        return;
    }
    // The colliders of one object follow one another: the last parent's pose serves the next.
    if (parent != keptParent_) {
        WorldPose(parent, keptPosition_, keptRotation_, keptScale_);
        keptParent_ = parent;
    }
    p = keptRotation_ * Vector3::Scale(keptScale_, t->localPosition()) + keptPosition_;
    q = keptRotation_ * t->localRotation();
    s = Vector3::Scale(keptScale_, t->localScale());
}

void PhysicsWorld::SyncCollider(Collider* c) {
    // Nothing of its own or its ancestors' placement set since the last time: it stands where
    // it stood, with the shape it had.
    const uint64_t stamp = c->transform()->poseStamp();
    if (c->poseValid_ && !c->shapeDirty_ && stamp == c->poseStamp_) return;
    Vector3 p, s;
    Quaternion q;
    PoseOf(c->transform(), p, q, s);
    const Vector3 scale(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
    btBroadphaseProxy* handle = c->object_->getBroadphaseHandle();
    bool newShape = false;
    if (!c->shape_ || c->shapeDirty_ || !scale.Exactly(c->shapeScale_)) {
        if (handle) broadphase_->RemovePairsOf(handle, dispatcher_.get());
        btCollisionShape* shape = c->CreateShape(scale);
        c->object_->setCollisionShape(shape);
        delete c->shape_;
        c->shape_ = shape;
        c->shapeScale_ = scale;
        c->shapeDirty_ = false;
        c->poseValid_ = false;
        newShape = true;
    }
    // (A collider that has not moved keeps its place in the world; the pairs it is in keep
    // their last answers.)
    c->poseStamp_ = stamp;
    if (c->poseValid_ && p.Exactly(c->posePosition_) && q.Exactly(c->poseRotation_) &&
        s.Exactly(c->poseScale_))
        return;
    c->posePosition_ = p;
    c->poseRotation_ = q;
    c->poseScale_ = s;
    c->poseValid_ = true;
    c->moved_ = epoch_;
    const Vector3 centre = p + q * Vector3::Scale(s, c->center_);
    const btTransform pose(ToBt(q), ToBt(centre));
    c->object_->setWorldTransform(pose);
    // The broadphase keeps a box a little larger than the collider, stretched the way it moves,
    // and is told only when the collider leaves it: most steps of a slow unit touch nothing.
    btVector3 lo, hi;
    c->shape_->getAabb(pose, lo, hi);
    const btVector3 threshold(kAabbThreshold, kAabbThreshold, kAabbThreshold);
    lo -= threshold;
    hi += threshold;
    const Vector3 tightLo = FromBt(lo);
    const Vector3 tightHi = FromBt(hi);
    c->boxMin_ = tightLo;
    c->boxMax_ = tightHi;
    const bool inside = !newShape && c->fatValid_ && tightLo.x >= c->fatMin_.x &&
                        tightLo.y >= c->fatMin_.y && tightLo.z >= c->fatMin_.z &&
                        tightHi.x <= c->fatMax_.x && tightHi.y <= c->fatMax_.y &&
                        tightHi.z <= c->fatMax_.z;
    if (!inside) {
        const Vector3 moved = c->fatValid_ ? (tightLo + tightHi) * 0.5f - c->fatCentre_ : Vector3();
        Vector3 fatLo = tightLo - Vector3::one() * kAabbMargin;
        Vector3 fatHi = tightHi + Vector3::one() * kAabbMargin;
        // A jump (a pooled object taken again elsewhere) is no direction of travel.
        const Vector3 ahead = moved.sqrMagnitude() < kAabbLongestStep * kAabbLongestStep
                                  ? moved * kAabbLookAhead
                                  : Vector3();
        fatLo += Vector3::Min(ahead, Vector3());
        fatHi += Vector3::Max(ahead, Vector3());
        c->fatMin_ = fatLo;
        c->fatMax_ = fatHi;
        c->fatCentre_ = (tightLo + tightHi) * 0.5f;
        c->fatValid_ = true;
        if (handle) broadphase_->setAabb(handle, ToBt(fatLo), ToBt(fatHi), dispatcher_.get());
    }
    if (newShape) RefreshPairs(c);
}

void PhysicsWorld::RefreshPairs(Collider* c) {
    btBroadphaseProxy* h = c->object_ ? c->object_->getBroadphaseHandle() : nullptr;
    if (!h) return;
    h->m_collisionFilterGroup = LayerGroup(c);
    h->m_collisionFilterMask = LayerMask(c);
    if (c->inWorld_)
        broadphase_->RefreshPairs(h, dispatcher_.get());
    else
        broadphase_->RemovePairsOf(h, dispatcher_.get());
}

void PhysicsWorld::PrepareColliders() {
    dynamicColliders_.clear();
    // Nothing moves while the colliders are placed.
    posesKept_ = true;
    keptParent_ = nullptr;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        const bool filterChanged = RefreshBody(c);
        SyncCollider(c);
        if (filterChanged) RefreshPairs(c);
        if (c->bodyDynamic_ && !c->isTrigger_) dynamicColliders_.push_back(c);
    }
    posesKept_ = false;
}

void PhysicsWorld::SyncTransforms() {
    PrepareColliders();
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(colliders_.size());
}

int PhysicsWorld::pairCount() const {
    return broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    const uint32_t bit1 = 1u << static_cast<unsigned>(layer1);
    const uint32_t bit2 = 1u << static_cast<unsigned>(layer2);
    if (ignore) {
        layerMasks_[layer1] &= ~bit2;
        layerMasks_[layer2] &= ~bit1;
    } else {
        layerMasks_[layer1] |= bit2;
        layerMasks_[layer2] |= bit1;
    }
    for (Collider* c : colliders_)
        if (c->inWorld_ && (c->layer_ == layer1 || c->layer_ == layer2)) RefreshPairs(c);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    ++epoch_;  // the step's own phase
    PrepareColliders();
    for (Rigidbody* rb : bodies_.Items())
        if (!rb->isKinematic_) MoveBody(rb, dt);
    for (Collider* c : colliders_)
        if (c->inWorld_ && c->bodyDynamic_) SyncCollider(c);

    TestPairs();
    ++epoch_;  // what moves from here on is seen by the next step's tests
    FindContacts();
    Depenetrate();
    DeliverContacts();
}

void PhysicsWorld::MoveBody(Rigidbody* rb, float dt) {
    Transform* t = rb->transform();
    Vector3 p, s;
    Quaternion q;
    WorldPose(t, p, q, s);

    Vector3 v = rb->velocity_ + rb->pendingVelocityChange_ + rb->pendingAcceleration_ * dt;
    if (rb->useGravity_) v += gravity_ * dt;
    rb->pendingVelocityChange_ = Vector3();
    rb->pendingAcceleration_ = Vector3();

    // Turn by the angular velocity (radians per second about world axes).
    Quaternion turned = q;
    const Vector3 w = rb->angularVelocity_;
    const float spin = w.magnitude() * dt;
    if (spin > 1e-9f)
        turned = (Quaternion::AngleAxis(spin * MathUtil::Rad2Deg, w) * q).normalized();
    const Quaternion dq = turned * Quaternion::Inverse(q);

    // Sweep the body's solid colliders along the move; at a hit, stop short of it, drop the part
    // of the velocity and of the rest of the move that points into it, and slide on.
    Vector3 offset;
    Vector3 remaining = v * dt;
    for (int iteration = 0; iteration < 4; ++iteration) {
        const float length = remaining.magnitude();
        if (length < 1e-7f) break;
        const Vector3 direction = remaining / length;
        float bestFraction = 1.0f;
        Vector3 bestNormal;
        for (const Collider* c : dynamicColliders_) {
            if (c->body_ != rb) continue;
            const btTransform& now = c->object_->getWorldTransform();
            const Vector3 centre = p + dq * (FromBt(now.getOrigin()) - p) + offset;
            const btQuaternion rotation = ToBt(dq) * now.getRotation();
            const btTransform from(rotation, ToBt(centre));
            const btTransform to(rotation, ToBt(centre + remaining));
            btVector3 lo0, hi0, lo1, hi1;
            c->shape_->getAabb(from, lo0, hi0);
            c->shape_->getAabb(to, lo1, hi1);
            lo0.setMin(lo1);
            hi0.setMax(hi1);
            SweepCallback sweep(*this, c, ToBt(direction), lo0, hi0);
            world_->convexSweepTest(static_cast<const btConvexShape*>(c->shape_), from, to, sweep);
            if (sweep.hasHit() && sweep.m_closestHitFraction < bestFraction) {
                bestFraction = sweep.m_closestHitFraction;
                bestNormal = FromBt(sweep.m_hitNormalWorld).normalized();
            }
        }
        if (bestFraction >= 1.0f) {
            offset += remaining;
            break;
        }
        const float travel = std::max(0.0f, bestFraction * length - kSkin);
        offset += direction * travel;
        Vector3 rest = remaining - direction * travel;
        rest -= bestNormal * std::min(0.0f, Vector3::Dot(rest, bestNormal));
        v -= bestNormal * std::min(0.0f, Vector3::Dot(v, bestNormal));
        remaining = rest;
    }
    rb->velocity_ = v;
    if (offset.sqrMagnitude() > 0.0f) t->SetPosition(p + offset);
    if (!turned.Exactly(q)) t->SetRotation(turned);
}

void PhysicsWorld::FindContacts() {
    // The trigger pairs were told apart in NearPair; the manifolds left are the solid pairs'.
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b || a->isTrigger_ || b->isTrigger_ || !PairWanted(a, b)) continue;
        int deepest = 0;
        for (int k = 1; k < points; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deepest).getDistance())
                deepest = k;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        const float depth = -pt.getDistance();
        if (depth <= kSlop) continue;
        // Solid against solid with a dynamic body on at least one side: push it out.
        const Vector3 normalOnB = FromBt(pt.m_normalWorldOnB);
        const float share = (a->bodyDynamic_ && b->bodyDynamic_) ? 0.5f : 1.0f;
        if (a->bodyDynamic_) {
            Rigidbody* rb = a->body_;
            rb->push_ += normalOnB * (depth * share);
            rb->velocity_ -= normalOnB * std::min(0.0f, Vector3::Dot(rb->velocity_, normalOnB));
        }
        if (b->bodyDynamic_) {
            Rigidbody* rb = b->body_;
            rb->push_ -= normalOnB * (depth * share);
            rb->velocity_ += normalOnB * std::max(0.0f, Vector3::Dot(rb->velocity_, normalOnB));
        }
    }
}

void PhysicsWorld::Depenetrate() {
    for (Rigidbody* rb : bodies_.Items()) {
        if (rb->push_.sqrMagnitude() == 0.0f) continue;
        Transform* t = rb->transform();
        t->SetPosition(t->position() + rb->push_);
        rb->push_ = Vector3();
    }
}

// ---- contacts -----------------------------------------------------------------------------

PhysicsWorld::Contact* PhysicsWorld::FindContact(uint64_t key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    return it != contacts_.end() && it->key == key && it->a ? &*it : nullptr;
}

void PhysicsWorld::TestPairs() {
    // One pass over the pairs in the cache's order: those whose broadphase boxes have parted
    // are let go of (the last pair takes the place of one let go of), the others tested. A
    // trigger pair neither of whose colliders has moved since its last test can neither have
    // parted nor changed its answer, and is passed over at once: in a crowd that stands still
    // most pairs are such. (A new pair was never tested: its epoch is 0.)
    btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    const btDispatcherInfo& info = world_->getDispatchInfo();
    for (int i = 0; i < pairs.size();) {
        btBroadphasePair& pair = pairs[i];
        const Collider* a = ColliderOf(pair.m_pProxy0);
        const Collider* b = ColliderOf(pair.m_pProxy1);
        if (a && b && (a->isTrigger_ || b->isTrigger_)) {
            const uint64_t tested = StateOf(pair).tested;
            if (a->moved_ <= tested && b->moved_ <= tested) {
                ++i;
                continue;
            }
        }
        if (GridBroadphase::Parted(pair)) {
            PairLeaving(pair);
            cache->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher_.get());
            continue;
        }
        NearPair(pair, *dispatcher_, info);
        ++i;
    }
}

void PhysicsWorld::NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info) {
    Collider* a = ColliderOf(pair.m_pProxy0);
    Collider* b = ColliderOf(pair.m_pProxy1);
    if (a && b && (a->isTrigger_ || b->isTrigger_)) {
        Instance().TestTriggerPair(pair, a, b, dispatcher, info);
        return;
    }
    // Solid pairs go to Bullet, which keeps their contact points for the push out; the exact
    // test is skipped while the two colliders' own boxes are apart (the broadphase pairs their
    // larger boxes), and what such a pair remembered is dropped.
    if (a && b && !BoxesMeet(a, b)) {
        ClearManifolds(pair);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void PhysicsWorld::TestTriggerPair(btBroadphasePair& pair, Collider* a, Collider* b,
                                   btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
    // (TestPairs hands over only pairs of which one collider has moved since the last test.)
    const PairState last = StateOf(pair);
    bool touching = false;
    if (PairWanted(a, b) && BoxesMeet(a, b)) {
        switch (VolumeOverlap::Test(*a->object_, *b->object_)) {
            case VolumeOverlap::Answer::Overlap:
                touching = true;
                break;
            case VolumeOverlap::Answer::Apart:
                break;
            case VolumeOverlap::Answer::Unknown:
                btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
                touching = ManifoldsTouch(pair);
                break;
        }
    } else {
        ClearManifolds(pair);
    }
    SetState(pair, {epoch_, touching});
    if (touching == last.touching) return;
    const uint64_t key = PairKey(a, b);
    if (touching) {
        Contact c{key, a, b, {false, false, false, false}};
        if (a->GetInstanceID() > b->GetInstanceID()) std::swap(c.a, c.b);
        begins_.push_back(c);
    } else {
        ends_.push_back(key);
    }
}

void PhysicsWorld::PairLeaving(const btBroadphasePair& pair) {
    if (!StateOf(pair).touching) return;
    Collider* a = ColliderOf(pair.m_pProxy0);
    Collider* b = ColliderOf(pair.m_pProxy1);
    if (a && b) pendingEnds_.push_back(PairKey(a, b));
}

void PhysicsWorld::DeliverContacts() {
    ends_.insert(ends_.end(), pendingEnds_.begin(), pendingEnds_.end());
    pendingEnds_.clear();
    if (ends_.empty() && begins_.empty()) return;
    auto byKey = [](const Contact& x, const Contact& y) { return x.key < y.key; };
    std::sort(ends_.begin(), ends_.end());
    ends_.erase(std::unique(ends_.begin(), ends_.end()), ends_.end());
    std::sort(begins_.begin(), begins_.end(), byKey);
    begins_.erase(std::unique(begins_.begin(), begins_.end(),
                              [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                  begins_.end());
    auto findBegin = [this](uint64_t key) -> Contact* {
        auto it = std::lower_bound(begins_.begin(), begins_.end(), key,
                                   [](const Contact& c, uint64_t k) { return c.key < k; });
        return it != begins_.end() && it->key == key ? &*it : nullptr;
    };
    // A contact ends unless its two touch again through a pair made anew (the broadphase let go
    // of the old one); one that ended otherwise in the meantime is gone already.
    ended_.clear();
    for (uint64_t key : ends_) {
        Contact* c = FindContact(key);
        if (!c) continue;
        if (Contact* again = findBegin(key)) {
            again->a = nullptr;
            continue;
        }
        ended_.push_back(*c);
        --c->a->contactCount_;
        --c->b->contactCount_;
        c->a = nullptr;
        ++deadContacts_;
    }
    size_t fresh = 0;
    for (Contact& b : begins_) {
        if (b.a && FindContact(b.key)) b.a = nullptr;  // going on already
        fresh += b.a ? 1 : 0;
    }
    // Out with the contacts that ended (here or since the last step)...
    if (deadContacts_ > 0) {
        contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                       [](const Contact& x) { return !x.a; }),
                        contacts_.end());
        deadContacts_ = 0;
    }
    // ...and in with those that began, merged in from the back: no key is in both.
    if (fresh > 0) {
        size_t i = contacts_.size();
        contacts_.resize(i + fresh);
        size_t k = contacts_.size();
        for (size_t j = begins_.size(); j > 0;) {
            const Contact& b = begins_[j - 1];
            if (!b.a) {
                --j;
            } else if (i > 0 && contacts_[i - 1].key > b.key) {
                contacts_[--k] = contacts_[--i];
            } else {
                ++b.a->contactCount_;
                ++b.b->contactCount_;
                contacts_[--k] = b;
                --j;
            }
        }
    }
    ends_.clear();

    // Handlers may switch colliders off (which ends their contacts at once) or on (their
    // contacts begin next step); every lookup below is made afresh.
    for (const Contact& e : ended_) TellEnd(e);
    for (const Contact& began : begins_) {
        if (!began.a) continue;
        for (int slot = 0; slot < 4; ++slot) {
            Contact* c = FindContact(began.key);
            if (!c) break;
            const bool sideA = slot < 2;
            Collider* self = sideA ? c->a : c->b;
            Collider* other = sideA ? c->b : c->a;
            GameObject* target = Receiver(self, slot & 1);
            if (!target || !target->activeInHierarchy()) continue;
            c->told[slot] = true;
            Send(target, other, true);
        }
    }
    begins_.clear();
}

GameObject* PhysicsWorld::Receiver(const Collider* self, int which) {
    if (which == 0) return self->gameObject();
    Rigidbody* rb = self->body_;
    return rb && rb->gameObject() != self->gameObject() ? rb->gameObject() : nullptr;
}

void PhysicsWorld::TellEnd(const Contact& contact) {
    for (int slot = 0; slot < 4; ++slot) {
        if (!contact.told[slot]) continue;
        const bool sideA = slot < 2;
        GameObject* target = Receiver(sideA ? contact.a : contact.b, slot & 1);
        if (!target || !target->activeInHierarchy()) continue;
        Send(target, sideA ? contact.b : contact.a, false);
    }
}

void PhysicsWorld::EndContactsOf(Collider* c, bool tell) {
    // Each is struck off where it stands (the next delivery closes the gaps), in the order of
    // the keys; a handler told of one may end others meanwhile.
    for (size_t i = 0; c->contactCount_ > 0 && i < contacts_.size(); ++i) {
        Contact& x = contacts_[i];
        if (!x.a || (x.a != c && x.b != c)) continue;
        const Contact ended = x;
        x.a = nullptr;
        ++deadContacts_;
        --ended.a->contactCount_;
        --ended.b->contactCount_;
        if (tell) TellEnd(ended);
    }
}

void PhysicsWorld::Send(GameObject* target, Collider* other, bool began) {
    const auto token = target->lifeToken();
    const auto& components = target->components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* mb = dynamic_cast<SteppedBehaviour*>(components[i].get());
        if (!mb) continue;
        // An error in a handler ends that call only, as in any other hook; the contact
        // bookkeeping goes on.
        try {
            if (began)
                mb->OnTriggerEnter(other);
            else
                mb->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Debug::LogError("error in " + mb->name() +
                            (began ? ".OnTriggerEnter: " : ".OnTriggerExit: ") + e.what());
        } catch (...) {
            Debug::LogError("error in " + mb->name() +
                            (began ? ".OnTriggerEnter" : ".OnTriggerExit"));
        }
        if (!token->alive || !target->activeInHierarchy()) return;
    }
}

// ---- queries ------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    if (!(maxDistance > 0.0f) || ray.direction.sqrMagnitude() < 0.5f) return false;
    PrepareColliders();
    const float length = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * length);
    RayCallback cb(from, to, layerMask);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(cb.m_collisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld).normalized();
    hit.distance = cb.m_closestHitFraction * length;
    return hit.collider != nullptr;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                                int layerMask) {
    results.clear();
    if (!(radius >= 0.0f)) return 0;
    PrepareColliders();
    probeShape_->setUnscaledRadius(std::max(radius, 1e-4f));
    btTransform at;
    at.setIdentity();
    at.setOrigin(ToBt(center));
    probe_->setWorldTransform(at);
    OverlapCallback cb(probe_.get(), layerMask, results);
    world_->contactTest(probe_.get(), cb);
    std::sort(results.begin(), results.end(), [](const Collider* x, const Collider* y) {
        return x->GetInstanceID() < y->GetInstanceID();
    });
    return static_cast<int>(results.size());
}
