#pragma once
#include <string>

#include "platform/runtime/SteppedBehaviour.h"

// A developer's tool for store screenshots and icons. While active it saves the whole screen
// as a PNG in the persistent data folder every `captureInterval` seconds of game time
// (1_<shape>.png, 2_<shape>.png, ...), and on letter keys: I "Icon1024.png", J
// "FratureImage.png", A to H "1_<shape>.png" to "8_<shape>.png". The shape is "PhoneX" for
// screens at least twice as wide as high, "Phone" from 1.55 up to that, else "Tablet". No code
// of the game creates it.
class ScreenCaptureWide : public SteppedBehaviour {
  public:
    // Game time since the last timed capture, in seconds.
    float elapsed = 0.0f;
    // Seconds of game time between timed captures.
    float captureInterval = 2.0f;
    // The number in the name of the next timed capture.
    int captureIndex = 1;

    // The shape word of a screen of `width` x `height` pixels: "PhoneX", "Phone" or "Tablet".
    static const char* ShapeName(int width, int height);

  protected:
    void Update() override;

  private:
    // Saves the screen to `fileName` in the persistent data folder; a failure is logged.
    static void Capture(const std::string& fileName);
};
