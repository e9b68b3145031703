#include <string>
#include <vector>

#include "battle/ObjectBuffer.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace {
// Notes where its object stood each time it was switched on.
class PlaceProbe : public SteppedBehaviour {
  public:
    std::vector<Vector3> enabledAt;
    std::vector<Quaternion> enabledTurned;

  protected:
    void OnEnable() override {
        enabledAt.push_back(transform()->position());
        enabledTurned.push_back(transform()->rotation());
    }
};

// A pooled object with a glow child that it may switch off itself.
const Template* Probe() {
    static const Template* t = Template::Register("test.pool.probe", [] {
        GameObject* root = GameObject::Create("Probe");
        root->AddComponent<PlaceProbe>();
        GameObject::Create("Glow", root->transform());
        return root;
    });
    return t;
}

class ObjectBufferTest : public EngineTest {
  protected:
    // A registry with pools of the given sizes, all made from the probe.
    static ObjectBuffer* MakeRegistry(const std::vector<int>& sizes) {
        World& world = World::Instance();
        world.BeginBuild();
        GameObject* go = GameObject::Create("ObjectBuffer");
        auto* registry = go->AddComponent<ObjectBuffer>();
        for (int size : sizes) {
            Buffer pool;
            pool.prefab = Probe();
            pool.bufferSize = size;
            registry->buffer.push_back(pool);
        }
        world.EndBuild();
        world.FinishBuild(go);
        return registry;
    }
    static GameObject* Take(int key, Vector3 at = Vector3::zero()) {
        return ObjectBuffer::InstantiateObject(key, at, Quaternion::identity());
    }
    static GameObject* Slot(ObjectBuffer* r, int key, int slot) {
        return r->buffer[static_cast<size_t>(key)].objects[static_cast<size_t>(slot)].get();
    }
};

TEST_F(ObjectBufferTest, PreMadeInstancesAreInactiveAndTheRegistryIsPublished) {
    ObjectBuffer* r = MakeRegistry({3, 2});
    EXPECT_EQ(ObjectBuffer::instance.get(), r);
    for (int key : {0, 1})
        for (const Ref<GameObject>& obj : r->buffer[static_cast<size_t>(key)].objects) {
            ASSERT_TRUE(obj);
            EXPECT_FALSE(obj->activeSelf());
            EXPECT_FALSE(obj->transform()->Find("Glow")->gameObject()->activeSelf());
            EXPECT_EQ(obj->name(), "Probe");
        }
}

TEST_F(ObjectBufferTest, AFullPoolMakesAnOverflowInstanceThatIsDestroyedWhenHandedBack) {
    ObjectBuffer* r = MakeRegistry({3});
    EXPECT_EQ(Take(0), Slot(r, 0, 0));
    EXPECT_EQ(Take(0), Slot(r, 0, 1));
    EXPECT_EQ(Take(0), Slot(r, 0, 2));
    Ref<GameObject> extra = Take(0);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->name(), "CanDestroy");
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_EQ(r->buffer[0].index, 0);  // a full round brings the cursor back

    ObjectBuffer::DestroyBufferObject(extra.get());
    EXPECT_FALSE(extra->activeSelf());  // out of play at once
    Frames(1);
    EXPECT_FALSE(extra);  // and gone at the end of the frame

    // A pre-made instance handed back is served again, and kept.
    GameObject* second = Slot(r, 0, 1);
    ObjectBuffer::DestroyBufferObject(second);
    Frames(1);
    EXPECT_EQ(Take(0), second);
    EXPECT_EQ(second->name(), "Probe");
}

