#pragma once
#include "platform/core/Color.h"

// Scene-wide drawing settings.
class RenderSettings {
  public:
    // The light every lit surface gets from all sides; (0.2, 0.2, 0.2, 1) until set. The engine
    // reset puts it back.
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    static constexpr Color kDefaultAmbientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
};
