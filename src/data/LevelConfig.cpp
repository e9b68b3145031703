/*
 * Loads the level table into nested maps, level to sub-level to enemy kind, and answers which
 * record a pair of ids names and which stage comes next. Load builds each record from the inside
 * out and a fault leaves it by exception, so a partly read level never enters the table. The
 * lookups hand out pointers into these maps, while the next-stage rule is plain arithmetic on the
 * ids and works without a loaded table.
 */
#include "data/LevelConfig.h"

#include <climits>

#include "data/GameConfig.h"
#include "data/TableReader.h"

LevelConfig& LevelConfig::Instance() {
    static LevelConfig instance;
    return instance;
}

bool LevelConfig::Load() {
    levels.clear();
    levelCount = 0;
    const std::string path = "Config/" + GameConfig::Instance().configLanguage + "/Levels.xml";
    const TableReader reader(path);
    // Counted before the records are read, so after a fault midway levelCount can be larger than
    // the number of entries in levels.
    levelCount = reader.CountChildren(reader.Root());
    reader.ForEachRecord(reader.Root(), [&](const TableReader::Record& levelRecord) {
        LevelInfo level;
        level.levelId = reader.Int(levelRecord, "LevelId");
        level.levelName = reader.Text(levelRecord, "Name");
        level.subLevelNum = reader.CountChildren(levelRecord);
        level.waveInterval = reader.Float(levelRecord, "WaveInterval", 0.0f, kMaxWaveInterval);
        reader.ForEachRecord(levelRecord, [&](const TableReader::Record& subRecord) {
            SubLevelInfo sub;
            sub.subLevelId = reader.Int(subRecord, "SubLevelId");
            sub.subLevelName = reader.Text(subRecord, "Name");
            sub.npcNum = reader.Int(subRecord, "NpcNum", 1, kMaxEnemiesPerWave);
            sub.waveNum = reader.Int(subRecord, "WaveNum", 1, kMaxWaves);
            sub.waveInterval = reader.Float(subRecord, "WaveInterval", 0.0f, kMaxWaveInterval);
            int entries = 0;  // of one wave's spawn list
            reader.ForEachRecord(subRecord, [&](const TableReader::Record& npcRecord) {
                reader.CheckLeaf(npcRecord);
                NpcInfo npc;
                npc.npcId = reader.Int(npcRecord, "NpcId");
                npc.blood = reader.Float(npcRecord, "Blood", kMinBlood, kMaxBlood);
                npc.damage = reader.Float(npcRecord, "Damage", 0.0f, kMaxDamage);
                npc.num = reader.Int(npcRecord, "Num", 0, kMaxEntriesPerKind);
                entries += npc.num;
                // Tested after each kind is added, so the sum stays far below the int limit. Ten
                // kinds of 1000 reach 10000 and pass; an eleventh with 1 fails the load.
                if (entries > kMaxEntriesPerWave)
                    reader.Fail(npcRecord, "Num",
                                "the enemy kinds of the sub-level add up to more than " +
                                    std::to_string(kMaxEntriesPerWave) + " entries a wave");
                npc.boss = reader.Int(npcRecord, "Boss");
                reader.Add(sub.npcs, npc.npcId, std::move(npc), npcRecord, "NpcId");
            });
            reader.Add(level.subLevels, sub.subLevelId, std::move(sub), subRecord, "SubLevelId");
        });
        // Moving the record only copies its int members, so levelId still holds the key whichever
        // argument is evaluated first.
        reader.Add(levels, level.levelId, std::move(level), levelRecord, "LevelId");
    });
    return true;
}

namespace {
// One more, without running past the largest int (a saved pair is read from a file).
int following(int id) {
    return id < INT_MAX ? id + 1 : id;
}
}  // namespace

const LevelInfo* LevelConfig::getLevel(int levelId) const {
    const auto found = levels.find(levelId);
    return found == levels.end() ? nullptr : &found->second;
}

const SubLevelInfo* LevelConfig::getSubLevel(int levelId, int subLevelId) const {
    const LevelInfo* level = getLevel(levelId);
    if (!level) return nullptr;
    const auto found = level->subLevels.find(subLevelId);
    return found == level->subLevels.end() ? nullptr : &found->second;
}

LevelConfig::NextLevelAndSubLevelId LevelConfig::getNextLevelAndSubLevelId(int levelId,
                                                                           int subLevelId) const {
    // Level 0 has to be handled first: (0, 0) would otherwise reach the next test and give (0, 1).
    if (levelId == 0)
        return subLevelId == 0 ? NextLevelAndSubLevelId{1, 1} : NextLevelAndSubLevelId{0, 0};
    if (subLevelId == 0) return {levelId, 1};
    // With subLevelCount at 3, (2, 3) gives (3, 1), while (2, 2) falls through to (2, 3).
    if (subLevelId == subLevelCount) return {following(levelId), 1};
    return {levelId, following(subLevelId)};
}