TEST_F(ObjectBufferTest, TheSearchStartsAfterTheSlotHandedOutLast) {
    // Steps on a pool of three: "T<n>" takes and expects slot n ("TX": an overflow instance),
    // "B<n>" hands slot n back.
    const std::vector<std::string> cases = {
        "T0 T1 B1 T2 T1",        // slot 1 free again, yet the search starts at slot 2
        "T0 T1 T2 B2 B0 T0 T2",  // after the last slot the search wraps to slot 0
        "T0 T1 T2 TX B1 T1",     // an overflow leaves the cursor where the search began
        "T0 B0 T1 T2 T0",        // every slot visited once before slot 0 comes round again
    };
    for (const std::string& steps : cases) {
        Engine::Instance().Reset();
        ObjectBuffer* r = MakeRegistry({3});
        for (size_t i = 0; i + 1 < steps.size(); i += 3) {
            const char op = steps[i];
            const char arg = steps[i + 1];
            if (op == 'B') {
                ObjectBuffer::DestroyBufferObject(Slot(r, 0, arg - '0'));
                continue;
            }
            GameObject* got = Take(0);
            ASSERT_TRUE(got) << steps;
            if (arg == 'X')
                EXPECT_EQ(got->name(), "CanDestroy") << steps << " at " << i;
            else
                EXPECT_EQ(got, Slot(r, 0, arg - '0')) << steps << " at " << i;
        }
    }
}

TEST_F(ObjectBufferTest, EnablingHooksSeeTheRequestedPlace) {
    MakeRegistry({2});
    const Vector3 at(4, 0.5f, -7);
    const Quaternion turned = Quaternion::Euler(-90, 30, 0);
    GameObject* got = ObjectBuffer::InstantiateObject(0, at, turned);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->activeInHierarchy());
    auto* probe = got->GetComponent<PlaceProbe>();
    ASSERT_FALSE(probe->enabledAt.empty());
    EXPECT_EQ(probe->enabledAt.back(), at);
    EXPECT_EQ(probe->enabledTurned.back(), turned);
}

TEST_F(ObjectBufferTest, ChildrenSwitchedOffByTheObjectAreOnAgainWhenItIsNextTaken) {
    ObjectBuffer* r = MakeRegistry({1});
    GameObject* got = Take(0);
    GameObject* glow = got->transform()->Find("Glow")->gameObject();
    EXPECT_TRUE(glow->activeInHierarchy());
    glow->SetActive(false);  // the object dims its own glow while in play
    ObjectBuffer::DestroyBufferObject(got);
    EXPECT_FALSE(got->activeSelf());
    ASSERT_EQ(Take(0), Slot(r, 0, 0));
    EXPECT_TRUE(glow->activeInHierarchy());
}

TEST_F(ObjectBufferTest, ARestartedSceneIsServedByItsNewRegistry) {
    ObjectBuffer* first = MakeRegistry({1});
    GameObject* firstRoot = first->gameObject();
    Object::Destroy(firstRoot);
    Frames(1);
    EXPECT_EQ(Take(0), nullptr);  // the old registry is gone: nothing is served

    ObjectBuffer* second = MakeRegistry({1});
    EXPECT_EQ(ObjectBuffer::instance.get(), second);
    EXPECT_EQ(Take(0), Slot(second, 0, 0));
}

TEST_F(ObjectBufferTest, RequestsThatNoPoolCanServeReturnNone) {
    ObjectBuffer* r = MakeRegistry({0, 2});
    r->buffer[1].prefab = nullptr;  // a pool whose template is missing
    for (int key : {-1, 0, 1, 2, 42}) EXPECT_EQ(Take(key), nullptr) << "key " << key;
}

TEST_F(ObjectBufferTest, HandingBackSomethingThatIsNotPooled) {
    GameObject* plain = GameObject::Create("Loose");
    GameObject* child = GameObject::Create("Child", plain->transform());
    ObjectBuffer::DestroyBufferObject(plain);
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_FALSE(child->activeSelf());
    ObjectBuffer::DestroyBufferObject(plain);  // again: still just off
    Ref<GameObject> named = GameObject::Create("CanDestroy");
    ObjectBuffer::DestroyBufferObject(named.get());
    ObjectBuffer::DestroyBufferObject(nullptr);
    Frames(1);
    EXPECT_TRUE(plain->alive());
    EXPECT_FALSE(named);
}
}  // namespace
