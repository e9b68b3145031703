/*
 * Feeds touches and keys into Input as queued events and checks the state polled from it
 * afterwards. Events are queued first, a frame is run so that they take effect, and only then is
 * the state read. State carries over between the frames of a test, so an expectation rests on the
 * events and frames before it.
 */
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {
class InputTest : public EngineTest {
  protected:
    // Searches by finger id, not by place in the list, and gives null when that finger has no
    // touch, so check the touch count before using the result.
    static const Touch* finger(int id) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
};

TEST_F(InputTest, TouchPhasesAndTapCountsThroughAScriptedSequence) {
    // One row is one frame. Rows build on each other, because nothing is reset between them, so a
    // row cannot be moved or dropped alone.
    struct Step {
        const char* what;
        void (*queue)();
        int touches;       // touch count in that frame
        TouchPhase phase;  // of finger 0, when it is down
        int tapCount;
        Vector2 position;
    };
    const Step steps[] = {
        {"finger down",
         [] {
             Input::QueueTouchDown(0, {100, 100});
         },
         1,
         TouchPhase::Began,
         1,
         {100, 100}},
        {"held still", [] {}, 1, TouchPhase::Stationary, 1, {100, 100}},
        {"dragged",
         [] {
             Input::QueueTouchMove(0, {110, 104});
         },
         1,
         TouchPhase::Moved,
         1,
         {110, 104}},
        {"lifted",
         [] {
             Input::QueueTouchUp(0, {110, 104});
         },
         1,
         TouchPhase::Ended,
         1,
         {110, 104}},
        {"gone", [] {}, 0, TouchPhase::Ended, 0, {}},
        {"second tap nearby and soon",
         [] {
             // About 4.5 from the lift at (110, 104) and two frames after it, so the count goes on
             // to 2.
             Input::QueueTouchDown(0, {112, 100});
         },
         1,
         TouchPhase::Began,
         2,
         {112, 100}},
        // A press and release queued in one frame show as two frames.
        {"up and down again at once",
         [] {
             // The release shows in this row, still with count 2. The press waits for the next
             // row, which queues nothing, and appears there as Began with count 3.
             Input::QueueTouchUp(0, {112, 100});
             Input::QueueTouchDown(0, {113, 100});
         },
         1,
         TouchPhase::Ended,
         2,
         {112, 100}},
        {"third tap", [] {}, 1, TouchPhase::Began, 3, {113, 100}},
        {"cancelled", [] { Input::QueueTouchCancel(0); }, 1, TouchPhase::Canceled, 3, {113, 100}},
    };
    for (const Step& s : steps) {
        s.queue();
        Frames(1);
        ASSERT_EQ(Input::touchCount(), s.touches) << s.what;
        if (s.touches == 0) continue;
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0) << s.what;
        EXPECT_EQ(t.phase, s.phase) << s.what;
        EXPECT_EQ(t.tapCount, s.tapCount) << s.what;
        EXPECT_TRUE(t.position == s.position) << s.what;
    }
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapCountStartsAgainWhenLateOrFarAndFingersKeepTheirOrder) {
    // The count is read while the finger is down. Of the two frames after the release, the first
    // shows the touch as Ended and the second drops it, so the next tap is again touch 0.
    auto tap = [](int finger, Vector2 at) {
        Input::QueueTouchDown(finger, at);
        Frames(1);
        const int count = Input::GetTouch(0).tapCount;
        Input::QueueTouchUp(finger, at);
        Frames(2);
        return count;
    };
    EXPECT_EQ(tap(0, {200, 200}), 1);
    EXPECT_EQ(tap(0, {205, 200}), 2);
    RunFor(0.5);  // longer than the tap window
    EXPECT_EQ(tap(0, {205, 200}), 1);
    // 195 away from the tap just before, with no wait between, so distance alone starts the count
    // again.
    EXPECT_EQ(tap(0, {400, 200}), 1);  // too far from the last one

    Input::QueueTouchDown(0, {10, 10});
    Frames(1);
    Input::QueueTouchDown(1, {500, 300});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(finger(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(finger(1)->phase, TouchPhase::Began);
}

TEST_F(InputTest, KeysDownAndUpForOneFrameEach) {
    Input::QueueKey(KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::QueueKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    // A letter pressed and released between two frames: down in one, up in the next.
    Input::QueueKey(Input::KeyFromChar('i'), true);
    // Both cases of a letter map to one key, so this releases the 'i' pressed above.
    Input::QueueKey(Input::KeyFromChar('I'), false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::I));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::I));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::I));
    EXPECT_EQ(Input::KeyFromChar('?'), KeyCode::None);
}
}  // namespace
