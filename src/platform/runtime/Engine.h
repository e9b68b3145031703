#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/Coroutine.h"

class SteppedBehaviour;

// A part of the engine that takes part in the frame (input, physics, UI events, audio).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Before anything else in a frame (input is gathered here).
    virtual void BeginFrame() {}
    // Inside each fixed physics step, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // After the per-frame steps (Update), before timed sequences.
    virtual void AfterUpdate() {}
    // After LateUpdate and deferred destruction.
    virtual void EndFrame() {}
    // A scene is about to be built: the objects of the one before are gone (persistent ones
    // excepted). What belongs to a scene as a whole starts afresh here.
    virtual void SceneLoading() {}
    // The engine was reset (tests): forget everything.
    virtual void Reset() {}
};

// The frame loop. One Frame() is: input -> fixed physics steps (FixedUpdate, then the
// physics systems, contacts inside) -> Update -> delayed calls and timed sequences that are
// due -> LateUpdate -> deferred destruction -> scene switch -> end-of-frame systems. The
// backend draws after Frame returns. Components run in the order they were enabled.
class Engine {
  public:
    static Engine& Instance();

    // Runs one frame that took `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    // Destroys every object and forgets all timers, sequences, scene state and clocks
    // (scene builders and templates stay registered). Used between tests.
    void Reset();
    // Ends the run when the program ends: as Reset (every disabling and destruction hook runs,
    // timed sequences end), but the objects' memory is left for the process's end to give back
    // (see World::Clear).
    void End();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    int runningCoroutines() const;
    int pendingInvokes() const { return static_cast<int>(invokes_.size()); }
    int activeBehaviours() const;

    // Scene switching (see SceneManager).
    AsyncOperationPtr RequestSceneLoad(int index);
    void LoadSceneNow(int index);

    // Used by SteppedBehaviour.
    void AddBehaviour(SteppedBehaviour* mb);
    void RemoveBehaviour(SteppedBehaviour* mb);
    void QueueStart(SteppedBehaviour* mb);
    void UnqueueStart(SteppedBehaviour* mb);
    CoroutineId StartCoroutine(SteppedBehaviour* owner, Coroutine::Handle handle);
    void StopCoroutine(SteppedBehaviour* owner, CoroutineId id);
    void StopCoroutines(SteppedBehaviour* owner);
    void AddInvoke(SteppedBehaviour* owner, std::string method, float delay, float repeatRate);
    void CancelInvokes(SteppedBehaviour* owner, const std::string* method);
    bool IsInvoking(const SteppedBehaviour* owner, const std::string* method) const;

  private:
    Engine() = default;
    void Clear(World::Memory memory);
    void FlushStarts();
    void RunInvokes();
    void RunCoroutines();
    void Compact();
    void SwitchScene();
    bool Resume(size_t index);

    struct Routine {
        SteppedBehaviour* owner;
        Coroutine::Handle handle;
        CoroutineId id;
        bool running = false;
        bool stopRequested = false;
    };
    struct DelayedCall {
        SteppedBehaviour* owner;
        std::string method;
        double due;
        float repeat;  // < 0: once
        unsigned long long order;
        bool cancelled = false;
    };

    std::vector<SteppedBehaviour*> behaviours_;
    std::vector<SteppedBehaviour*> pendingStarts_;
    std::vector<Routine> routines_;
    std::vector<DelayedCall> invokes_;
    std::string invokeName_;
    std::vector<EngineSystem*> systems_;
    CoroutineId nextCoroutineId_ = 1;
    unsigned long long nextInvokeOrder_ = 1;
    double fixedAccumulator_ = 0.0;
    bool behavioursDirty_ = false;
    AsyncOperationPtr pendingLoad_;
    AsyncOperationPtr completedLoad_;
};
