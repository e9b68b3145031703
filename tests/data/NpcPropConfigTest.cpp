#include "data/NpcPropConfig.h"

#include <cstdint>

#include "data/DataFixture.h"
#include "platform/runtime/Random.h"

class NpcPropConfigTest : public DataFixture {
  protected:
    void SetUp() override {
        DataFixture::SetUp();
        ASSERT_TRUE(NpcPropConfig::Instance().Load());
    }
    const NpcPropConfig& config = NpcPropConfig::Instance();

    // The next raw number after seeding and making `draws` draws from 0 to `span` - 1.
    static uint64_t nextAfter(uint64_t seed, int draws, int span) {
        Random::InitState(seed);
        for (int i = 0; i < draws; ++i) Random::Range(0, span);
        return Random::Next();
    }
};

// Weights 3 and 1: the draw r from 0 to 3 picks the first drop for r < 3 and the second for 3;
// exactly one number is drawn per call.
TEST_F(NpcPropConfigTest, WeightsThreeToOne) {
    const auto& props = config.npcProps.at(1).props;
    ASSERT_EQ(props.size(), 2u);
    int first = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        Random::InitState(seed);
        const int r = Random::Range(0, 4);
        Random::InitState(seed);
        const Prop* chosen = config.RandomNpcProp(1);
        EXPECT_EQ(chosen, r < 3 ? &props[0] : &props[1]) << "seed " << seed;
        const uint64_t next = Random::Next();
        EXPECT_EQ(next, nextAfter(seed, 1, 4)) << "seed " << seed;
        if (chosen == &props[0]) ++first;
    }
    EXPECT_GT(first, 250);  // about 300 of 400
    EXPECT_LT(first, 350);
    EXPECT_EQ(props[0].propId, 1);
    EXPECT_EQ(props[0].name, "coin");
    EXPECT_EQ(props[0].num, 3);
}

TEST_F(NpcPropConfigTest, ZeroWeightsAndUnknownKinds) {
    const auto& props = config.npcProps.at(2).props;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        Random::InitState(seed);
        EXPECT_EQ(config.RandomNpcProp(2), &props[1]);  // weights 0 and 5
        EXPECT_EQ(config.RandomNpcProp(3), nullptr);    // all weights 0
        EXPECT_EQ(config.RandomNpcProp(4), nullptr);    // no drops at all
    }
    // A kind that is not in the table draws nothing.
    Random::InitState(7);
    EXPECT_EQ(config.RandomNpcProp(99), nullptr);
    const uint64_t next = Random::Next();
    EXPECT_EQ(next, nextAfter(7, 0, 1));
}
