#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Ray.h"
#include "platform/core/SlotList.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Engine.h"

class btBroadphaseProxy;
struct btBroadphasePair;
class btCollisionDispatcher;
struct btDispatcherInfo;
class btCollisionObject;
class btCollisionWorld;
struct btCollisionAlgorithmCreateFunc;
class btDefaultCollisionConfiguration;
class btOverlapFilterCallback;
class btSphereShape;
class Collider;
class GridBroadphase;
class GameObject;
class Rigidbody;
class Transform;

// The engine's physics: a Bullet collision world holding every collider, stepped once per fixed
// step after the components' FixedUpdate. A step (1) places every collider where its object now
// is, (2) moves the dynamic bodies (gravity, forces, velocity, angular velocity; swept against
// solid colliders so they stop at walls), (3) finds the overlapping pairs, (4) pushes dynamic
// bodies out of anything solid they were pushed into, and (5) reports the trigger contacts that
// began and ended. Game code uses Physics, Collider and Rigidbody; this class is the engine side.
// The world is made on first use and lives for the whole run.
//
// What a step costs. A pair of colliders neither of which has moved (nor changed its shape)
// since the pair was last tested keeps the last answer without a test; a pair with a trigger
// on one side is tested by a direct overlap test of the two volumes (spheres, boxes and
// capsules against balls, boxes against boxes), the rest by Bullet. The contacts are kept per
// pair, so that a step only handles the contacts that began or ended in it.
class PhysicsWorld : public EngineSystem {
  public:
    static PhysicsWorld& Instance();

    void FixedStep(float dt) override;
    void Reset() override;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, int layerMask);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity) { gravity_ = gravity; }

    // Places every collider where its object is now (queries do this themselves).
    void SyncTransforms();

    // Colliders taking part now, and trigger contacts that have begun and not ended.
    int colliderCount() const;
    int contactCount() const { return static_cast<int>(contacts_.size() - deadContacts_); }
    // Pairs of colliders whose broadphase boxes overlap (each is tested every step).
    int pairCount() const;

    // The filters behind Bullet's callbacks. PairWanted: the two may contact or stop each other.
    // Blocks: `other` stops the dynamic collider `mover`. Queryable: a query with this layer
    // mask sees the collider.
    bool PairWanted(const Collider* a, const Collider* b) const;
    bool Blocks(const Collider* mover, const Collider* other) const;
    static bool Queryable(const Collider* c, uint32_t layerMask);
    // The two colliders' own boxes overlap.
    static bool BoxesMeet(const Collider* a, const Collider* b);

  private:
    friend class Collider;
    friend class Rigidbody;
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Receivers of a contact on one side: 0 the collider's object, 1 its body's object. A
    // contact whose `a` is none is struck off.
    struct Contact {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool told[4];  // a's object, a's body, b's object, b's body have been told it began
    };

    // Hooks of Collider and Rigidbody.
    void Enable(Collider* c);
    void Disable(Collider* c);
    // Takes the collider out of Bullet for good; `tell` ends its contacts with notifications.
    void Forget(Collider* c, bool tell);
    void ShapeChanged(Collider* c);
    void FilterChanged(Collider* c);
    void BodyEnabled(Rigidbody* rb);
    void BodyDisabled(Rigidbody* rb);
    // A body came, went or changed kind: its colliders look for their body again.
    void BodyChanged(Rigidbody* rb);
    void MarkBodyStale(GameObject* go);

    bool LayersCollide(int a, int b) const;
    // The broadphase's cheap first filter: a collider's layer bit, and the layers it meets.
    static int LayerGroup(const Collider* c);
    int LayerMask(const Collider* c) const;
    // Takes the collider's box out of the broadphase, pairs and all.
    void LeaveBroadphase(Collider* c);
    // Finds the collider's body and layer again when they may have changed; true when its
    // pairs must be filtered anew.
    bool RefreshBody(Collider* c);
    // The world pose of a collider's transform (within PrepareColliders, through the pose of
    // the last parent seen).
    void PoseOf(const Transform* t, Vector3& p, Quaternion& q, Vector3& s);
    void SyncCollider(Collider* c);
    void RefreshPairs(Collider* c);
    void PrepareColliders();
    void MoveBody(Rigidbody* rb, float dt);
    // Lets go of the pairs whose broadphase boxes have parted and tests the others.
    void TestPairs();
    // The narrow phase of one pair (Bullet's near callback).
    static void NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);
    // Tests a pair with a trigger on one side, unless neither has moved since its last test,
    // and notes a contact that began or ended.
    void TestTriggerPair(btBroadphasePair& pair, Collider* a, Collider* b,
                         btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // The broadphase lets go of a pair: a contact it held ends with the next step.
    void PairLeaving(const btBroadphasePair& pair);
    void FindContacts();
    void Depenetrate();
    void DeliverContacts();
    void EndContactsOf(Collider* c, bool tell);
    Contact* FindContact(uint64_t key);
    // Receiver 0 is the collider's object, 1 the object of its body when that is another.
    static GameObject* Receiver(const Collider* self, int which);
    void TellEnd(const Contact& contact);
    static void Send(GameObject* target, Collider* other, bool began);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<GridBroadphase> broadphase_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSphereShape> probeShape_;
    std::unique_ptr<btCollisionObject> probe_;

    std::vector<Collider*> colliders_;  // the colliders taking part (enabled, active)
    // Dynamic and kinematic bodies on active objects, in the order they came.
    SlotList<Rigidbody> bodies_;
    std::vector<Collider*> dynamicColliders_;  // solid colliders of dynamic bodies, this step
    // Begun and not ended, sorted by key; one struck off between two steps stays as a gap
    // (its `a` none) until the next step's delivery.
    std::vector<Contact> contacts_;
    size_t deadContacts_ = 0;
    std::vector<Contact> begins_;        // pairs that began to touch in this step
    std::vector<uint64_t> ends_;         // pairs that stopped touching in this step
    std::vector<uint64_t> pendingEnds_;  // touching pairs the broadphase let go of
    std::vector<Contact> ended_;
    // Counts the steps' phases: even while a step places its colliders and tests its pairs,
    // odd before and after. A collider remembers when it last moved, a pair when it was last
    // tested (0: never).
    uint64_t epoch_ = 1;
    bool posesKept_ = false;
    const Transform* keptParent_ = nullptr;
    Vector3 keptPosition_, keptScale_;
    Quaternion keptRotation_;
    uint32_t layerMasks_[32];
    Vector3 gravity_;
};
