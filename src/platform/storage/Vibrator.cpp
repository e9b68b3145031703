/*
 * Vibrates nothing; the request only leaves a debug log line.
 */
#include "platform/storage/Vibrator.h"

#include "platform/runtime/Debug.h"

void Vibrator::Vibrate() {
    Debug::LogOnce("Vibrator.Vibrate: this device has no vibrator");
}
