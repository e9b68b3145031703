#pragma once
#include <string>

// Screenshots without a window: the engine's current frame drawn at the screen's size by the GL
// renderer off screen (OffscreenFrame), then saved as PNG. The GL context is made on the first
// shot only, so a run that takes none never makes one. The headless backend takes its
// screenshots this way.
class OffscreenCapture {
  public:
    // False with `error` set when the frame cannot be drawn or saved; `noContext` (when given) is
    // then set when the reason is that no GL context can be made here.
    static bool Take(const std::string& path, std::string* error, bool* noContext = nullptr);
    // Lets go of the context and everything drawn with it.
    static void Release();
};
