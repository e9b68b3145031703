/*
 * Takes the frame's duration from the clock's unscaled delta.
 */
#include "platform/ui/RealTimeBehaviour.h"

#include "platform/runtime/Time.h"

float RealTimeBehaviour::RealTimeDelta() {
    return Time::unscaledDeltaTime();
}
