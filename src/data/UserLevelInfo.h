#pragma once
#include <optional>
#include <vector>

#include "data/UserSubLevelInfo.h"

// A per-level record of the saved progress; nothing in the game fills these.
class UserLevelInfo {
  public:
    int levelId = 0;
    std::optional<std::vector<UserSubLevelInfo>> subLevels;  // absent until created

    // Appends `info` unless a sub-level with its id is there (creating the list if absent).
    void Add(const UserSubLevelInfo& info);
    // True when the list holds that sub-level id (an absent list holds none).
    bool ExistsSubLevelId(int subLevelId) const;
};
