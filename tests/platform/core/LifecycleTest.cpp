/*
 * Checks in what order, and in which frame, component hooks run while objects are created,
 * switched on and off, messaged, destroyed or cleared in bulk. Recorder components append a line
 * per hook to one shared list; a test acts on the engine, steps it by frames, then takes the list
 * and compares it whole, so a missing, extra or misplaced hook fails. Tests with several scenarios
 * reset the engine between them and drop what was logged before. Ref handles tell when an object
 * has really gone.
 */
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "support/EngineFixture.h"

namespace {
// Shared by the whole namespace because AddComponent<Recorder>() takes no arguments, so a
// component has no other way to be handed a log.
std::vector<std::string> events;

// Records every hook it sees as "<object>.<hook>".
class Recorder : public SteppedBehaviour {
  public:
    void Awake() override { log("Awake"); }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void Update() override { log("Update"); }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }

  private:
    // The name is read from the object as the hook runs, so the object must still be usable even
    // in OnDestroy.
    void log(const char* hook) { events.push_back(gameObject()->name() + "." + hook); }
};

using Events = std::vector<std::string>;

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so that nothing logged by an earlier test or by the
        // set-up itself counts.
        events.clear();
    }
    // Hands over the log and leaves it empty, so each call returns just what happened since the
    // one before. Calling it without using the result is how tests discard the set-up's hooks.
    static Events take() {
        Events e;
        e.swap(events);
        return e;
    }
};

