#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "support/EngineFixture.h"

namespace {
std::vector<std::string> events;

// Logs "<its object>+<other collider's object>" on enter and "-" on exit.
class ContactLog : public SteppedBehaviour {
  public:
    void OnTriggerEnter(Collider* other) override {
        events.push_back(name() + "+" + other->name());
    }
    void OnTriggerExit(Collider* other) override { events.push_back(name() + "-" + other->name()); }
};

using Events = std::vector<std::string>;

class TriggerContactTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
    // What was logged since the last call, sorted (the two sides of a contact may hear of it in
    // either order).
    static Events take() {
        Events e;
        e.swap(events);
        std::sort(e.begin(), e.end());
        return e;
    }
    // Frames of one physics step each.
    static void Steps(int n) { Frames(n, 0.02); }
    // A kinematic body with a ball trigger, moved by its transform (as bullets are).
    static GameObject* Bullet(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<SphereCollider>()->SetIsTrigger(true);
        go->AddComponent<ContactLog>();
        return go;
    }
    // A static solid box.
    static GameObject* Block(const std::string& name, Vector3 at, Vector3 size = Vector3::one()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize(size);
        go->AddComponent<ContactLog>();
        return go;
    }
};

TEST_F(TriggerContactTest, BeginsOnceEndsOnceAndBeginsAgain) {
    GameObject* bullet = Bullet("bullet", {-5, 0, 0});
    Block("block", {0, 0, 0});
    Steps(3);
    EXPECT_TRUE(take().empty());

    bullet->transform()->SetPosition({0.2f, 0, 0});
    Steps(3);  // several physics steps while they overlap
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));
    bullet->transform()->SetPosition({0.4f, 0, 0});  // still inside: nothing new
    Steps(3);
    EXPECT_TRUE(take().empty());

    bullet->transform()->SetPosition({5, 0, 0});
    Steps(3);
    EXPECT_EQ(take(), (Events{"block-bullet", "bullet-block"}));

    bullet->transform()->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));
}

TEST_F(TriggerContactTest, ReachesTheColliderObjectAndItsBodyWithTheOtherColliderDetails) {
    // A unit: a body on the root, a solid box on it and a trigger sensor on a child.
    GameObject* unit = GameObject::Create("unit");
    unit->SetTag("Enemy");
    unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
    unit->AddComponent<BoxCollider>();
    unit->AddComponent<ContactLog>();
    GameObject* sensor = GameObject::Create("front", unit->transform());
    sensor->transform()->SetLocalPosition({0, 0, 2});
    sensor->AddComponent<BoxCollider>()->SetIsTrigger(true);
    sensor->AddComponent<ContactLog>();

    // Another unit's body touches the sensor only.
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({0, 0, 2.8f});
    other->AddComponent<Rigidbody>()->SetIsKinematic(true);
    other->AddComponent<BoxCollider>();
    Collider* seen = nullptr;
    struct Keep : SteppedBehaviour {
        Collider** out = nullptr;
        void OnTriggerEnter(Collider* c) override { *out = c; }
    };
    other->AddComponent<Keep>()->out = &seen;

    Steps(1);
    EXPECT_EQ(take(), (Events{"front+other", "unit+other"}));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->name(), "front");
    EXPECT_EQ(seen->transform()->parent(), unit->transform());
    EXPECT_EQ(seen->transform()->parent()->gameObject()->tag(), "Enemy");
    EXPECT_EQ(seen->attachedRigidbody(), unit->GetComponent<Rigidbody>());
}

TEST_F(TriggerContactTest, DeactivatedMidContactEndsItOnceAtOnce) {
    GameObject* bullet = Bullet("bullet", {0, 0, 0});
    Block("block", {0, 0, 0});
    Steps(1);
    take();

    bullet->SetActive(false);  // handed back to its pool
    EXPECT_EQ(take(), Events{"block-bullet"});
    Steps(5);
    EXPECT_TRUE(take().empty());

    bullet->SetActive(true);      // taken again, at the same place
    EXPECT_TRUE(take().empty());  // contacts begin in the physics step
    Steps(1);
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));

    Object::Destroy(bullet);
    EXPECT_TRUE(take().empty());
    Steps(1);  // destruction at the end of the frame ends the contact
    EXPECT_EQ(take(), Events{"block-bullet"});
    Steps(2);
    EXPECT_TRUE(take().empty());
}

