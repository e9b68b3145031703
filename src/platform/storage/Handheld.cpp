/*
 * Answers a vibration request with a debug log line only.
 */
#include "platform/storage/Handheld.h"

#include "platform/runtime/Debug.h"

void Handheld::Vibrate() {
    Debug::LogOnce("Handheld.Vibrate: this device has no vibrator");
}
