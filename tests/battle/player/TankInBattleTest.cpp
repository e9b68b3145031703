// The player tank in the real battle scene: its layout, the pools, the layers, the state dump,
// and whole flows (driving under the stick, dying, fighting a stage).
#include <string>
#include <vector>

#include "battle/Layers.h"
#include "battle/projectiles/Bullet.h"
#include "content/BattleTemplates.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenImage.h"
#include "platform/runner/StateDump.h"
#include "support/BattleFixture.h"

namespace {
using GS = UIManager::GameState;

class TankInBattleTest : public BattleTest {
  protected:
    bool withWaveDirector() const override { return false; }
    void Born() {
        Frames(2);
        ASSERT_NE(Tank(), nullptr);
        ASSERT_NE(Stick(), nullptr);
    }
    static Vector2 KnobCentre() { return Stick()->stickTexture->pixelInset.center(); }
    static Vector3 TankAt() { return Tank()->transform()->position(); }
    static std::string Dump(const std::string& path) {
        const Json dump = StateDump::Build();
        const Json* field = StateDump::Lookup(dump, path);
        return field ? field->text() : "<missing>";
    }
};

TEST_F(TankInBattleTest, EveryPoolKeyIsThereAndTheStickRestsWhereTheSteeringPlacedIt) {
    ASSERT_TRUE(ObjectBuffer::instance);
    const std::vector<Buffer>& pools = ObjectBuffer::instance->buffer;
    ASSERT_EQ(pools.size(), 43u);
    // Keys the game asks for hold a template with instances; the tank's own keys too.
    for (int key : {0,  1,  2,  3,  4,  5,  8,  9,  11, 12, 13, 14, 15, 16, 20, 21,
                    22, 23, 24, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40, 41, 42}) {
        const Buffer& b = pools[static_cast<size_t>(key)];
        EXPECT_NE(b.prefab, nullptr) << "key " << key;
        EXPECT_GT(b.objects.size(), 0u) << "key " << key;
    }
    for (int key : {6, 7, 10, 17, 18, 19, 30, 31, 32, 33, 34, 35})
        EXPECT_TRUE(pools[static_cast<size_t>(key)].objects.empty()) << "key " << key;

    Born();
    const Rect knob = Stick()->stickTexture->pixelInset;
    const float w = 1280, h = 720;
    EXPECT_NEAR(knob.x, 0.079f * w, 1e-3f);
    EXPECT_NEAR(knob.y, 0.177f * h, 1e-3f);
    EXPECT_NEAR(knob.width, 0.125f * w, 1e-3f);
    EXPECT_EQ(Stick()->restRect.x, knob.x);
    const ScreenImage* bg = UIManager::Joystick[1]->GetComponent<ScreenImage>();
    EXPECT_NEAR(bg->pixelInset.center().x, knob.center().x, 1.0f);
    EXPECT_NEAR(bg->pixelInset.center().y, knob.center().y, 2.0f);
}

TEST_F(TankInBattleTest, TheLayersThatMeet) {
    struct Case {
        int a, b;
        bool meet;
    };
    const std::vector<Case> cases = {
        {Layers::Wall, Layers::Player, true},
        {Layers::Player, Layers::EnemyBullet, true},
        {Layers::PlayerBullet, Layers::Enemy, true},
        {Layers::Sensor, Layers::Enemy, true},
        {Layers::Pickup, Layers::Enemy, true},
        {Layers::Player, Layers::Enemy, true},
        {Layers::PlayerBullet, Layers::Sensor, false},
        {Layers::EnemyBullet, Layers::Sensor, false},
        {Layers::PlayerBullet, Layers::Wall, false},
        {Layers::Player, Layers::PlayerBullet, false},
        {Layers::Enemy, Layers::Enemy, false},
        {Layers::Sensor, Layers::Sensor, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Physics::GetIgnoreLayerCollision(c.a, c.b), c.meet) << c.a << "-" << c.b;
}

TEST_F(TankInBattleTest, TheTankDrivesUnderTheStickTheCameraFollowsAndTheEdgeHoldsIt) {
    Born();
    const Vector3 camStart = Camera::main()->transform()->position();
    // A finger on the knob, dragged to the right edge of its range: full right.
    const Vector2 c = KnobCentre();
    Input::QueueTouchDown(0, c);
    Frames(1);
    Input::QueueTouchMove(0, c + Vector2(400, 0));
    Frames(1);
    EXPECT_EQ(Dump("stick.x"), "1");
    RunFor(3.0);
    EXPECT_GT(TankAt().x, 30.0f);
    EXPECT_NEAR(TankAt().z, 0.0f, 0.1f);
    EXPECT_GT(Camera::main()->transform()->position().x, camStart.x + 30.0f);
    EXPECT_NEAR(std::stof(Dump("tank.heading")), 90.0f, 2.0f);
    RunFor(8.0);
    // The east edge (inner face at x 99) holds the tank; the camera stops at 77 + look-ahead.
    EXPECT_NEAR(TankAt().x, 99.0f - 2.0f, 0.2f);  // the body is 4 units wide
    EXPECT_NEAR(Camera::main()->transform()->position().x, 77.0f + 2.0f, 0.1f);
    Input::QueueTouchUp(0, c + Vector2(400, 0));
    Frames(1);
    EXPECT_EQ(Dump("stick.x"), "0");
}

TEST_F(TankInBattleTest, EnemyShotsWearTheTankDownAndItsDeathOpensTheResultScreen) {
    Born();
    EXPECT_EQ(Dump("playerState"), "wait");
    EXPECT_EQ(Dump("playerHP"), "100");
    // Shells of 30 from the main-gun pool, fired at the tank one after another.
    for (int shot = 0; shot < 4 && UIManager::gameState == GS::run; ++shot) {
        GameObject* shell = ObjectBuffer::InstantiateObject(26, TankAt() + Vector3(0, 0.5f, -10),
                                                            Quaternion::identity());
        ASSERT_NE(shell, nullptr);
        shell->GetComponent<Bullet>()->setDamage(30.0f);
        RunFor(0.6);
    }
    EXPECT_EQ(PlayerManager::playerHP, 0.0f);
    EXPECT_EQ(UIManager::gameState, GS::GameOver);
    EXPECT_TRUE(ui().gameOver);
    EXPECT_FALSE(Tank()->activeInHierarchy());
    EXPECT_EQ(Dump("tank.active"), "false");
}

TEST_F(TankInBattleTest, TheStateDumpReadsThePlayerSide) {
    EXPECT_EQ(Dump("tank"), "null");
    EXPECT_EQ(Dump("target"), "null");
    EXPECT_EQ(Dump("tiers"), "null");
    Born();
    UIManager::shieldProp = 0.5f;
    PlayerManager::AddScore(10);
    EXPECT_EQ(Dump("playerMaxHP"), "100");
    EXPECT_EQ(Dump("score"), std::to_string(PlayerManager::playerScoreNum));
    EXPECT_EQ(Dump("tank.x"), "0");
    EXPECT_EQ(Dump("tank.z"), "0");
    EXPECT_EQ(Dump("propTimers.shield"), "0.5");
    EXPECT_EQ(Dump("propTimers.firePower"), "0");
    EXPECT_EQ(Dump("tiers.weapon"), "0");
    EXPECT_EQ(Dump("tiers.armor"), "0");
    EXPECT_EQ(Dump("stick.y"), "0");
}

// The real stage 1-1 with its wave director: the turret finds the enemies the director picks,
// and its shots kill them.
class StageBattleTest : public BattleTest {};

TEST_F(StageBattleTest, TheTurretKillsTheEnemiesOfTheStage) {
    Frames(2);
    ASSERT_NE(Tank(), nullptr);
    SetUpgradeLevel(8);  // tier 1: two guns
    TankWeapons()->WeaponsChange();
    bool aimed = false;
    for (int second = 0; second < 60 && PlayerManager::playerScoreNum < 30; ++second) {
        RunFor(1.0);
        aimed = aimed || PlayerManager::playerTarget;
        PlayerManager::playerHP = 100.0f;  // keep the tank alive; this is about its weapons
        ASSERT_EQ(UIManager::gameState, GS::run);
    }
    EXPECT_TRUE(aimed);
    EXPECT_GE(PlayerManager::playerScoreNum, 30);  // ten per kill
}
}  // namespace
