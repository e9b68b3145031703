/*
 * Checks when coroutines, delayed calls and scene loads take effect, by stepping the engine a set
 * number of frames or seconds and comparing a log of strings. Messages and coroutines on a test
 * component append to one shared log, which the fixture empties before each test, so the order of
 * entries is the order of execution. The scene test keeps a second log for lifecycle calls and
 * clears it itself.
 */
#include <string>
#include <vector>

#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "support/EngineFixture.h"

namespace {
std::vector<std::string> log;

class Sequencer : public SteppedBehaviour {
  public:
    Sequencer() {
        // Invoke and CancelInvoke name a call by string, so each name the tests use is registered
        // here with its handler.
        RegisterMessage("A", [](const MessageArg&) { log.push_back("A"); });
        RegisterMessage("B", [](const MessageArg&) { log.push_back("B"); });
        RegisterMessage("Tick", [](const MessageArg&) { log.push_back("Tick"); });
    }
    Coroutine GameWait(float s) {
        co_await WaitForSeconds{s};
        log.push_back("game");
    }
    Coroutine RealWait(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real");
    }
    Coroutine TwoFrames() {
        // Runs inside StartCoroutine itself, before any frame has passed, since nothing is awaited
        // ahead of it.
        log.push_back("f0");
        co_await NextFrame{};
        log.push_back("f1");
        co_await NextFrame{};
        log.push_back("f2");
    }
};

class TimedTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        log.clear();
        seq = GameObject::Create("s")->AddComponent<Sequencer>();
    }
    // Made anew for each test and never deleted by the fixture.
    Sequencer* seq = nullptr;
};

TEST_F(TimedTest, GameTimeWaitNeverEndsAtTimeScaleZeroButRealTimeWaitDoes) {
    Time::SetTimeScale(0.0f);
    seq->StartCoroutine(seq->GameWait(1.0f));
    seq->StartCoroutine(seq->RealWait(1.0f));
    // Three seconds at scale zero add nothing to the game-time wait, so only the real-time one
    // ends; the other is still pending and ends once the scale is back at 1.
    RunFor(3.0);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    Time::SetTimeScale(1.0f);
    RunFor(1.1);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TimedTest, GameTimeWaitEndsOnTheFrameItIsDue) {
    seq->StartCoroutine(seq->GameWait(1.0f));
    // One second is 60 frames: after 59 the wait is still open, and the 60th must end it.
    Frames(59);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"game"});
}

TEST_F(TimedTest, AFloatWaitOfWholeFramesDoesNotSlipAFrame) {
    // 0.3 s is 18 frames of 1/60 s. Comparing the tiny excess exactly would push the end to frame
    // 19, so both kinds of wait must tolerate it.
    seq->StartCoroutine(seq->GameWait(0.3f));  // 0.3f is a little more than 0.3
    seq->Invoke("Tick", 0.3f);
    Frames(17);
    EXPECT_TRUE(log.empty());
    Frames(1);
    // Both fall due on frame 18, and the delayed call runs ahead of the coroutine although the
    // coroutine was started first.
    EXPECT_EQ(log, (std::vector<std::string>{"Tick", "game"}));
}

TEST_F(TimedTest, SequenceRunsAtOnceThenOncePerFrame) {
    seq->StartCoroutine(seq->TwoFrames());
    EXPECT_EQ(log, std::vector<std::string>{"f0"});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"f0", "f1"}));
    // Only one resumption is left, so the four further frames must add nothing.
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(TimedTest, DeactivationEndsTheSequenceForGoodButDisablingDoesNot) {
    seq->StartCoroutine(seq->GameWait(0.5f));
    seq->SetEnabled(false);
    RunFor(0.6);
    EXPECT_EQ(log, std::vector<std::string>{"game"});

    log.clear();
    seq->SetEnabled(true);
    seq->StartCoroutine(seq->GameWait(0.5f));
    seq->gameObject()->SetActive(false);
    // No frame passes between the two calls, so deactivation itself ends the coroutine and
    // reactivation does not bring it back.
    seq->gameObject()->SetActive(true);
    RunFor(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Engine::Instance().runningCoroutines(), 0);
}

