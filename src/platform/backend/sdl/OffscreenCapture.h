#pragma once
#include <string>

// Screenshots without a window: the engine's current frame drawn at the screen's size by SDL's
// software renderer into memory, then saved as PNG. The headless backend takes its screenshots
// this way (SdlBackend.cpp installs Take as Backend's off-screen screenshot).
class OffscreenCapture {
  public:
    static bool Take(const std::string& path, std::string* error);
    // Lets go of the canvas kept between shots.
    static void Release();
};
