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

    // Bounds of the counts and numbers of the table, so that every stage of a table that
    // loads can be played and ended. A value outside them is a load error, like a value that
    // is not a number.
    static constexpr int kMaxWaves = 100;              // "WaveNum": 1 to this
    static constexpr int kMaxEnemiesPerWave = 1000;    // "NpcNum": 1 to this
    static constexpr int kMaxEntriesPerKind = 1000;    // "Num" of an enemy kind: 0 to this
    static constexpr int kMaxEntriesPerWave = 10000;   // the "Num" of a sub-level's kinds summed
    static constexpr float kMaxWaveInterval = 600.0f;  // "WaveInterval" (seconds): 0 to this
    static constexpr float kMinBlood = 1.0f;           // "Blood": from this ...
    static constexpr float kMaxBlood = 10000000.0f;    // ... to this
    static constexpr float kMaxDamage = 1000000.0f;    // "Damage": 0 to this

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
