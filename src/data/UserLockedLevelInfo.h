#pragma once

// A locked stage of the saved progress; nothing in the game adds one.
class UserLockedLevelInfo {
  public:
    int levelId = 0;
    int subLevelId = 0;
    bool locked = false;
};
