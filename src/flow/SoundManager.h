#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// Gives the audio source on its object the saved sound volume when it is created. Later volume
// changes do not reach it.
class SoundManager : public SteppedBehaviour {
  protected:
    void Awake() override;
};
