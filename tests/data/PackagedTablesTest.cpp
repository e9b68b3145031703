/*
 * Loads the shipped tables and checks the relations between their values that the game depends on,
 * rather than exact contents, so that most figures can be rebalanced without touching the tests.
 * Levels must grow harder, upgrades must improve with each step, and offers, packs and drops must
 * have usable amounts. The last test runs the start-up sequence and inspects the save file it
 * writes.
 */
#include <algorithm>
#include <set>
#include <string>

#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/GoldPropConfig.h"
#include "data/LevelConfig.h"
#include "data/MoneyGoldConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/NpcPropConfig.h"

// The tables shipped under assets/Config/cn, read with the real loaders.
class PackagedTablesDataTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        // Has to come before the loads, since they read from the roots in force at that moment.
        Resources::SetRoots({});  // the packaged assets
        ASSERT_TRUE(LevelConfig::Instance().Load());
        ASSERT_TRUE(NpcPropConfig::Instance().Load());
        ASSERT_TRUE(GoldPropConfig::Instance().Load());
        ASSERT_TRUE(MoneyPropConfig::Instance().Load());
        ASSERT_TRUE(MoneyGoldConfig::Instance().Load());
    }
    // The drop test below lists the same twelve kinds by hand, so a new kind has to be added in
    // both places.
    static bool knownKind(int kind) {
        return (kind >= 1 && kind <= 5) || (kind >= 101 && kind <= 107);
    }
};

TEST_F(PackagedTablesDataTest, LevelsArePlayable) {
    const LevelConfig& config = LevelConfig::Instance();
    ASSERT_GE(config.levels.size(), 5u);
    double previousStrength = 0;
    int expectedId = 1;
    for (const auto& [levelId, level] : config.levels) {
        SCOPED_TRACE("level " + std::to_string(levelId));
        // Ids must run from 1 without a gap, in the order the container yields them.
        EXPECT_EQ(levelId, expectedId++);
        ASSERT_EQ(level.subLevels.size(), 3u);
        double strength = 0;  // total enemy health over the level's waves
        for (int subId = 1; subId <= 3; ++subId) {
            SCOPED_TRACE("sub-level " + std::to_string(subId));
            const SubLevelInfo* sub = config.getSubLevel(levelId, subId);
            ASSERT_NE(sub, nullptr);
            EXPECT_GT(sub->waveNum, 0);
            EXPECT_GT(sub->npcNum, 0);
            EXPECT_GT(sub->waveInterval, 0.0f);
            int listed = 0;
            bool boss = false;
            for (const auto& [kind, npc] : sub->npcs) {
                EXPECT_TRUE(knownKind(kind)) << kind;
                EXPECT_GT(npc.blood, 0.0f);
                EXPECT_GT(npc.damage, 0.0f);
                EXPECT_TRUE(npc.boss == 0 || npc.boss == 1);
                listed += npc.num;
                // A boss entry with a count of 0 doesn't satisfy the check on the third sub-level.
                boss = boss || (npc.boss == 1 && npc.num > 0);
                // An entry with 30 health and 2 enemies in a sub-level of 2 waves adds 120. The
                // cast comes first so the whole product is computed in double.
                strength += static_cast<double>(npc.blood) * npc.num * sub->waveNum;
            }
            EXPECT_GE(listed, sub->npcNum);  // every wave can be filled
            // The level has to end with a boss; earlier sub-levels may have one or not.
            if (subId == 3) {
                EXPECT_TRUE(boss);
            }
        }
        // Strictly greater, so two equally strong levels fail, as does a first level with no
        // enemies.
        EXPECT_GT(strength, previousStrength);
        previousStrength = strength;
    }
}

