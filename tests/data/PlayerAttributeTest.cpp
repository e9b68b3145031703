/*
 * Checks how six upgrade levels become attribute values. Setting an attribute stores a level and a
 * value as given, and RefreshAttributes then replaces the values with ratios from the loaded
 * upgrade table, so that table has to be loaded first. Once all six levels are at least 15, the
 * refresh uses maxRatio instead and brings higher levels back to 15.
 */
#include "data/PlayerAttribute.h"

#include <vector>

#include "data/DataFixture.h"
#include "data/GoldPropConfig.h"

// The fixture upgrade table gives upgrade p at level l the ratio p * 100 + l, and the
// maxRatio p * 100 + 99.
class PlayerAttributeDataTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        ASSERT_TRUE(GoldPropConfig::Instance().Load());
    }
    // Takes the levels of upgrades 11 to 16 in that order, so the list needs six entries. Values
    // start at 0, which makes any ratio seen later the work of a refresh.
    static PlayerAttribute atLevels(const std::vector<int>& levels) {
        PlayerAttribute a;
        for (int id = 11; id <= 16; ++id)
            a.setAttributeByPropId(id, levels[static_cast<size_t>(id - 11)], 0);
        return a;
    }
};

TEST_F(PlayerAttributeDataTest, RefreshTakesTheRatioOfEachLevel) {
    PlayerAttribute fresh;
    fresh.RefreshAttributes();
    for (int id = 11; id <= 16; ++id) {
        EXPECT_EQ(fresh.getAttributeLevelByPropId(id), 0);
        EXPECT_EQ(fresh.getAttributeValueByPropId(id), id * 100.0f) << id;
    }
    // Reads the fields directly to pin which ids they belong to: 11 and 16.
    EXPECT_EQ(fresh.propsAdsorptionValue, 1100.0f);
    EXPECT_EQ(fresh.attackSpeedValue, 1600.0f);

    // One upgrade short of the full set: the others keep their level 15 ratio, such as 1115 for
    // upgrade 11, not 1199.
    PlayerAttribute almost = atLevels({15, 15, 15, 15, 15, 14});
    almost.RefreshAttributes();
    for (int id = 11; id <= 15; ++id)
        EXPECT_EQ(almost.getAttributeValueByPropId(id), id * 100 + 15.0f);
    EXPECT_EQ(almost.attackSpeedValue, 1614.0f);

    // The last one reaches 15: every value becomes its upgrade's maxRatio.
    almost.setAttributeByPropId(16, 15, 0);
    // Setting the level stored 0 as the value; the refresh is what brings in 1699.
    almost.RefreshAttributes();
    for (int id = 11; id <= 16; ++id)
        EXPECT_EQ(almost.getAttributeValueByPropId(id), id * 100 + 99.0f);

    // Levels beyond 15 are brought back to 15.
    PlayerAttribute beyond = atLevels({16, 20, 15, 15, 17, 15});
    beyond.RefreshAttributes();
    for (int id = 11; id <= 16; ++id) {
        EXPECT_EQ(beyond.getAttributeLevelByPropId(id), 15);
        EXPECT_EQ(beyond.getAttributeValueByPropId(id), id * 100 + 99.0f);
    }
}

TEST_F(PlayerAttributeDataTest, ALevelWithoutARowKeepsItsValue) {
    PlayerAttribute a = atLevels({1, 2, 3, 4, 5, 16});
    // A marker found nowhere in the fixture table, so an overwritten value would show.
    a.attackSpeedValue = 0.25f;
    a.RefreshAttributes();
    // The cut back to 15 needs all six levels to be there. Here the others are lower, so 16 stays
    // and finds no row.
    EXPECT_EQ(a.attackSpeedLevel, 16);
    EXPECT_EQ(a.attackSpeedValue, 0.25f);
    // The missing row doesn't stop the rest: upgrade 15 at level 5 still gets 15 * 100 + 5.
    EXPECT_EQ(a.weaponsValue, 1505.0f);
    EXPECT_TRUE(Debug::Contains("no row for level 16 of upgrade 16"));
}

TEST_F(PlayerAttributeDataTest, LowestLevelAndAllAtMax) {
    struct Case {
        std::vector<int> levels;
        int lowest;
        bool all15;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0, 0}, 0, false},        {{15, 15, 15, 15, 15, 15}, 15, true},
        {{20, 16, 15, 30, 15, 18}, 15, true},  {{9, 3, 12, 15, 4, 7}, 3, false},
        {{15, 15, 15, 15, 15, 14}, 14, false},
    };
    for (const Case& c : cases) {
        const PlayerAttribute a = atLevels(c.levels);
        EXPECT_EQ(a.minReachedLevel(), c.lowest);
        // Levels above the limit count as reached, so 20 and 30 pass for 15, while a single 14 is
        // enough to fail.
        EXPECT_EQ(a.isAllReachMaxLevel(15), c.all15);
    }
    EXPECT_TRUE(PlayerAttribute().isAllReachMaxLevel(0));
}

TEST_F(PlayerAttributeDataTest, IdsOutsideTheUpgradesChangeNothing) {
    PlayerAttribute a = atLevels({1, 2, 3, 4, 5, 6});
    const PlayerAttribute before = a;
    // 17 and 10 are the ids just outside the valid range of 11 to 16.
    a.setAttributeByPropId(17, 5, 2);
    a.setAttributeByPropId(10, 5, 2);
    for (int id = 11; id <= 16; ++id) {
        EXPECT_EQ(a.getAttributeLevelByPropId(id), before.getAttributeLevelByPropId(id));
        EXPECT_EQ(a.getAttributeValueByPropId(id), before.getAttributeValueByPropId(id));
    }
    // Unknown ids read as -1, which can't be confused with an upgrade still at level 0.
    EXPECT_EQ(a.getAttributeLevelByPropId(10), -1);
    EXPECT_EQ(a.getAttributeLevelByPropId(17), -1);
    EXPECT_EQ(a.getAttributeValueByPropId(17), -1.0f);
    a.setAttributeByPropId(14, 7, 4.5f);
    EXPECT_EQ(a.armorLevel, 7);
    // The value is stored as given; the table's ratio for this level, 1407, would come in only
    // with a refresh.
    EXPECT_EQ(a.armorValue, 4.5f);
}