// The "--" entries are pushed by the steps themselves: they split hooks that ran at once from
// those that waited for a later step.
TEST_F(LifecycleTest, HookOrderTable) {
    struct Case {
        const char* name;
        std::function<void()> act;
        Events expected;
    };
    // Each case starts from a fresh engine; `act` runs the steps and the hooks are compared.
    const std::vector<Case> cases = {
        {"created active",
         [] {
             // Awake and OnEnable run inside AddComponent, before the marker; Start and Update
             // wait for the frame.
             GameObject::Create("a")->AddComponent<Recorder>();
             events.push_back("--");
             Engine::Instance().Frame(1.0 / 60);
         },
         {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update"}},
        {"created inactive, activated later",
         [] {
             // The build bracket holds the hooks back while the object is put together. It is
             // inactive by the time FinishBuild is called, so even the frame that follows logs
             // nothing, and Awake comes with the first activation.
             World::Instance().BeginBuild();
             GameObject* go = GameObject::Create("a");
             go->AddComponent<Recorder>();
             go->SetActive(false);
             World::Instance().EndBuild();
             World::Instance().FinishBuild(go);
             Engine::Instance().Frame(1.0 / 60);
             events.push_back("--");
             go->SetActive(true);
             Engine::Instance().Frame(1.0 / 60);
         },
         {"--", "a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
        {"deactivated and reactivated",
         [] {
             GameObject* go = GameObject::Create("a");
             go->AddComponent<Recorder>();
             Engine::Instance().Frame(1.0 / 60);
             // Off and on again costs one OnDisable and one OnEnable. Awake and Start belong to
             // the component's first time and do not come back.
             go->SetActive(false);
             go->SetActive(true);
             Engine::Instance().Frame(1.0 / 60);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}},
        {"component disabled while object stays active",
         [] {
             GameObject* go = GameObject::Create("a");
             auto* r = go->AddComponent<Recorder>();
             Engine::Instance().Frame(1.0 / 60);
             r->SetEnabled(false);
             // Adds nothing to the log: a disabled component gets no Update, though its object is
             // still active.
             Engine::Instance().Frame(1.0 / 60);
             r->SetEnabled(true);
             Engine::Instance().Frame(1.0 / 60);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}},
        {"child under an inactive parent",
         [] {
             GameObject* parent = GameObject::Create("p");
             parent->SetActive(false);
             GameObject* child = GameObject::Create("c", parent->transform());
             child->AddComponent<Recorder>();
             Engine::Instance().Frame(1.0 / 60);
             events.push_back("--");
             // Activating the parent wakes the child's component within this call. No frame
             // follows, so the expected list ends before Start.
             parent->SetActive(true);
         },
         {"--", "c.Awake", "c.OnEnable"}},
        {"destroy during a frame",
         [] {
             GameObject* go = GameObject::Create("a");
             go->AddComponent<Recorder>();
             Ref<GameObject> ref(go);
             Engine::Instance().Frame(1.0 / 60);
             // Destroy only requests the end: the reference still reads as alive, the object gets
             // one more Update in the next frame, and OnDisable and OnDestroy follow in that same
             // frame.
             Object::Destroy(go);
             events.push_back(ref ? "alive" : "gone");
             Engine::Instance().Frame(1.0 / 60);
             events.push_back(ref ? "alive" : "gone");
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "alive", "a.Update", "a.OnDisable",
          "a.OnDestroy", "gone"}},
        {"activated again before its first frame",
         [] {
             GameObject* go = GameObject::Create("a");
             go->AddComponent<Recorder>();
             // The component has not started yet. Turning it off and on neither loses the pending
             // Start nor doubles it.
             go->SetActive(false);
             go->SetActive(true);
             Engine::Instance().Frame(1.0 / 60);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}},
    };
    for (const auto& c : cases) {
        // Without this, objects left by the previous case would go on updating and log into this
        // one.
        Engine::Instance().Reset();
        events.clear();
        c.act();
        EXPECT_EQ(take(), c.expected) << c.name;
    }
}

// Destruction asked for before the first frame still lets that frame run Start and Update once.
// The second frame is there to show that nothing comes after OnDestroy.
TEST_F(LifecycleTest, DestroyedObjectNeverStartsOrUpdatesAgain) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    Object::Destroy(go);
    Frames(2);
    EXPECT_EQ(take(), (Events{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                              "a.OnDestroy"}));
}

// Destroying a few objects or a whole hierarchy of many leaves every other object in creation
// order, and each destroyed one's hooks run and its references go to none.
TEST_F(LifecycleTest, DestroyingFewOrManyObjectsKeepsTheRestInOrder) {
    // Size counts the root, so 2 dooms root and c1, while 200 dooms root and c1 to c199.
    for (const int size : {2, 200}) {
        SCOPED_TRACE(size);
        Engine::Instance().Reset();
        events.clear();
        GameObject* before = GameObject::Create("before");
        GameObject* root = GameObject::Create("root");
        std::vector<Ref<GameObject>> doomed{root};
        for (int i = 1; i < size; ++i) {
            // Odd numbers hang under the root and even ones under the object made just before: c1
            // under root, c2 under c1, c3 under root. The hierarchy is thus both wide and nested.
            GameObject* parent = i % 2 ? root : doomed.back().get();
            doomed.push_back(GameObject::Create("c" + std::to_string(i), parent->transform()));
        }
        // One recorder on the last object is enough to see the hooks run. Both sizes are even, so
        // that object, c1 or c199, is a direct child of the root.
        doomed.back()->AddComponent<Recorder>();
        GameObject* after = GameObject::Create("after");
        GameObject* child = GameObject::Create("child", after->transform());
        Frames(1);
        take();
        Object::Destroy(root);
        Frames(1);
        for (const Ref<GameObject>& go : doomed) EXPECT_FALSE(go);
        const std::string last = "c" + std::to_string(size - 1);
        EXPECT_EQ(take(), (Events{last + ".Update", last + ".OnDisable", last + ".OnDestroy"}));
        // The survivors were made on both sides of the doomed group, so closing the gap must not
        // swap them.
        std::vector<GameObject*> left(World::Instance().Objects().begin(),
                                      World::Instance().Objects().end());
        EXPECT_EQ(left, (std::vector<GameObject*>{before, after, child}));
    }
}

// A destruction hook that asks for the destruction of an object under its own, which goes
// with it anyway: the request must not reach the freed object afterwards.
TEST_F(LifecycleTest, AHookDestroyingAChildOfTheDoomedObjectIsHarmless) {
    class DestroysChild : public SteppedBehaviour {
      public:
        Ref<GameObject> child;
        void OnDestroy() override {
            events.push_back("parent.OnDestroy");
            // By now the child's own OnDestroy has run, as the expected list shows, since children
            // go before their parent. The reference is tested first because it may already read as
            // none.
            if (child) Object::Destroy(child.get());
        }
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    parent->AddComponent<DestroysChild>()->child = child;
    Frames(1);
    take();
    // A separate reference, since the one inside the parent's component goes away with the parent.
    Ref<GameObject> childRef = child;
    Object::Destroy(parent);
    // The first frame carries out the destruction; the second would bring out a request left over
    // from the hook.
    Frames(2);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(World::Instance().Objects().empty());
    EXPECT_EQ(take(),
              (Events{"child.Update", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
}

TEST_F(LifecycleTest, TemplateHooksRunAfterPlacement) {
    // Static because a local class cannot use the test's ordinary local variables.
    static Vector3 seenAt;
    class Probe : public SteppedBehaviour {
      public:
        void OnEnable() override { seenAt = transform()->position(); }
    };
    // The builder never mentions a position. If OnEnable ran while it was building, the probe
    // would not see the (3, 4, 5) given to Instantiate.
    Template t("probe", [] {
        GameObject* root = GameObject::Create("probe");
        root->AddComponent<Probe>();
        GameObject::Create("child", root->transform());
        return root;
    });
    GameObject* go = Instantiate(&t, Vector3(3, 4, 5), Quaternion::identity());
    EXPECT_EQ(seenAt, Vector3(3, 4, 5));
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_NE(go->transform()->Find("child"), nullptr);
}

TEST_F(LifecycleTest, MessagesReachEveryMatchingComponentAndBroadcastGoesDown) {
    static int hits = 0;
    class Receiver : public SteppedBehaviour {
      public:
        // Messages are looked up by this registered name, so the string must match the one sent.
        Receiver() { RegisterMethod("Hit", &Receiver::Hit); }
        void Hit(int amount) { hits += amount; }
    };
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Receiver>();
    parent->AddComponent<Receiver>();
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Receiver>();
    // The counter is static and would keep its value if the test ran again in the same process.
    hits = 0;
    parent->SendMessage("Hit", 1);
    EXPECT_EQ(hits, 2);
    // Two receivers on the parent and one on the child add 10 each: 2 + 30 = 32.
    parent->BroadcastMessage("Hit", 10);
    EXPECT_EQ(hits, 32);
    parent->SendMessage("NoSuchMethod");  // no receiver is fine
    child->SetActive(false);
    // The inactive child is passed over, so only the parent's two receivers add 100 each: 32 + 200
    // = 232.
    parent->BroadcastMessage("Hit", 100);
    EXPECT_EQ(hits, 232);
}
// Clearing everything at once runs the same hooks in the same order whether the memory is freed
// or left for the process's end, and either way every reference reads as destroyed and the
// world is empty and usable afterwards; only a left object is never freed.
TEST_F(LifecycleTest, ClearingRunsTheSameHooksWhateverBecomesOfTheMemory) {
    static int freed = 0;
    // Logs like a Recorder and also counts destructor runs, which tells freed memory apart from an
    // object that merely reads as destroyed.
    class Counted : public Recorder {
      public:
        ~Counted() override { ++freed; }
    };
    for (World::Memory memory : {World::Memory::Free, World::Memory::LeaveToExit}) {
        const bool freeing = memory == World::Memory::Free;
        SCOPED_TRACE(freeing ? "freed" : "left to exit");
        Engine::Instance().Reset();
        freed = 0;
        GameObject* root = GameObject::Create("root");
        root->AddComponent<Counted>();
        GameObject* child = GameObject::Create("child", root->transform());
        Counted* counted = child->AddComponent<Counted>();
        GameObject* asleep = GameObject::Create("asleep");
        asleep->AddComponent<Counted>();
        Engine::Instance().Frame(1.0 / 60);
        // Already disabled before the clearing, so this object gets OnDestroy without a second
        // OnDisable.
        asleep->SetActive(false);
        const Ref<GameObject> refs[] = {root, child, asleep};
        const Ref<Counted> component(counted);
        take();

        World::Instance().Clear(memory);
        // Disabling goes from parent to child, destruction from child to parent.
        EXPECT_EQ(take(), (Events{"root.OnDisable", "child.OnDisable", "child.OnDestroy",
                                  "root.OnDestroy", "asleep.OnDestroy"}));
        for (const Ref<GameObject>& ref : refs) EXPECT_FALSE(ref);
        EXPECT_FALSE(component);
        EXPECT_EQ(World::Instance().objectCount(), 0);
        EXPECT_EQ(freed, freeing ? 3 : 0);

        // The world goes on as before: what is made next is freed as usual.
        GameObject::Create("next")->AddComponent<Counted>();
        EXPECT_EQ(World::Instance().objectCount(), 1);
        World::Instance().Clear();
        // No frame ran for this object, so Start and Update are absent, yet it is still disabled
        // and destroyed in order.
        EXPECT_EQ(take(),
                  (Events{"next.Awake", "next.OnEnable", "next.OnDisable", "next.OnDestroy"}));
        // Clear without an argument frees, adding one to the earlier count: 3 + 1 when freeing, 0
        // + 1 when the first three were left.
        EXPECT_EQ(freed, freeing ? 4 : 1);
    }
}
}  // namespace
