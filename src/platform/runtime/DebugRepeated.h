#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/Debug.h"

// A line that one pass may log for many records (each duplicate entry of a save, say): the
// first few are logged as they come, the rest only counted, and one last line counts them:
//   GameData: userProps entries merged: ... and 899,994 more
// so that a file of a million faulty records costs a few lines, not a million.
class DebugRepeated {
  public:
    // `summary` opens the counting line; the first `shown` lines are logged at `level`.
    explicit DebugRepeated(std::string summary, Debug::Level level = Debug::Level::Warning,
                           int shown = 5)
        : summary_(std::move(summary)), level_(level), shown_(shown) {}
    DebugRepeated(const DebugRepeated&) = delete;
    DebugRepeated& operator=(const DebugRepeated&) = delete;
    // Logs the counting line, if any line was held back.
    ~DebugRepeated() { Finish(); }

    // One more line: `makeText()` gives its text, asked for only when the line is logged.
    template <typename MakeText>
    void Add(MakeText&& makeText) {
        if (count_++ < shown_) Debug::Write(level_, std::forward<MakeText>(makeText)());
    }
    // Lines added so far, logged or counted.
    long long count() const { return count_; }
    // Logs the counting line now (once).
    void Finish();

  private:
    std::string summary_;
    Debug::Level level_;
    long long shown_;
    long long count_ = 0;
    bool finished_ = false;
};
