#pragma once
#include <map>
#include <string>

#include "data/NpcInfo.h"

// One stage: a sub-level of a level, with its waves.
class SubLevelInfo {
  public:
    int subLevelId = 0;        // number within its level, from 1; the key in LevelInfo::subLevels
    std::string subLevelName;  // kept, not shown
    int waveNum = 0;           // waves of the stage
    int npcNum = 0;            // enemies spawned in each wave
    float waveInterval = 0;    // seconds of game time before the next wave may start
    std::map<int, NpcInfo> npcs;  // the enemy kinds of each wave, by kind
};
