/*
 * Forwards the frame time that the time scale leaves unaffected.
 */
#include "platform/ui/UIRealTime.h"

#include "platform/runtime/Time.h"

float UIRealTime::RealTimeDelta() {
    return Time::unscaledDeltaTime();
}
