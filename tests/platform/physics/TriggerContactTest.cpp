#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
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
}  // namespace
