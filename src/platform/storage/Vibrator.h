#pragma once

// The device's vibrator. A desktop has none: Vibrate does nothing there and says so once in
// the debug log.
class Vibrator {
  public:
    static void Vibrate();
};
