#include "platform/runtime/Coroutine.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"

void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("timed sequence ended by an error: ") + e.what());
    } catch (...) {
        Debug::LogError("timed sequence ended by an unknown error");
    }
}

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
        case Wait::Operation:
            return !operation || operation->isDone();
        case Wait::Condition:
            return !condition || condition();
    }
    return true;
}
