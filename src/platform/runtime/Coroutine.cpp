/*
 * Supplies the memory, waits and error handling of timed sequences. Awaiting something records in
 * the promise what to wait for and suspends; Ready later tests that record. Frames that end go
 * back to a free list by size, from which new ones are taken first.
 */
#include "platform/runtime/Coroutine.h"

#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"

namespace {
// Free frames by size class (multiples of 64 bytes); larger frames go to the heap directly.
constexpr std::size_t kFrameClass = 64;
// Classes 1 to 63 are pooled, so frames up to 4032 bytes are reused. The lists have no lock:
// create and destroy sequences on one thread.
constexpr std::size_t kPooledClasses = 64;
std::vector<void*>& freeFrames(std::size_t sizeClass) {
    // Never destroyed: the frames it holds stay reachable until the process ends.
    static std::vector<void*>* lists = new std::vector<void*>[kPooledClasses];
    return lists[sizeClass];
}
}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = (size + kFrameClass - 1) / kFrameClass;
    if (sizeClass >= kPooledClasses) return ::operator new(size);
    std::vector<void*>& list = freeFrames(sizeClass);
    if (!list.empty()) {
        void* frame = list.back();
        list.pop_back();
        return frame;
    }
    // Allocates the full class size, not `size`, because the block may later serve any frame of
    // its class: 200 bytes fall in class 4 and get 256.
    return ::operator new(sizeClass* kFrameClass);
}

// The class must be worked out exactly as in operator new, or a block could return to a list whose
// frames are larger than it.
void Coroutine::promise_type::operator delete(void* frame, std::size_t size) {
    const std::size_t sizeClass = (size + kFrameClass - 1) / kFrameClass;
    if (sizeClass >= kPooledClasses) {
        ::operator delete(frame);
        return;
    }
    freeFrames(sizeClass).push_back(frame);
}

// Rethrows to learn the type, logs it and lets nothing out to whoever resumed the sequence, which
// then ends as if it had finished.
void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("timed sequence ended by an error: ") + e.what());
    } catch (...) {
        Debug::LogError("timed sequence ended by an unknown error");
    }
}

// The deadline is fixed at the await: 0.5 seconds awaited at game time 2.0 ends at 2.5. Even a
// wait of 0 suspends.
std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::GameTime;
    until = Time::timeAsDouble() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealTime;
    until = Time::realtimeAsDouble() + static_cast<double>(w.seconds);
    return {};
}

// Awaited in frame 10, the wait is over from frame 11 on.
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Condition;
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(AsyncOperationPtr op) {
    wait = Wait::Operation;
    operation = std::move(op);
    return {};
}

bool Coroutine::promise_type::Ready() const {
    // A tiny tolerance keeps a wait of exactly N frame steps from slipping a frame through
    // floating-point rounding.
    constexpr double kSlack = kTimeSlack;
    switch (wait) {
        case Wait::None:
            return true;
        case Wait::GameTime:
            return Time::timeAsDouble() + kSlack >= until;
        case Wait::RealTime:
            return Time::realtimeAsDouble() + kSlack >= until;
        case Wait::Frame:
            return Time::frameCount() > frame;
        // A null operation counts as done, so awaiting one cannot hang the sequence.
        case Wait::Operation:
            return !operation || operation->isDone();
        // An empty condition counts as met; calling it would throw.
        case Wait::Condition:
            return !condition || condition();
    }
    return true;
}
