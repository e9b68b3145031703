#pragma once
#include <deque>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/runtime/Engine.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are pixels from the lower-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game polls: the back key (Escape or the phone's back button) and letters.
enum class KeyCode {
    None = 0,
    Escape,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// Touches and keys as seen by the game in the current frame. A backend or the scripted runner
// queues raw events; at the start of each frame they become this frame's state. Each finger
// changes phase at most once a frame, so a press and release queued together show as Began
// in one frame and Ended in the next. A mouse acts as finger 0.
class Input : public EngineSystem {
  public:
    static Input& Instance();

    static int touchCount() { return static_cast<int>(Instance().touches_.size()); }
    static Touch GetTouch(int index) { return Instance().touches_[static_cast<size_t>(index)]; }
    static const std::vector<Touch>& touches() { return Instance().touches_; }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Letter keys by character ('a'..'z', either case); KeyCode::None for anything else.
    static KeyCode KeyFromChar(char c);

    // Raw events from the backend or the runner.
    static void QueueTouchDown(int finger, Vector2 position);
    static void QueueTouchMove(int finger, Vector2 position);
    static void QueueTouchUp(int finger, Vector2 position);
    static void QueueTouchCancel(int finger);
    static void QueueKey(KeyCode key, bool down);

    // Two taps within this real time and distance count as a double tap (tapCount 2).
    static constexpr float kMultiTapTime = 0.3f;
    static constexpr float kMultiTapDistance = 40.0f;

    void BeginFrame() override;
    void Reset() override;

  private:
    struct Event {
        enum Kind { Down, Move, Up, Cancel, KeyDown, KeyUp } kind;
        int finger;
        Vector2 position;
        KeyCode key;
    };
    struct LastTap {
        int finger;
        Vector2 position;
        double time;
        int count;
    };
    Input();
    static constexpr int kKeyCount = static_cast<int>(KeyCode::Z) + 1;

    std::deque<Event> queue_;
    std::deque<Event> later_;  // events that wait for the next frame (kept to reuse its memory)
    std::vector<int> changedFingers_;
    std::vector<KeyCode> changedKeys_;
    std::vector<Touch> touches_;
    std::vector<LastTap> lastTaps_;
    bool held_[kKeyCount] = {};
    bool down_[kKeyCount] = {};
    bool up_[kKeyCount] = {};
};
