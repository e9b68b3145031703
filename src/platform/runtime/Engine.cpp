/*
 * Drives the game one frame at a time over its lists of components, waiting starts, timed
 * sequences, delayed calls and systems. Frame sets the clocks, runs the hooks, delayed calls and
 * sequences, and then destroys, switches scene and tidies. Hooks may change these lists while they
 * are walked, so removing a component, sequence or delayed call only blanks or marks its entry,
 * and the erasing waits until the pass is over. Component hooks run through Guarded.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "platform/runtime/Time.h"

namespace {
// An error that escapes a component's hook is logged and ends only that call, as a script
// error would: the frame goes on with the next component.
template <class F>
void Guarded(const SteppedBehaviour* mb, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError("error in " + mb->name() + "." + hook + ": " + e.what());
    } catch (...) {
        Debug::LogError("error in " + mb->name() + "." + hook);
    }
}
}  // namespace

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

// Systems are called in the order they were added. The engine keeps a bare pointer and does not
// delete it.
void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---- behaviours -------------------------------------------------------------------------

void Engine::AddBehaviour(SteppedBehaviour* mb) {
    if (mb->slot_ >= 0) return;
    mb->slot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(mb);
}

void Engine::RemoveBehaviour(SteppedBehaviour* mb) {
    if (mb->slot_ < 0) return;
    // The slot is blanked, not erased: a pass in Frame may be walking the list, and erasing would
    // shift later components so that one is skipped. Compact closes the gaps at the end of the
    // frame.
    behaviours_[static_cast<size_t>(mb->slot_)] = nullptr;
    mb->slot_ = -1;
    behavioursDirty_ = true;
}

void Engine::QueueStart(SteppedBehaviour* mb) {
    if (mb->startQueued_ || mb->started_) return;
    mb->startQueued_ = true;
    pendingStarts_.push_back(mb);
}

void Engine::UnqueueStart(SteppedBehaviour* mb) {
    if (!mb->startQueued_) return;
    mb->startQueued_ = false;
    for (auto& p : pendingStarts_)
        if (p == mb) p = nullptr;
}

int Engine::activeBehaviours() const {
    int n = 0;
    for (auto* mb : behaviours_)
        if (mb) ++n;
    return n;
}

void Engine::FlushStarts() {
    // Start hooks may enable more components; keep going until none is waiting.
    size_t i = 0;
    // The size is read afresh each round and the entry copied out, because Start can append to the
    // list and move its storage.
    while (i < pendingStarts_.size()) {
        SteppedBehaviour* mb = pendingStarts_[i++];
        if (!mb) continue;
        mb->startQueued_ = false;
        // A component disabled while it waited is dropped with startQueued_ cleared, so QueueStart
        // can take it again.
        if (mb->started_ || !mb->isActiveAndEnabled()) continue;
        // Marked before the call, so a Start that throws is not tried again.
        mb->started_ = true;
        Guarded(mb, "Start", [mb] { mb->Start(); });
    }
    pendingStarts_.clear();
}

// Moves live entries down in order and renumbers them: [A, null, B] becomes [A, B], and B's slot_
// goes from 2 to 1. It must not run during a pass over behaviours_.
void Engine::Compact() {
    if (!behavioursDirty_) return;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        SteppedBehaviour* mb = behaviours_[i];
        if (!mb) continue;
        mb->slot_ = static_cast<int>(out);
        behaviours_[out++] = mb;
    }
    behaviours_.resize(out);
    behavioursDirty_ = false;
}

// ---- timed sequences ----------------------------------------------------------------------

CoroutineId Engine::StartCoroutine(SteppedBehaviour* owner, Coroutine::Handle handle) {
    if (!handle) return 0;
    const CoroutineId id = nextCoroutineId_++;
    routines_.push_back({owner, handle, id});
    // Run at once up to the first wait.
    Resume(routines_.size() - 1);
    return id;
}

bool Engine::Resume(size_t index) {
    Routine& r = routines_[index];
    r.running = true;
    // The handle and id are copied first, because the body may start other sequences, and growing
    // routines_ would leave r dangling.
    Coroutine::Handle h = r.handle;
    const CoroutineId id = r.id;
    h.resume();
    // The routine list may have grown while it ran; find the entry again by id.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const Routine& x) { return x.id == id; });
    if (it == routines_.end()) return false;
    it->running = false;
    // A stop asked for while the body ran is carried out here, once it has suspended. The entry
    // stays with a null handle until RunCoroutines erases it, so indices hold.
    if (it->stopRequested || h.done()) {
        h.destroy();
        it->handle = nullptr;
        return false;
    }
    return true;
}

void Engine::StopCoroutine(SteppedBehaviour* owner, CoroutineId id) {
    for (auto& r : routines_) {
        if (r.id != id || r.owner != owner || !r.handle) continue;
        if (r.running) {
            // A sequence that stops itself cannot be destroyed while its body runs; Resume
            // destroys it at the next suspension.
            r.stopRequested = true;
        } else {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
}

void Engine::StopCoroutines(SteppedBehaviour* owner) {
    for (auto& r : routines_) {
        if (r.owner != owner || !r.handle) continue;
        if (r.running) {
            r.stopRequested = true;
        } else {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
}

int Engine::runningCoroutines() const {
    int n = 0;
    for (const auto& r : routines_)
        if (r.handle && !r.stopRequested) ++n;
    return n;
}

void Engine::RunCoroutines() {
    const size_t count = routines_.size();
    // Sequences started during this pass lie beyond count; they have already run to their first
    // wait and are looked at from the next frame.
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        Routine& r = routines_[i];
        if (!r.handle || r.running || r.stopRequested) continue;
        if (!r.handle.promise().Ready()) continue;
        r.handle.promise().wait = Coroutine::Wait::None;
        r.handle.promise().operation.reset();
        Resume(i);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Routine& r) { return !r.handle; }),
                    routines_.end());
}

// ---- delayed calls ------------------------------------------------------------------------

void Engine::AddInvoke(SteppedBehaviour* owner, std::string method, float delay, float repeatRate) {
    invokes_.push_back({owner, std::move(method), Time::timeAsDouble() + std::max(0.0f, delay),
                        repeatRate, nextInvokeOrder_++});
}

// A null method matches each of the owner's calls. Entries are only marked, since RunInvokes may
// be in the middle of the list.
void Engine::CancelInvokes(SteppedBehaviour* owner, const std::string* method) {
    for (auto& c : invokes_)
        if (c.owner == owner && (!method || c.method == *method)) c.cancelled = true;
}

bool Engine::IsInvoking(const SteppedBehaviour* owner, const std::string* method) const {
    for (const auto& c : invokes_)
        if (!c.cancelled && c.owner == owner && (!method || c.method == *method)) return true;
    return false;
}

void Engine::RunInvokes() {
    const double now = Time::timeAsDouble() + kTimeSlack;
    // Due calls run in order of due time, then the order they were made. A call made by a
    // call that runs here waits for a later frame unless it is already due.
    for (;;) {
        size_t best = invokes_.size();
        for (size_t i = 0; i < invokes_.size(); ++i) {
            const DelayedCall& c = invokes_[i];
            if (c.cancelled || c.due > now) continue;
            if (best == invokes_.size() || c.due < invokes_[best].due ||
                (c.due == invokes_[best].due && c.order < invokes_[best].order))
                best = i;
        }
        if (best == invokes_.size()) break;
        DelayedCall& c = invokes_[best];
        SteppedBehaviour* owner = c.owner;
        // The name is kept in a reused buffer: the call may add delayed calls, which can move
        // the entry.
        std::string& method = invokeName_;
        method.assign(c.method);
        if (c.repeat > 0.0f) {
            // The next due time counts from the last one, not from now, so a repeating call
            // catches up after a long frame: due at 1.0 with a repeat of 0.5 and now at 2.1, it
            // runs three times and is left due at 2.5. This comes before the call, because c may
            // dangle once the method has added calls.
            c.due += c.repeat;
            c.order = nextInvokeOrder_++;
        } else {
            c.cancelled = true;
        }
        if (owner->HasMethod(method))
            Guarded(owner, method.c_str(), [&] { owner->CallMethod(method); });
        else
            Debug::LogWarning("delayed call \"" + method + "\" has no method on \"" +
                              owner->name() + "\"");
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const DelayedCall& c) { return c.cancelled; }),
                   invokes_.end());
}

// ---- scenes -------------------------------------------------------------------------------

AsyncOperationPtr Engine::RequestSceneLoad(int index) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneIndex_ = index;
    // A request made in frame 10 is built at the end of frame 11 and reported done at the start of
    // frame 12.
    op->requestFrame_ = Time::frameCount_;
    if (pendingLoad_) Debug::LogWarning("a scene load replaces one that had not finished");
    pendingLoad_ = op;
    return op;
}

void Engine::LoadSceneNow(int index) {
    // The old objects go first, then each system drops its scene state, and only then does the
    // builder make new objects.
    World::Instance().DestroySceneObjects();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoading();
    SceneManager::Build(index);
}

void Engine::SwitchScene() {
    AsyncOperationPtr op = pendingLoad_;
    // Emptied before the build, so a load that the scene builder itself requests is kept as the
    // next one.
    pendingLoad_.reset();
    LoadSceneNow(op->sceneIndex_);
    op->built_ = true;
    op->builtFrame_ = Time::frameCount_;
    completedLoad_ = op;
}

// ---- the frame ----------------------------------------------------------------------------

void Engine::Frame(double realDelta) {
    if (realDelta < 0.0) realDelta = 0.0;
    // Unscaled and real time take the whole frame; game time is capped at maximumDeltaTime and
    // then scaled, so one long stall cannot cause a flood of fixed steps.
    Time::unscaledDeltaTime_ = static_cast<float>(realDelta);
    Time::realtime_ += realDelta;
    const double scaled =
        std::min(realDelta, static_cast<double>(Time::maximumDeltaTime)) * Time::timeScale();
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;
    ++Time::frameCount_;

    if (completedLoad_ && completedLoad_->builtFrame_ < Time::frameCount_) {
        completedLoad_->done_ = true;
        completedLoad_.reset();
    }

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

    // Fixed physics steps for the game time that passed.
    const double fixedStep = Time::fixedDeltaTime_;
    fixedAccumulator_ += scaled;
    // The remainder is carried over: with a 0.02 step, 0.05 of game time from an empty accumulator
    // runs two steps and leaves 0.01. The 1e-9 lets a step run when rounding leaves the sum just
    // short.
    while (fixedAccumulator_ + 1e-9 >= fixedStep) {
        fixedAccumulator_ -= fixedStep;
        Time::fixedTime_ += fixedStep;
        FlushStarts();
        Time::inFixedStep_ = true;
        // The count is taken once, so components enabled during the pass wait for the next one.
        // Additions can move the storage, hence the index.
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            SteppedBehaviour* mb = behaviours_[i];
            if (!mb || !mb->started_ || (mb->skip_ & SteppedBehaviour::kSkipFixed)) continue;
            Guarded(mb, "FixedUpdate", [mb] { mb->FixedUpdate(); });
        }
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(static_cast<float>(fixedStep));
        Time::inFixedStep_ = false;
    }
    // Keep fixed time in step with game time between steps.
    Time::fixedTime_ = std::min(Time::fixedTime_, Time::time_);

    FlushStarts();
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            SteppedBehaviour* mb = behaviours_[i];
            if (!mb || !mb->started_ || (mb->skip_ & SteppedBehaviour::kSkipUpdate)) continue;
            Guarded(mb, "Update", [mb] { mb->Update(); });
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();

    RunInvokes();
    RunCoroutines();

    // A component queued for Start during Update, a delayed call or a sequence starts here, so it
    // can get its first LateUpdate in this frame, before its first Update.
    FlushStarts();
    {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n; ++i) {
            SteppedBehaviour* mb = behaviours_[i];
            if (!mb || !mb->started_ || (mb->skip_ & SteppedBehaviour::kSkipLate)) continue;
            Guarded(mb, "LateUpdate", [mb] { mb->LateUpdate(); });
        }
    }

    World::Instance().FlushDestroyed();
    if (pendingLoad_ && pendingLoad_->requestFrame_ < Time::frameCount_) SwitchScene();
    Compact();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void Engine::Reset() {
    Clear(World::Memory::Free);
}

void Engine::End() {
    Clear(World::Memory::LeaveToExit);
}

void Engine::Clear(World::Memory memory) {
    pendingLoad_.reset();
    completedLoad_.reset();
    // The world goes first, while the lists are still filled: hooks that run as objects go may
    // call RemoveBehaviour or stop sequences, which look into those lists.
    World::Instance().Clear(memory);
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    pendingStarts_.clear();
    behaviours_.clear();
    behavioursDirty_ = false;
    fixedAccumulator_ = 0.0;
    Time::deltaTime_ = 0.0f;
    Time::unscaledDeltaTime_ = 0.0f;
    Time::time_ = 0.0;
    Time::fixedTime_ = 0.0;
    Time::realtime_ = 0.0;
    Time::frameCount_ = 0;
    Time::timeScale_ = 1.0f;
    Time::held_ = false;
    Time::inFixedStep_ = false;
    SceneManager::active_ = -1;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Reset();
}
