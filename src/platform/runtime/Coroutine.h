#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

#include "platform/runtime/AsyncOperation.h"

// Awaitables of a timed sequence.
struct WaitForSeconds {
    float seconds;  // of game time: never ends while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds;  // of real time
};
struct NextFrame {};  // resumes in the next frame, after the per-frame steps
struct WaitUntil {
    std::function<bool()> condition;  // checked once a frame
};

// A timed sequence: a C++20 coroutine owned by a component and started with
// SteppedBehaviour::StartCoroutine. It runs at once until its first wait, then the frame loop
// resumes it once its wait is over (after the per-frame steps). It keeps running while its
// component is disabled and ends when its object is deactivated or destroyed.
class Coroutine {
  public:
    enum class Wait { None, GameTime, RealTime, Frame, Operation, Condition };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0.0;
        int frame = 0;
        AsyncOperationPtr operation;
        std::function<bool()> condition;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Frames come from a free list of their own: a sequence started again and again (a
        // turret's volley, a weapon's burst) allocates nothing once the list is warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(AsyncOperationPtr op);
        // True when the wait is over.
        bool Ready() const;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    Handle handle_;
};

// Identifies a running sequence for StopCoroutine; 0 is none.
using CoroutineId = unsigned long long;
