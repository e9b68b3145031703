/*
 * Checks the rules of a player's in-memory record: props, gold, progress, locked stages and
 * per-level records. Each test builds its own UserData and looks at both what a call returns and
 * what it leaves in the lists. Nothing is saved or loaded here.
 */
#include "data/UserData.h"

#include <climits>
#include <vector>

#include "data/DataFixture.h"

class UserDataTest : public DataFixture {};

TEST_F(UserDataTest, FreshObjectDefaults) {
    const UserData data;
    EXPECT_EQ(data.passedLevelId, 0);
    EXPECT_EQ(data.passedSubLevelId, 0);
    EXPECT_EQ(data.goldNum, 0);
    EXPECT_EQ(data.reservedNum, 0);
    EXPECT_TRUE(data.items.empty());
    EXPECT_TRUE(data.userProps.empty());
    EXPECT_TRUE(data.lockedLevels.empty());
    // The list is optional, and a fresh record has none at all, which is not the same as an empty
    // one.
    EXPECT_FALSE(data.levelsInfo.userLevels.has_value());
    // Unlike the numbers above, the volumes start at 1 and not at 0.
    EXPECT_EQ(data.setting.soundVolume, 1.0f);
    EXPECT_EQ(data.setting.musicVolume, 1.0f);
    EXPECT_EQ(data.attribute.minReachedLevel(), 0);
    EXPECT_EQ(data.attribute.weaponsValue, 0.0f);
}

TEST_F(UserDataTest, AddAndTakeProps) {
    UserData data;
    data.userProps.push_back(UserProp{15, 3, 1.5f});
    UserProp* entry = data.AddUserProp(15, 2, 0);  // a ratio of 0 keeps the old one
    // The call returns the entry in the list itself, not a copy.
    EXPECT_EQ(entry, &data.userProps[0]);
    EXPECT_EQ(entry->num, 5);
    EXPECT_EQ(entry->ratio, 1.5f);
    // A ratio other than 0 replaces the old one, while the number is added: 5 + 2 = 7.
    data.AddUserProp(15, 2, 2);
    EXPECT_EQ(data.userProps.size(), 1u);
    EXPECT_EQ(data.userProps[0].num, 7);
    EXPECT_EQ(data.userProps[0].ratio, 2.0f);

    // The older pointer is not used after this append, which may move the elements of a vector.
    // The calls below append nothing, so speed stays usable.
    UserProp* speed = data.AddUserProp(12, 0, 1.25f);  // a new entry, appended
    ASSERT_EQ(data.userProps.size(), 2u);
    EXPECT_EQ(speed->propId, 12);
    EXPECT_EQ(data.GetUserProp(12), speed);
    EXPECT_EQ(data.GetUserProp(14), nullptr);

    EXPECT_EQ(data.SubUserProp(12, 1), nullptr);  // too few: nothing changes
    EXPECT_EQ(speed->num, 0);
    data.AddUserProp(12, 1, 0);
    EXPECT_EQ(data.SubUserProp(12, 1), data.GetUserProp(12));  // down to 0, kept in the list
    EXPECT_EQ(data.GetUserProp(12)->num, 0);
    EXPECT_EQ(data.userProps.size(), 2u);
    // An unknown prop gives null just as too small a number does.
    EXPECT_EQ(data.SubUserProp(14, 1), nullptr);
}

