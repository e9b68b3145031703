/*
 * Loads the upgrade table and the real-money offers through their shared config objects and checks
 * what a load leaves in them. Rows are looked up by their level value, and a failed lookup shows
 * as a null pointer. The currency word is chosen while loading, so the display language has to be
 * set first.
 */
#include "data/GoldPropConfig.h"

#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/MoneyPropConfig.h"

class GoldPropConfigTest : public DataFixture {};

TEST_F(GoldPropConfigTest, LooksUpRowsByLevelValue) {
    ASSERT_TRUE(GoldPropConfig::Instance().Load());
    const GoldPropConfig& config = GoldPropConfig::Instance();
    ASSERT_EQ(config.goldProps.size(), 6u);
    const GoldProp& attraction = config.goldProps.at(11);
    EXPECT_EQ(attraction.name, "Upgrade 11");
    EXPECT_EQ(attraction.maxLevel, 15);
    // The fixture's maxRatio is id * 100 + 99, so it can't be mistaken for the level 15 ratio,
    // 1115.
    EXPECT_EQ(attraction.maxRatio, 1199.0f);

    // Upgrade 13's rows are written from level 15 down to 0.
    const PropLevel* row = config.GetGoldPropByPropAndLevel(13, 4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->level, 4);
    EXPECT_EQ(row->cost, 40);
    // 13 * 100 + 4. Taking the fifth row by position would land on level 11 and give 1311.
    EXPECT_EQ(row->ratio, 1304.0f);

    EXPECT_EQ(config.GetGoldPropByPropAndLevel(11, attraction.maxLevel + 1), nullptr);
    EXPECT_EQ(config.GetGoldPropByPropAndLevel(17, 0), nullptr);
    EXPECT_EQ(config.GetGoldPropByPropAndLevel(11, -1), nullptr);
}

// The currency word of both price tables follows the display language at loading time.
TEST_F(GoldPropConfigTest, CurrencyWordFollowsTheLanguageAtLoading) {
    struct Language {
        const char* language;
        const char* word;
    };
    for (const Language& c :
         std::vector<Language>{{"EN", "GOLD"}, {"CN", "金币"}, {"JP", "金币"}}) {
        SCOPED_TRACE(c.language);
        DisplayLanguage::Set(c.language);
        ASSERT_TRUE(GoldPropConfig::Instance().Load());
        ASSERT_TRUE(MoneyPropConfig::Instance().Load());
        for (const auto& [id, prop] : GoldPropConfig::Instance().goldProps)
            EXPECT_EQ(prop.costUnit, c.word);
        for (const auto& [id, offer] : MoneyPropConfig::Instance().moneyProps)
            EXPECT_EQ(offer.costUnit, c.word);
    }
    // Words fixed at loading stay when the language changes afterwards.
    DisplayLanguage::Set("CN");
    EXPECT_EQ(GoldPropConfig::Instance().goldProps.at(11).costUnit, "金币");
    DisplayLanguage::Set("EN");
    // The loop's last load ran under JP. This is the check that counts: a word chosen at reading
    // time would now be GOLD.
    EXPECT_EQ(GoldPropConfig::Instance().goldProps.at(11).costUnit, "金币");
}
