/*
 * Reports once how many lines were held back: of 8 added with 5 shown, 3 more.
 */
#include "platform/runtime/DebugRepeated.h"

void DebugRepeated::Finish() {
    if (finished_) return;
    finished_ = true;
    if (count_ <= shown_) return;
    Debug::Write(level_, summary_ + ": ... and " +
                             Debug::Number(static_cast<uint64_t>(count_ - shown_)) + " more");
}
