#pragma once
#include "platform/core/Vector2.h"

// The range of the touch stick's knob: the lowest and highest lower-left corner of its image,
// in screen pixels.
class Boundary {
  public:
    Vector2 min;
    Vector2 max;
};
