/*
 * Loads the fixture's level table before each test, then checks the nested records and the rule
 * that names the next stage. Levels hold sub-levels by id, and sub-levels hold enemies by kind; a
 * missing level or sub-level is reported as a null pointer. The next-stage rule works on ids, so
 * it can name a stage that has no record.
 */
#include "data/LevelConfig.h"

#include <vector>

#include "data/DataFixture.h"

class LevelConfigTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test reads an
        // unloaded table.
        ASSERT_TRUE(LevelConfig::Instance().Load());
    }
    // Bound when the fixture is constructed, before SetUp; the load then fills the same object.
    const LevelConfig& config = LevelConfig::Instance();
};

TEST_F(LevelConfigTest, LoadsLevelsSubLevelsAndEnemies) {
    EXPECT_EQ(config.levelCount, 5);
    EXPECT_EQ(config.subLevelCount, 3);
    const LevelInfo* one = config.getLevel(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->levelName, "One");
    EXPECT_EQ(one->subLevelNum, 3);
    EXPECT_EQ(one->waveInterval, 20.0f);

    const SubLevelInfo* first = config.getSubLevel(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->subLevelName, "1-1");
    EXPECT_EQ(first->npcNum, 3);
    EXPECT_EQ(first->waveNum, 2);
    // The sub-level has its own interval, apart from the level's 20.
    EXPECT_EQ(first->waveInterval, 15.5f);
    ASSERT_EQ(first->npcs.size(), 2u);
    const NpcInfo& kind1 = first->npcs.at(1);
    EXPECT_EQ(kind1.blood, 30.0f);
    EXPECT_EQ(kind1.damage, 2.5f);
    EXPECT_EQ(kind1.num, 2);
    EXPECT_EQ(kind1.boss, 0);
    EXPECT_EQ(config.getSubLevel(1, 3)->npcs.at(101).boss, 1);

    // A level without sub-level records, and lookups that find nothing.
    ASSERT_NE(config.getLevel(4), nullptr);
    EXPECT_EQ(config.getLevel(4)->subLevelNum, 0);
    EXPECT_TRUE(config.getLevel(4)->subLevels.empty());
    EXPECT_EQ(config.getSubLevel(4, 1), nullptr);
    EXPECT_EQ(config.getSubLevel(9, 1), nullptr);
    EXPECT_EQ(config.getSubLevel(1, 4), nullptr);
    EXPECT_EQ(config.getLevel(0), nullptr);
}

TEST_F(LevelConfigTest, NextStageRule) {
    struct Step {
        int level, sub, nextLevel, nextSub;
    };
    // With 3 sub-levels per level, (1, 2) moves on to (1, 3), while (1, 3) wraps to (2, 1). The
    // wrap happens at exactly 3: (1, 5) just counts on to (1, 6). Level 0 is special, as (0, 0)
    // starts the game at (1, 1) and (0, 2) gives (0, 0).
    const std::vector<Step> steps = {
        {0, 0, 1, 1}, {0, 2, 0, 0}, {1, 1, 1, 2}, {1, 2, 1, 3},
        {1, 3, 2, 1}, {2, 0, 2, 1}, {5, 3, 6, 1}, {1, 5, 1, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "(" << s.level << ", " << s.sub << ")");
        const auto next = config.getNextLevelAndSubLevelId(s.level, s.sub);
        EXPECT_EQ(next.next_level_id, s.nextLevel);
        EXPECT_EQ(next.next_sub_level_id, s.nextSub);
    }
    // After the last stage of the table comes a stage the table does not have.
    EXPECT_EQ(config.getSubLevel(6, 1), nullptr);
}
