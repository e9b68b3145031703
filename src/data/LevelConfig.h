#pragma once
#include <map>

#include "data/LevelInfo.h"

// The level table ("Levels.xml"): levels, their sub-levels, and the enemy kinds of each
// sub-level's waves. Loaded once at start-up, first of the five tables (see GameConfig), and
// never changed afterwards; the records it hands out stay valid for the rest of the run.
class LevelConfig {
  public:
    // The stage after another one.
    struct NextLevelAndSubLevelId {
        int next_level_id = 0;
        int next_sub_level_id = 0;
    };

    static LevelConfig& Instance();

    // Reads the whole table; true when done. A fault throws ConfigError (see TableReader).
    bool Load();

    // The level or sub-level with these ids, or null when the table has none.
    const LevelInfo* getLevel(int levelId) const;
    const SubLevelInfo* getSubLevel(int levelId, int subLevelId) const;

    // The stage that follows (levelId, subLevelId), usually the last passed pair of the saved
    // progress: (0, 0) -> (1, 1); (0, S) -> (0, 0); (L, 0) -> (L, 1); (L, subLevelCount) ->
    // (L + 1, 1); otherwise (L, S + 1). The table is not consulted, so the stage after the last
    // one is a stage that getSubLevel does not find.
    NextLevelAndSubLevelId getNextLevelAndSubLevelId(int levelId, int subLevelId) const;

    int subLevelCount = 3;            // sub-levels in every level
    int levelCount = 0;               // level records read by the last load
    std::map<int, LevelInfo> levels;  // by level id

  private:
    LevelConfig() = default;
};
