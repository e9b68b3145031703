#pragma once
#include "platform/core/Color.h"

// Scene-wide drawing settings: they belong to the scene loaded last.
class RenderSettings {
  public:
    // The light every lit surface gets from all sides; (0.2, 0.2, 0.2, 1) until set. Each scene
    // load puts it back before the new scene is built (its builder may set its own), and so
    // does the engine reset.
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    static constexpr Color kDefaultAmbientLight = Color(0.2f, 0.2f, 0.2f, 1.0f);
};
