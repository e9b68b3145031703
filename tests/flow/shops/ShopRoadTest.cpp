// The whole road through the gold upgrade shop: a stage won, a move speed level bought from
// level selection with the gold, and the next stage's tank driving faster under the same stick:
// at the speed of the level bought.
#include "battle/player/Joystick.h"
#include "battle/player/PlayerManager.h"
#include "data/GoldPropConfig.h"
#include "data/UserData.h"
#include "flow/shops/ShopFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ScreenImage.h"
#include "platform/storage/Resources.h"

namespace {
class ShopRoadTest : public ShopTest {
  protected:
    void SetUp() override {
        // A level table whose first stages the default tank wins, with units tough enough to come
        // near before they fall, so the attraction draws their gold in.
        packaged_ = Resources::DefaultRoot();
        Resources::SetRoots({std::string(TANK_SCENARIOS) + "/road_gold", packaged_});
        ShopTest::SetUp();
    }
    void TearDown() override {
        ShopTest::TearDown();
        Resources::SetRoots({packaged_});
    }
    bool RunUntil(GS state, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && UIManager::gameState != state; ++i)
            Frames(1);
        return UIManager::gameState == state;
    }
    // The speed the tank drives at with the stick held full right for a second (time enough for
    // the drive to reach the speed it wants).
    float DriveOneSecond() {
        const GameObject* stick = UIManager::Joystick[0].get();
        EXPECT_NE(stick, nullptr);
        if (!stick) return 0.0f;
        const Vector2 knob = stick->GetComponent<Joystick>()->stickTexture->pixelInset.center();
        Input::QueueTouchDown(0, knob);
        Frames(1);
        Input::QueueTouchMove(0, knob + Vector2(400, 0));
        RunFor(1.0);
        const auto* body = PlayerManager::playerTransform->gameObject()->GetComponent<Rigidbody>();
        const float speed = body ? body->velocity().x : 0.0f;
        Input::QueueTouchUp(0, knob + Vector2(400, 0));
        Frames(1);
        return speed;
    }
    std::string packaged_;
};

TEST_F(ShopRoadTest, AMoveSpeedLevelBoughtWithWonGoldMakesTheNextStagesTankFaster) {
    // Too little gold for any level; a pick-up attraction bought earlier draws the gold of the
    // stage's kills in.
    UserData::Instance().goldNum = 20;
    UserData::Instance().attribute.propsAdsorptionLevel = 15;
    OpenLevels();
    Click("Level_1/SubLevel_1");
    ASSERT_TRUE(RunUntil(GS::run, 10));
    Frames(2);  // the tank is born
    const float before = DriveOneSecond();
    ASSERT_TRUE(RunUntil(GS::GameWin, 120));
    const int won = UserData::Instance().goldNum;
    const PropLevel* level1 = GoldPropConfig::Instance().GetGoldPropByPropAndLevel(12, 1);
    ASSERT_GE(won, level1->cost);
    RunFor(0.5);
    Click("Return");
    ASSERT_TRUE(RunUntil(GS::SelectLevel, 5));
    Click("AdClose");

    Click("GoldShop");
    Click("Button2");
    EXPECT_EQ(UserData::Instance().goldNum, won - level1->cost);
    EXPECT_NE(SaveFile().find("<moveSpeedLevel>1</moveSpeedLevel>"), std::string::npos);
    Click("Close");

    Click("Level_1/SubLevel_2");
    ASSERT_TRUE(RunUntil(GS::run, 10));
    Frames(2);
    EXPECT_FLOAT_EQ(UserData::Instance().attribute.moveSpeedValue, level1->ratio);
    const float after = DriveOneSecond();
    const PropLevel* level0 = GoldPropConfig::Instance().GetGoldPropByPropAndLevel(12, 0);
    EXPECT_NEAR(before, level0->ratio, 0.05f);
    EXPECT_NEAR(after, level1->ratio, 0.05f);
}
}  // namespace