TEST_F(TimedTest, DelayedCallsRunByDueTimeThenCallOrder) {
    seq->Invoke("B", 0.5f);
    seq->Invoke("A", 0.5f);
    seq->Invoke("Tick", 0.2f);
    RunFor(1.0);
    // Tick was requested last but is due first; B and A tie at 0.5 s and keep the order of their
    // calls.
    EXPECT_EQ(log, (std::vector<std::string>{"Tick", "B", "A"}));
}

TEST_F(TimedTest, CancelInvokeByNameCancelsOnlyThatName) {
    seq->Invoke("A", 0.5f);
    seq->Invoke("B", 0.5f);
    seq->CancelInvoke("A");
    EXPECT_FALSE(seq->IsInvoking("A"));
    EXPECT_TRUE(seq->IsInvoking("B"));
    RunFor(1.0);
    EXPECT_EQ(log, std::vector<std::string>{"B"});
}

TEST_F(TimedTest, DelayedCallsSurviveDeactivationAndEndWithDestruction) {
    seq->InvokeRepeating("Tick", 0.25f, 0.25f);
    seq->gameObject()->SetActive(false);
    // Calls fall due at 0.25 and 0.5 s; the third, at 0.75 s, would come only after the
    // destruction below.
    RunFor(0.55);
    EXPECT_EQ(log.size(), 2u);
    Object::Destroy(seq->gameObject());
    RunFor(1.0);
    EXPECT_EQ(log.size(), 2u);
}

// ---- scenes ---------------------------------------------------------------------------------

std::vector<std::string> sceneLog;

class SceneProbe : public SteppedBehaviour {
  public:
    void Awake() override { sceneLog.push_back(gameObject()->name() + ".Awake"); }
    void Start() override { sceneLog.push_back(gameObject()->name() + ".Start"); }
    void OnDestroy() override { sceneLog.push_back(gameObject()->name() + ".OnDestroy"); }
};

class Loader : public SteppedBehaviour {
  public:
    Coroutine Load(int index) {
        AsyncOperationPtr op = SceneManager::LoadSceneAsync(index);
        co_await op;
        sceneLog.push_back("loaded at frame " + std::to_string(Time::frameCount()));
    }
};

TEST_F(TimedTest, SceneLoadKeepsPersistentObjectsAndReportsDoneTheFrameAfterBuilding) {
    sceneLog.clear();
    SceneManager::Register(91, "first",
                           [] { GameObject::Create("old")->AddComponent<SceneProbe>(); });
    SceneManager::Register(92, "second",
                           [] { GameObject::Create("new")->AddComponent<SceneProbe>(); });
    SceneManager::LoadScene(91);
    GameObject* keeper = GameObject::Create("keeper");
    // Never marked persistent itself: it must survive through its parent, and its probe would log
    // an OnDestroy if it did not.
    GameObject* keptChild = GameObject::Create("keptChild", keeper->transform());
    keptChild->AddComponent<SceneProbe>();
    Object::DontDestroyOnLoad(keeper);
    // The coroutine awaiting the load sits on the persistent object, so the scene change does not
    // end it.
    auto* loader = keeper->AddComponent<Loader>();
    Frames(1);
    // Drops the entries of the first scene's set-up, leaving only what the second load causes.
    sceneLog.clear();

    Time::SetTimeScale(0.0f);  // loading goes on while the game is paused
    const int requestFrame = Time::frameCount();
    loader->StartCoroutine(loader->Load(92));
    Frames(1);
    // The first frame destroys the old scene's object before building the new one; Start and the
    // awaiting coroutine follow a frame later, in that order.
    EXPECT_EQ(sceneLog, (std::vector<std::string>{"old.OnDestroy", "new.Awake"}));
    Frames(1);
    EXPECT_EQ(sceneLog,
              (std::vector<std::string>{"old.OnDestroy", "new.Awake", "new.Start",
                                        "loaded at frame " + std::to_string(requestFrame + 2)}));
    EXPECT_TRUE(keptChild->alive());
    EXPECT_EQ(SceneManager::activeSceneIndex(), 92);
}
}  // namespace