TEST_F(UserDataTest, PassedPairOnlyGrows) {
    struct Record {
        int level, sub, wantLevel, wantSub;
    };
    // Every row starts from the pair (2, 3). The level decides first: (3, 1) wins although its
    // sub-level is smaller, and (1, 3) loses.
    const std::vector<Record> records = {
        {2, 1, 2, 3},
        {1, 3, 2, 3},
        {2, 3, 2, 3},
        {3, 1, 3, 1},
    };
    for (const Record& r : records) {
        UserData data;
        data.passedLevelId = 2;
        data.passedSubLevelId = 3;
        data.setPassedUserLevelAndSubLevelId(r.level, r.sub);
        EXPECT_EQ(data.passedLevelId, r.wantLevel) << r.level << "," << r.sub;
        EXPECT_EQ(data.passedSubLevelId, r.wantSub) << r.level << "," << r.sub;
    }
    UserData data;
    data.setPassedUserLevelAndSubLevelId(1, 1);
    data.setPassedUserLevelAndSubLevelId(1, 2);
    EXPECT_EQ(data.passedSubLevelId, 2);

    struct Passed {
        int passedLevel, passedSub;
        bool want;
    };
    // Asked about stage (2, 2): a record of (1, 3) falls short on the level, so its higher
    // sub-level does not help, while (3, 1) is past it.
    for (const Passed& p :
         std::vector<Passed>{{2, 3, true}, {1, 3, false}, {3, 1, true}, {2, 1, false}}) {
        UserData d;
        d.passedLevelId = p.passedLevel;
        d.passedSubLevelId = p.passedSub;
        EXPECT_EQ(d.isPassedLevelAndSubLevel(2, 2), p.want) << p.passedLevel << "," << p.passedSub;
    }
}

TEST_F(UserDataTest, GoldHasNoBoundButDoesNotWrapRound) {
    UserData data;
    data.AddGold(1800);
    data.AddGold(-2000);
    EXPECT_EQ(data.goldNum, -200);
    // The plain sum would pass INT_MAX by 1795, and overflow of a signed int is undefined in C++,
    // so the addition has to stop at the end of the range.
    data.goldNum = INT_MAX - 5;
    data.AddGold(1800);
    EXPECT_EQ(data.goldNum, INT_MAX);
    data.goldNum = INT_MIN + 5;
    data.AddGold(-1800);
    EXPECT_EQ(data.goldNum, INT_MIN);
}

TEST_F(UserDataTest, LockedStagesAndPerLevelRecords) {
    UserData data;
    EXPECT_FALSE(data.isLockedLevel(1, 2));
    // The result tells whether the stage already had an entry, not whether the call worked.
    EXPECT_FALSE(data.AddLockedLevel(1, 2));  // appended
    // A second entry for the same stage, put in by hand, since AddLockedLevel would not append
    // one.
    data.lockedLevels.push_back(UserLockedLevelInfo{1, 2, false});
    data.lockedLevels[0].locked = false;
    // Having an entry is not enough; one of them must be marked as locked.
    EXPECT_FALSE(data.isLockedLevel(1, 2));
    EXPECT_TRUE(data.AddLockedLevel(1, 2));  // both entries locked, nothing appended
    EXPECT_EQ(data.lockedLevels.size(), 2u);
    EXPECT_TRUE(data.lockedLevels[0].locked && data.lockedLevels[1].locked);
    EXPECT_TRUE(data.isLockedLevel(1, 2));

    EXPECT_FALSE(data.ExistsLevelId(1));
    EXPECT_FALSE(data.ExistsLevelAndSubLevelId(1, 1));
    UserLevelInfo level;
    level.levelId = 1;
    // Asked before any sub-level is added: the missing list counts as holding nothing.
    EXPECT_FALSE(level.ExistsSubLevelId(1));
    UserSubLevelInfo sub;
    sub.subLevelId = 2;
    level.Add(sub);
    level.Add(sub);  // already there
    ASSERT_TRUE(level.subLevels.has_value());
    EXPECT_EQ(level.subLevels->size(), 1u);
    data.levelsInfo.Add(level);
    data.levelsInfo.Add(level);
    EXPECT_EQ(data.levelsInfo.userLevels->size(), 1u);
    EXPECT_TRUE(data.ExistsLevelId(1));
    EXPECT_TRUE(data.ExistsLevelAndSubLevelId(1, 2));
    EXPECT_FALSE(data.ExistsLevelAndSubLevelId(1, 1));
    EXPECT_FALSE(data.ExistsLevelAndSubLevelId(2, 2));
}
