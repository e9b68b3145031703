#pragma once
#include "platform/runtime/SteppedBehaviour.h"

struct AudioClip;

// Plays `audioClip` on a pointer event of its object, while enabled. A click plays through the
// game's sound call (UIKit::SetClickSoundPlayer: once, at the saved sound volume with pitch 1,
// silent at volume 0); `volume` and `pitch` are not used for clicks. Press, release, pointer
// over and pointer out play once at `volume` and `pitch` through the engine's one-shot sound,
// whatever the saved sound volume.
class UIButtonSound : public SteppedBehaviour {
  public:
    enum class Trigger { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2, OnPress = 3, OnRelease = 4 };

    const AudioClip* audioClip = nullptr;
    Trigger trigger = Trigger::OnClick;
    float volume = 1.0f;
    float pitch = 1.0f;

    UIButtonSound();

  private:
    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnClick();
    void PlayOwn();
};
