#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

// The base of the tweens: animates a value from `from` to `to` over `duration` seconds, in
// game time or, with `ignoreTimeScale`, in real time (which runs on while the time scale is
// 0). A tween plays while it is enabled, forward (from to to) or in reverse; on reaching its
// end it disables itself and then sends `callWhenFinished` by name to `eventReceiver`, with
// the tween's own object as the argument (nothing without a receiver or a name). Both ends
// notify, so a tween toggled to play back reports again when it is back at its start.
class UITweener : public SteppedBehaviour {
  public:
    float duration = 1.0f;
    bool ignoreTimeScale = false;
    Ref<GameObject> eventReceiver;
    std::string callWhenFinished;

    // Where the tween stands, 0 (from) to 1 (to), and its direction (1 forward, -1 reverse).
    float tweenFactor() const { return factor_; }
    int direction() const { return direction_; }

    // Plays towards `to` (forward) or `from` (reverse) from where it stands.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Turns the direction around and plays.
    void Toggle();
    // Goes back to the start of its current direction and applies it.
    void ResetToBeginning();
    // Applies the value at `factor` (0 to 1).
    void Sample(float factor);

  protected:
    // Applies the value at `factor` (0 to 1) to the object.
    virtual void OnUpdate(float factor) = 0;
    void Start() override;
    void Update() override;

  private:
    float factor_ = 0.0f;
    int direction_ = 1;
};
