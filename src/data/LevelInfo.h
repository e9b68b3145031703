#pragma once
#include <map>
#include <string>

#include "data/SubLevelInfo.h"

// One level of the level table.
class LevelInfo {
  public:
    int levelId = 0;                        // level number, from 1; the key in LevelConfig::levels
    std::string levelName;                  // kept, not shown
    int subLevelNum = 0;                    // number of sub-level records under the level record
    float waveInterval = 0;                 // kept, not read: each sub-level has its own
    std::map<int, SubLevelInfo> subLevels;  // by sub-level id
};
