#pragma once
#include "platform/runtime/MonoBehaviour.h"

// Gives the audio source on its object the saved sound volume when it is created. Later volume
// changes do not reach it.
class SoundManager : public MonoBehaviour {
  protected:
    void Awake() override;
};
