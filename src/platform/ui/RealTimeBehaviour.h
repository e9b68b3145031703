#pragma once
#include "platform/runtime/SteppedBehaviour.h"

// A base for components that animate in real time, so that they run on while the global time
// scale is 0 (showcases behind paused screens).
class RealTimeBehaviour : public SteppedBehaviour {
  protected:
    // The real seconds of the current frame, whatever the time scale.
    static float RealTimeDelta();
};