// Contacts of one collider that end in a step, at once or when it leaves: each ends once, and
// the ones left open are all ended when it goes, even between two steps.
TEST_F(TriggerContactTest, AColliderInManyContactsEndsEachOnceHoweverTheyEnd) {
    GameObject* bullet = Bullet("bullet", {0, 0, 0});
    Block("a", {0.2f, 0, 0});
    GameObject* b = Block("b", {-0.2f, 0, 0});
    GameObject* c = Block("c", {0, 0.2f, 0});
    GameObject* d = Block("d", {0, -0.2f, 0});
    Steps(1);
    EXPECT_EQ(take().size(), 8u);
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 4);
    b->transform()->SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(take(), (Events{"b-bullet", "bullet-b"}));
    c->SetActive(false);
    EXPECT_EQ(take(), Events{"bullet-c"});
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 2);
    bullet->SetActive(false);  // before the next step
    EXPECT_EQ(take(), (Events{"a-bullet", "d-bullet"}));
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 0);
    Steps(2);
    EXPECT_TRUE(take().empty());
    c->SetActive(true);
    d->SetActive(false);
    bullet->SetActive(true);
    Steps(1);
    EXPECT_EQ(take(), (Events{"a+bullet", "bullet+a", "bullet+c", "c+bullet"}));
    EXPECT_EQ(PhysicsWorld::Instance().contactCount(), 2);
}

TEST_F(TriggerContactTest, HandlerThatHandsItselfBackEndsTheContactCleanly) {
    // A bullet that goes back to its pool on its first contact, as projectiles do.
    struct SelfReturning : SteppedBehaviour {
        void OnTriggerEnter(Collider*) override {
            events.push_back("hit");
            gameObject()->SetActive(false);
        }
    };
    GameObject* bullet = GameObject::Create("bullet");
    bullet->AddComponent<Rigidbody>()->SetIsKinematic(true);
    bullet->AddComponent<SphereCollider>()->SetIsTrigger(true);
    bullet->AddComponent<SelfReturning>();
    GameObject* enemy = Block("enemy", {0, 0, 0});
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(3);
    // Whatever order the two sides are told in, every begin the enemy saw is ended.
    Events e;
    e.swap(events);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(std::count(e.begin(), e.end(), "hit"), 1);
    EXPECT_EQ(std::count(e.begin(), e.end(), "enemy+bullet"),
              std::count(e.begin(), e.end(), "enemy-bullet"));
}

TEST_F(TriggerContactTest, WhichPairsReport) {
    enum Body { None, Kinematic, Dynamic };
    struct Case {
        const char* name;
        bool triggerA;
        Body bodyA;
        bool triggerB;
        Body bodyB;
        bool ignoreLayers;
        bool reports;
    };
    const Case cases[] = {
        {"trigger body against static solid", true, Kinematic, false, None, false, true},
        {"solid body against static trigger", false, Kinematic, true, None, false, true},
        {"two triggers with bodies", true, Kinematic, true, Kinematic, false, true},
        {"static trigger against static solid", true, None, false, None, false, false},
        {"two solids, no trigger", false, Kinematic, false, None, false, false},
        {"dynamic solid against kinematic solid", false, Dynamic, false, Kinematic, false, false},
        {"ignoring layers", true, Kinematic, false, None, true, false},
    };
    for (const Case& c : cases) {
        Engine::Instance().Reset();
        events.clear();
        Physics::SetGravity(Vector3());
        auto make = [](const char* name, bool trigger, Body body, int layer) {
            GameObject* go = GameObject::Create(name);
            go->SetLayer(layer);
            if (body != None) go->AddComponent<Rigidbody>()->SetIsKinematic(body == Kinematic);
            go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
            go->AddComponent<ContactLog>();
        };
        if (c.ignoreLayers) Physics::IgnoreLayerCollision(8, 9);
        make("a", c.triggerA, c.bodyA, 8);
        make("b", c.triggerB, c.bodyB, 9);
        Steps(2);
        EXPECT_EQ(!take().empty(), c.reports) << c.name;
    }
}

TEST_F(TriggerContactTest, PartsOfOneBodyNeverMeetButMoveWithIt) {
    GameObject* unit = GameObject::Create("unit");
    unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
    unit->AddComponent<CapsuleCollider>();
    unit->AddComponent<ContactLog>();
    GameObject* sensor = GameObject::Create("sensor", unit->transform());
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    sensor->AddComponent<ContactLog>();
    Block("wall", {10, 0, 0});
    Steps(2);
    EXPECT_TRUE(take().empty());  // the sensor sits inside its own unit

    unit->transform()->SetPosition({9.8f, 0, 0});  // the child sensor goes along
    Steps(1);
    const Events e = take();
    EXPECT_NE(std::find(e.begin(), e.end(), "sensor+wall"), e.end());
    EXPECT_NE(std::find(e.begin(), e.end(), "wall+sensor"), e.end());
}

