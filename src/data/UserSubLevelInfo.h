#pragma once
#include <optional>
#include <vector>

#include "data/UserNpcInfo.h"

// A per-sub-level record of the saved progress; nothing in the game fills these.
class UserSubLevelInfo {
  public:
    int levelId = 0;
    int subLevelId = 0;
    std::optional<std::vector<UserNpcInfo>> npcs;  // absent until created
    int status = 0;
};