TEST_F(PackagedTablesDataTest, UpgradesCoverEveryLevel) {
    const GoldPropConfig& config = GoldPropConfig::Instance();
    ASSERT_EQ(config.goldProps.size(), 6u);
    for (int propId = 11; propId <= 16; ++propId) {
        SCOPED_TRACE("upgrade " + std::to_string(propId));
        ASSERT_EQ(config.goldProps.count(propId), 1u);
        const GoldProp& prop = config.goldProps.at(propId);
        EXPECT_FALSE(prop.name.empty());
        EXPECT_EQ(prop.maxLevel, 15);
        // Sixteen rows, and each level from 0 to 15 found below, together mean that no level is
        // missing or listed twice.
        ASSERT_EQ(prop.propLevels.size(), 16u);
        // For upgrade 16 a smaller ratio is the better one, so its comparisons are reversed.
        const bool falling = propId == 16;  // seconds between volleys
        for (int level = 0; level <= 15; ++level) {
            const PropLevel* row = config.GetGoldPropByPropAndLevel(propId, level);
            ASSERT_NE(row, nullptr) << level;
            // Level 0 has no row below it to compare with. For later levels, that row was already
            // found non-null in the previous round.
            if (level == 0) continue;
            const PropLevel* below = config.GetGoldPropByPropAndLevel(propId, level - 1);
            EXPECT_GT(row->cost, below->cost) << level;
            if (falling) {
                EXPECT_LT(row->ratio, below->ratio) << level;
            } else {
                EXPECT_GT(row->ratio, below->ratio) << level;
            }
        }
        // maxRatio replaces the level 15 ratio once all six upgrades reach 15, so it must be
        // better still, or completing the set would bring nothing.
        const float top = config.GetGoldPropByPropAndLevel(propId, 15)->ratio;
        if (falling) {
            EXPECT_LT(prop.maxRatio, top);
        } else {
            EXPECT_GT(prop.maxRatio, top);
        }
    }
    // The interval shrinks with each level but must stay above zero at the last one.
    EXPECT_GT(config.GetGoldPropByPropAndLevel(16, 15)->ratio, 0.0f);
    EXPECT_EQ(config.GetGoldPropByPropAndLevel(14, 0)->ratio, 0.0f);  // no armour to start with
}

TEST_F(PackagedTablesDataTest, OffersPacksAndDrops) {
    const auto& offers = MoneyPropConfig::Instance().moneyProps;
    ASSERT_EQ(offers.size(), 4u);
    std::set<int> props;
    int itemId = 1;
    for (const auto& [id, offer] : offers) {
        EXPECT_EQ(id, itemId++);
        props.insert(offer.propId);
        EXPECT_GT(offer.num, 0);
        EXPECT_GT(offer.cost, 0);
        EXPECT_GE(offer.ratio, 1.0f);
    }
    // Four offers and four different ids in the set: no two offers sell the same upgrade.
    EXPECT_EQ(props, (std::set<int>{11, 12, 14, 15}));
    for (const char* name : {"FixBox", "Speed", "Shield", "FirePower"})
        EXPECT_NE(MoneyPropConfig::Instance().getMoneyPropByPropName(name), nullptr) << name;

    const auto& packs = MoneyGoldConfig::Instance().moneyGolds;
    ASSERT_FALSE(packs.empty());
    // Pack ids start at 2, not 1, and run on without a gap.
    int packId = 2;
    for (const auto& [id, pack] : packs) {
        EXPECT_EQ(id, packId++);
        EXPECT_GT(pack.gold, 0);
        EXPECT_GT(pack.money, 0.0);
    }

    const auto& drops = NpcPropConfig::Instance().npcProps;
    for (int kind : {1, 2, 3, 4, 5, 101, 102, 103, 104, 105, 106, 107}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        ASSERT_EQ(drops.count(kind), 1u);
        // Single weights may be 0, but a kind whose weights add up to 0 would never drop anything,
        // because RandomNpcProp returns null for it.
        int total = 0;
        for (const Prop& prop : drops.at(kind).props) {
            EXPECT_GE(prop.propId, 1);
            EXPECT_LE(prop.propId, 6);
            EXPECT_GE(prop.ratio, 0);
            total += prop.ratio;
        }
        EXPECT_GT(total, 0);
    }
}

// The start-up sequence as GameData documents it, in a fresh data folder.
TEST_F(PackagedTablesDataTest, StartUpInAFreshFolderWritesTheFirstRunFile) {
    GameData& game = GameData::Instance();
    game.CreateUserData();
    // Recovery runs only if reading fails; after CreateUserData in an empty folder, reading should
    // succeed.
    if (!game.ReadUserData()) game.RecoverUserData();
    ASSERT_TRUE(FileSystem::Exists(SavePath()));
    const UserData& data = UserData::Instance();
    EXPECT_EQ(data.goldNum, 1800);
    ASSERT_EQ(data.userProps.size(), 4u);
    for (const UserProp& prop : data.userProps) EXPECT_EQ(prop.num, 2);
    // rfind with position 0 can match only at the very start, so this is a prefix test: byte order
    // mark, XML declaration and root element with nothing between them.
    EXPECT_EQ(
        ReadSave().rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><UserData ", 0),
        0u);
    EXPECT_FALSE(Debug::Contains("GameData"));  // nothing went wrong
}