// A collider that stands still while one of its ancestors moves, or that is hung under a body
// elsewhere, is where its new world pose says, from the next step.
TEST_F(TriggerContactTest, AColliderFollowsAnAncestorThatMovesOrANewParent) {
    GameObject* carrier = GameObject::Create("carrier");
    carrier->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* arm = GameObject::Create("arm", carrier->transform());
    GameObject* sensor = GameObject::Create("sensor", arm->transform());
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    sensor->AddComponent<ContactLog>();
    Block("wall", {10, 0, 0});
    Steps(2);
    EXPECT_TRUE(take().empty());
    carrier->transform()->SetPosition({9.8f, 0, 0});  // two levels up
    Steps(1);
    EXPECT_EQ(take(), (Events{"sensor+wall", "wall+sensor"}));
    GameObject* away = GameObject::Create("away");
    away->AddComponent<Rigidbody>()->SetIsKinematic(true);
    away->transform()->SetPosition({-20, 0, 0});
    sensor->transform()->SetParent(away->transform(), false);  // its local placement kept
    Steps(1);
    EXPECT_EQ(take(), (Events{"sensor-wall", "wall-sensor"}));
}

TEST_F(TriggerContactTest, LayerChangeAndTriggerFlagTakeEffect) {
    GameObject* bullet = Bullet("bullet", {0, 0, 0});
    Block("block", {0, 0, 0})->SetLayer(9);
    bullet->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    Steps(2);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));

    bullet->SetLayer(10);  // a layer that meets 9
    Steps(1);
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));

    bullet->GetComponent<SphereCollider>()->SetIsTrigger(false);  // solid against static: no report
    Steps(1);
    EXPECT_EQ(take(), (Events{"block-bullet", "bullet-block"}));
}

TEST_F(TriggerContactTest, DisabledComponentLeavesTheWorld) {
    GameObject* bullet = Bullet("bullet", {0, 0, 0});
    Block("block", {0, 0, 0});
    Steps(1);
    take();
    bullet->GetComponent<SphereCollider>()->SetEnabled(false);
    // The bullet's own object is still active, so it hears the end as well.
    EXPECT_EQ(take(), (Events{"block-bullet", "bullet-block"}));
    Steps(2);
    EXPECT_TRUE(take().empty());
    bullet->GetComponent<SphereCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(take().size(), 2u);
}

