/*
 * Turns raw touch and key events into one steady picture of the input per frame. The Queue
 * functions only append to a shared queue; BeginFrame drains it in order, applies what the frame
 * can still take and leaves the rest queued for the next one. The static getters read what
 * BeginFrame last wrote, so their answers hold until the next BeginFrame or Reset. Nothing here
 * locks, so queueing, BeginFrame and the getters belong on one thread.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/runtime/Time.h"

Input& Input::Instance() {
    static Input input;
    return input;
}

Input::Input() {
    Engine::Instance().AddSystem(this);
}

// KeyCode::None reads slot 0, which BeginFrame never sets, so it is never held, pressed or
// released.
bool Input::GetKey(KeyCode key) {
    return Instance().held_[static_cast<int>(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return Instance().down_[static_cast<int>(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Instance().up_[static_cast<int>(key)];
}

KeyCode Input::KeyFromChar(char c) {
    // Needs the letters to stand in unbroken order in KeyCode: 'c' gives A + 2, which is C.
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    return KeyCode::None;
}

void Input::QueueTouchDown(int finger, Vector2 p) {
    Instance().queue_.push_back({Event::Down, finger, p, KeyCode::None});
}
void Input::QueueTouchMove(int finger, Vector2 p) {
    Instance().queue_.push_back({Event::Move, finger, p, KeyCode::None});
}
void Input::QueueTouchUp(int finger, Vector2 p) {
    Instance().queue_.push_back({Event::Up, finger, p, KeyCode::None});
}
void Input::QueueTouchCancel(int finger) {
    Instance().queue_.push_back({Event::Cancel, finger, {}, KeyCode::None});
}
void Input::QueueKey(KeyCode key, bool down) {
    Instance().queue_.push_back({down ? Event::KeyDown : Event::KeyUp, 0, {}, key});
}

void Input::BeginFrame() {
    // Touches that ended last frame are gone; the rest stand still unless an event moves them.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);

    // Fingers and keys that already changed this frame wait for the next one.
    std::vector<int>& changedFingers = changedFingers_;
    std::vector<KeyCode>& changedKeys = changedKeys_;
    std::deque<Event>& later = later_;
    changedFingers.clear();
    changedKeys.clear();
    later.clear();
    // One time serves the whole batch, so taps are timed by the frame that handles them, not by
    // when they were queued.
    const double now = Time::realtimeAsDouble();
    while (!queue_.empty()) {
        Event e = queue_.front();
        queue_.pop_front();
        const bool fingerEvent = e.kind == Event::Down || e.kind == Event::Move ||
                                 e.kind == Event::Up || e.kind == Event::Cancel;
        if (fingerEvent) {
            const bool blocked = std::find(changedFingers.begin(), changedFingers.end(),
                                           e.finger) != changedFingers.end();
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.fingerId == e.finger; });
            // A move does not use up the finger's change for the frame, so moves add up (x from 10
            // to 14 to 20 gives a delta of 10) and a release can still follow.
            if (e.kind == Event::Move) {
                if (it != touches_.end() && !blocked) {
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    it->phase = TouchPhase::Moved;
                } else if (it != touches_.end()) {
                    it->position = e.position;  // a move after Began in the same frame just updates
                }
                continue;
            }
            // Once one phase event waits, the finger's later ones wait too, which keeps their
            // order: down, up, down queued together show as Began, Ended and Began over three
            // frames.
            if (blocked) {
                later.push_back(e);
                continue;
            }
            if (e.kind == Event::Down) {
                if (it != touches_.end()) continue;  // already down
                Touch t;
                t.fingerId = e.finger;
                t.position = e.position;
                t.phase = TouchPhase::Began;
                t.tapCount = 1;
                // Time and distance run from the finger's last release: one at 1.0 s and a press
                // at 1.2 s within 40 pixels give tapCount 2, and a third quick tap gives 3.
                for (const LastTap& last : lastTaps_)
                    if (last.finger == e.finger && now - last.time <= kMultiTapTime &&
                        Vector2::Distance(last.position, e.position) <= kMultiTapDistance)
                        t.tapCount = last.count + 1;
                touches_.push_back(t);
            } else if (it != touches_.end()) {
                if (e.kind == Event::Up) {
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    it->phase = TouchPhase::Ended;
                    // Replaces the finger's record, so there is at most one per finger; a
                    // cancelled touch leaves none of its own.
                    lastTaps_.erase(
                        std::remove_if(lastTaps_.begin(), lastTaps_.end(),
                                       [&](const LastTap& l) { return l.finger == e.finger; }),
                        lastTaps_.end());
                    lastTaps_.push_back({e.finger, it->position, now, it->tapCount});
                } else {
                    it->phase = TouchPhase::Canceled;
                }
            } else {
                continue;
            }
            changedFingers.push_back(e.finger);
        } else {
            if (std::find(changedKeys.begin(), changedKeys.end(), e.key) != changedKeys.end()) {
                later.push_back(e);
                continue;
            }
            const int k = static_cast<int>(e.key);
            // Keeps None and out-of-range codes out of the arrays.
            if (k <= 0 || k >= kKeyCount) continue;
            // A repeated KeyDown for a held key changes nothing and does not block a release in
            // the same frame.
            if (e.kind == Event::KeyDown && !held_[k]) {
                held_[k] = true;
                down_[k] = true;
                changedKeys.push_back(e.key);
            } else if (e.kind == Event::KeyUp && held_[k]) {
                held_[k] = false;
                up_[k] = true;
                changedKeys.push_back(e.key);
            }
        }
    }
    queue_.swap(later);
    later.clear();
}

// Held keys are dropped without being marked in up_, so no GetKeyUp follows for them.
void Input::Reset() {
    queue_.clear();
    later_.clear();
    touches_.clear();
    lastTaps_.clear();
    std::fill(std::begin(held_), std::end(held_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
}
