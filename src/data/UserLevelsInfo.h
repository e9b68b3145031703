#pragma once
#include <optional>
#include <vector>

#include "data/UserLevelInfo.h"

// The per-level records of the saved progress; nothing in the game fills them.
class UserLevelsInfo {
  public:
    std::optional<std::vector<UserLevelInfo>> userLevels;  // absent until created

    // Appends `info` unless a level with its id is there (creating the list if absent).
    void Add(const UserLevelInfo& info);
    // True when the list holds that level id (an absent list holds none).
    bool ExistsLevelId(int levelId) const;
};
