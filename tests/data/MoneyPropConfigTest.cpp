/*
 * Checks how offers are found by name and by upgrade id, and that gold packs keep their prices in
 * double precision. A name is first turned into an upgrade id, with -1 for a name that isn't
 * known, and the offer is then matched on that id.
 */
#include "data/MoneyPropConfig.h"

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/MoneyGoldConfig.h"

class MoneyPropConfigTest : public DataFixture {};

TEST_F(MoneyPropConfigTest, PropNamesAndOfferLookups) {
    struct Name {
        const char* name;
        int propId;
    };
    // Matching is exact: a lower-case first letter, a trailing space or an empty name gives -1.
    const std::vector<Name> names = {{"FirePower", 15}, {"FixBox", 11}, {"Shield", 14},
                                     {"Speed", 12},     {"shield", -1}, {"", -1},
                                     {"Magnet", -1},    {"Speed ", -1}};
    for (const Name& n : names)
        EXPECT_EQ(MoneyPropConfig::StringToPropId(n.name), n.propId) << n.name;

    ASSERT_TRUE(MoneyPropConfig::Instance().Load());
    const MoneyPropConfig& config = MoneyPropConfig::Instance();
    const MoneyProp* speed = config.getMoneyPropByPropName("Speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->itemId, 2);
    EXPECT_EQ(speed->propId, 12);
    EXPECT_EQ(speed->name, "Speed");
    EXPECT_EQ(speed->desc, "d2");
    EXPECT_EQ(speed->num, 3);
    EXPECT_EQ(speed->ratio, 1.5f);
    EXPECT_EQ(speed->cost, 300);
    // The offer's own number and its upgrade id differ: item 4 sells upgrade 15.
    EXPECT_EQ(config.getMoneyPropByPropId(15)->itemId, 4);
    EXPECT_EQ(config.getMoneyPropByPropName("Magnet"), nullptr);
    EXPECT_EQ(config.getMoneyPropByPropName("speed"), nullptr);
    // 13 is an upgrade in the gold table, yet no offer sells it.
    EXPECT_EQ(config.getMoneyPropByPropId(13), nullptr);
}

TEST_F(MoneyPropConfigTest, GoldPacksReadPricesAsDoubles) {
    ASSERT_TRUE(MoneyGoldConfig::Instance().Load());
    const auto& packs = MoneyGoldConfig::Instance().moneyGolds;
    ASSERT_EQ(packs.size(), 2u);
    const MoneyGold& small = packs.at(2);
    EXPECT_EQ(small.name, "Small");
    EXPECT_EQ(small.gold, 1000);
    EXPECT_EQ(small.money, 6.0);
    EXPECT_EQ(small.moneyUnit, "CNY");
    EXPECT_EQ(small.goldUnit, "G");
    // Compared as a double: 0.99f widened would be about 0.9900000095 and fail.
    EXPECT_EQ(small.usd, 0.99);
    EXPECT_EQ(small.desc, "s");
    EXPECT_EQ(packs.at(3).money, 0.99);  // the double nearest 0.99, not a widened float
}
