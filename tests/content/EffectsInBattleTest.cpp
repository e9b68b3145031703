// The pick-ups, bombs and the standalone boss in the real battle scene: its pools, layers,
// tank and enemy bullets.
#include "battle/effects/Props.h"
#include "battle/effects/SpecialEffect.h"
#include "battle/enemies/Boss.h"
#include "support/BattleFixture.h"

namespace {

class EffectsInBattleTest : public BattleTest {
  protected:
    // With no waves arriving, the health and score checked below change only through what each
    // test spawns itself.
    bool withWaveDirector() const override { return false; }
    void SetUp() override {
        BattleTest::SetUp();
        Frames(2);  // the tank is born
        ASSERT_NE(Tank(), nullptr);
    }
    static Vector3 TankAt(Vector3 offset) { return Tank()->transform()->position() + offset; }
};

TEST_F(EffectsInBattleTest, TheTankCollectsADroppedCoinWithItsText) {
    const int gold = UserData::Instance().goldNum;
    // Pool keys are not drop ids: the coin is 8 here but 1 in BattleTemplates::Drop. It lies 3
    // units from the tank and must still be collected within one frame.
    GameObject* coin =
        ObjectBuffer::InstantiateObject(8, TankAt({3, 0, 0}), Quaternion::identity());
    ASSERT_NE(coin, nullptr);
    Frames(1);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(UserData::Instance().goldNum, gold + 10);
    const Transform* effects = UIManager::SpecialEffect->transform();
    ASSERT_GE(effects->childCount(), 1);
    // A new text is appended as the last child, so that is the one looked at.
    EXPECT_NE(
        effects->GetChild(effects->childCount() - 1)->gameObject()->GetComponent<SpecialEffect>(),
        nullptr);
}

TEST_F(EffectsInBattleTest, TheEnemyBombBlowsUpOnTheTank) {
    GameObject* bomb =
        ObjectBuffer::InstantiateObject(11, TankAt({0, 0, 0}), Quaternion::identity());
    ASSERT_NE(bomb, nullptr);
    RunFor(0.2);
    EXPECT_FALSE(bomb->activeSelf());
    // One blast takes 30 from a full 100; a bomb that went off twice would leave less than 70.
    EXPECT_FLOAT_EQ(PlayerManager::playerHP, 70.0f);
}

TEST_F(EffectsInBattleTest, TheStandaloneBossFightsTheTankAndDiesForAHundredPoints) {
    NPCManager::currentWaveNum = 5;
    // The boss starts 60 units off, turned to face the tank, so being within 30 later proves that
    // it came closer.
    GameObject* go =
        ObjectBuffer::InstantiateObject(5, TankAt({0, 0, 60}), Quaternion::Euler(0, 180, 0));
    ASSERT_NE(go, nullptr);
    Boss* boss = go->GetComponent<Boss>();
    RunFor(4.5);
    // It came in and stood to fire; its shots reached the tank.
    EXPECT_EQ(boss->bossState, Boss::BossState::Shoot);
    EXPECT_LE(boss->distanceToPlayer, 30.0f);
    EXPECT_LT(PlayerManager::playerHP, 100.0f);

    // The score is read after the fight, so the difference of 100 belongs to the kill alone.
    const int score = PlayerManager::playerScoreNum;
    go->SendMessage("ApplyPlayDamage", 100000);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(PlayerManager::playerScoreNum, score + 100);
}

}  // namespace