// The overlap of two volumes near where they begin to touch, for every kind of pair: a moving
// trigger (a kinematic body) against a static solid volume at the origin.
TEST_F(TriggerContactTest, VolumesTouchExactlyWhereTheirShapesMeet) {
    enum class Kind { Ball, Box, Capsule };
    struct Volume {
        Kind kind;
        Vector3 size;  // ball: radius; box: edges; capsule: radius, height
        Vector3 turn;  // Euler angles
    };
    struct Case {
        const char* what;
        Volume mover, still;
        Vector3 at;
        bool touch;
    };
    const Volume ball02{Kind::Ball, {0.2f, 0, 0}, {}};
    const Volume ball05{Kind::Ball, {0.5f, 0, 0}, {}};
    const Volume cube{Kind::Box, {1, 1, 1}, {}};
    const Volume turnedCube{Kind::Box, {1, 1, 1}, {0, 45, 0}};
    const Volume tiltedCube{Kind::Box, {1, 1, 1}, {45, 0, 45}};
    const Volume capsule{Kind::Capsule, {0.3f, 2, 0}, {}};
    // Edges across each other, along z and along x, 0.7071 above and below the middles: only
    // the axis across both edges parts them.
    const Volume rolledCube{Kind::Box, {1, 1, 1}, {0, 0, 45}};
    const Volume pitchedCube{Kind::Box, {1, 1, 1}, {45, 0, 0}};
    // A turned cube's vertical edge lies 0.7071 from its middle.
    const Case cases[] = {
        {"balls nearly apart", ball05, ball05, {0.98f, 0, 0}, true},
        {"balls just apart", ball05, ball05, {1.02f, 0, 0}, false},
        {"ball on a face", ball02, cube, {0.68f, 0, 0}, true},
        {"ball off a face", ball02, cube, {0.72f, 0.3f, 0.3f}, false},
        {"ball at a turned edge", ball02, turnedCube, {0.85f, 0, 0}, true},
        {"ball past a turned edge", ball02, turnedCube, {0.95f, 0, 0}, false},
        {"ball off a corner", ball02, cube, {0.62f, 0.62f, 0.62f}, false},
        {"ball in a corner", ball02, cube, {0.58f, 0.58f, 0.58f}, true},
        {"ball on a capsule's side", ball02, capsule, {0.48f, 0, 0}, true},
        {"ball off a capsule's side", ball02, capsule, {0.52f, 0, 0}, false},
        {"ball on a capsule's end", ball02, capsule, {0.44f, 0.9f, 0}, true},
        {"ball off a capsule's end", ball02, capsule, {0.49f, 0.9f, 0}, false},
        {"boxes face to edge", cube, turnedCube, {1.18f, 0, 0}, true},
        {"boxes face to edge apart", cube, turnedCube, {1.24f, 0, 0}, false},
        {"boxes edge to edge", turnedCube, turnedCube, {1.38f, 0, 0}, true},
        {"boxes edge to edge apart", turnedCube, turnedCube, {1.44f, 0, 0}, false},
        {"a tilted box apart across its corner", cube, tiltedCube, {0.9f, 0.9f, 0.9f}, false},
        {"a tilted box met by a face", cube, tiltedCube, {1.1f, 0, 0}, true},
        {"edges across each other meeting", rolledCube, pitchedCube, {0, 1.40f, 0}, true},
        {"edges across each other apart", rolledCube, pitchedCube, {0, 1.43f, 0}, false},
        {"box against a capsule", cube, capsule, {0.75f, 0, 0}, true},
        {"box apart from a capsule", cube, capsule, {0.85f, 0, 0}, false},
    };
    auto make = [](const std::string& name, const Volume& v, Vector3 at, bool mover) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(v.turn);
        Collider* c = nullptr;
        if (v.kind == Kind::Ball) {
            auto* ball = go->AddComponent<SphereCollider>();
            ball->SetRadius(v.size.x);
            c = ball;
        } else if (v.kind == Kind::Box) {
            auto* box = go->AddComponent<BoxCollider>();
            box->SetSize(v.size);
            c = box;
        } else {
            auto* capsule = go->AddComponent<CapsuleCollider>();
            capsule->SetRadius(v.size.x);
            capsule->SetHeight(v.size.y);
            c = capsule;
        }
        if (mover) {
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
            c->SetIsTrigger(true);
        }
        go->AddComponent<ContactLog>();
        return go;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Instance().Reset();
        events.clear();
        make("still", c.still, {}, false);
        GameObject* mover = make("mover", c.mover, {c.at.x + 10.0f, c.at.y, c.at.z}, true);
        Steps(1);
        mover->transform()->SetPosition(c.at);  // from afar, as a shot arrives
        Steps(2);
        EXPECT_EQ(take(), c.touch ? (Events{"mover+still", "still+mover"}) : Events{});
    }
}

TEST_F(TriggerContactTest, ContactsKeepWhileNothingMovesAndFollowAStillColliderThatIsMoved) {
    Bullet("bullet", {0, 0, 0});
    GameObject* block = Block("block", {0.3f, 0, 0});
    Steps(1);
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));
    Steps(20);  // neither moves: the contact stands, nothing is said
    EXPECT_TRUE(take().empty());
    block->transform()->SetPosition({3, 0, 0});  // a static collider moved by hand
    Steps(1);
    EXPECT_EQ(take(), (Events{"block-bullet", "bullet-block"}));
    block->transform()->SetPosition({0.2f, 0, 0});
    Steps(1);
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));
}

TEST_F(TriggerContactTest, AContactGoesOnThroughAChangeOfShapeAndEndsWhenTheShapeNoLongerMeets) {
    GameObject* bullet = Bullet("bullet", {0, 0, 0});
    Block("block", {1.2f, 0, 0});
    auto* ball = bullet->GetComponent<SphereCollider>();
    ball->SetRadius(1.0f);
    Steps(1);
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));
    ball->SetRadius(0.9f);  // still reaching the block
    Steps(2);
    EXPECT_TRUE(take().empty());
    ball->SetRadius(0.3f);
    Steps(1);
    EXPECT_EQ(take(), (Events{"block-bullet", "bullet-block"}));
}

TEST_F(TriggerContactTest, SwitchedOffAndOnBetweenTwoStepsItHearsTheEndAndANewBeginning) {
    GameObject* bullet = Bullet("bullet", {0, 0, 0});
    Block("block", {0, 0, 0});
    Steps(1);
    take();
    auto* ball = bullet->GetComponent<SphereCollider>();
    ball->SetEnabled(false);
    ball->SetEnabled(true);
    EXPECT_EQ(take(), (Events{"block-bullet", "bullet-block"}));
    Steps(1);
    EXPECT_EQ(take(), (Events{"block+bullet", "bullet+block"}));
    Steps(2);
    EXPECT_TRUE(take().empty());
}
}  // namespace
