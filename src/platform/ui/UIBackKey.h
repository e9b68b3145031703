#pragma once
#include "platform/core/Component.h"

// Who acts on a release of the back key. One release is acted on by the front-most listener
// only, so that, for example, closing a shop with the back key does not also leave the stage
// behind it.
//
// Listeners are screens: a component registers with AddListener (once, in its creation or
// first-activation step) and asks ReleasedFor(this) in its frame step. A listener counts while
// it is enabled on an active object. At the start of each frame in which the back key was
// released, the kit picks the front-most screen (the object directly under the UI parent that
// holds the listener; smallest local z, then the later sibling) among:
//   - the screens of the registered listeners;
//   - the screens of the buttons whose back-key binding would fire now (UIButtonMessage with
//     `escape` set and `state` equal to the game state);
//   - the modal screens (UIModal), which take the release even when nothing on them acts.
// For that frame ReleasedFor is true for every listener on that screen and false for all
// others, and the bindings on that screen (and no others) fire. A listener outside the UI
// parent counts as a screen of its own, ordered by its world z.
class UIBackKey {
  public:
    static void AddListener(Component* listener);
    static void RemoveListener(Component* listener);
    // True when the back key was released this frame and `listener`'s screen takes it.
    static bool ReleasedFor(const Component* listener);
    // The screen that takes this frame's release; none when the key was not released or
    // nobody listens.
    static const Transform* screen();

    // Called by the UI event system at the start of each frame, after input.
    static void BeginFrame();
    static void Reset();
};
