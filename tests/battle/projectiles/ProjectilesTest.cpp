/*
 * Drives pooled projectiles through the real frame loop and checks what they do to a target, to
 * the tank and to themselves. A test usually takes a shot from its pool with Shoot, puts a HitLog
 * dummy or the tank in its path, advances time with Frames or RunFor, then reads the recorded
 * hits, PlayerManager::playerHP or whether the shot is still active. Much of the input is static
 * state on UIManager, PlayerManager, NPCManager and Time, so it must be set before the frames that
 * should see it. Several tests put such a value back before they end or start their next case.
 */
#include <functional>
#include <string>
#include <vector>

#include "battle/Layers.h"
#include "battle/effects/Line.h"
#include "battle/projectiles/Bullet.h"
#include "battle/projectiles/ElectricityBullet.h"
#include "battle/projectiles/SkillBullet.h"
#include "platform/audio/Audio.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Debug.h"
#include "support/BattleFixture.h"

namespace {
using GS = UIManager::GameState;

// Pool keys that Shoot hands to ObjectBuffer; they must agree with the pool set-up, or a test
// flies a different projectile.
constexpr int kTier0Shot = 13;
constexpr int kElectricShot = 15;
constexpr int kMissile = 16;
constexpr int kEnemyShell = 26;
constexpr int kEnemyMissile = 24;
constexpr int kSkillBomb = 27;

// Takes the hit message as the enemy units do: a whole number.
class HitLog : public SteppedBehaviour {
  public:
    // Hits arrive by method name, so this string has to match the message the projectiles send.
    HitLog() { RegisterMethod("ApplyPlayDamage", &HitLog::ApplyPlayDamage); }
    // One entry per message in order of arrival, so a comparison checks both the number of hits
    // and their amounts; empty means no hit was sent.
    std::vector<int> hits;
    void ApplyPlayDamage(int amount) { hits.push_back(amount); }
};

class ProjectilesTest : public BattleTest {
  protected:
    // With the director on, spawned enemies could take hits or become the next link of an
    // electricity chain in place of the dummies.
    bool withWaveDirector() const override { return false; }
    void SetUp() override {
        BattleTest::SetUp();
        Frames(2);  // the tank is born
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use Tank()
        // without checking it again.
        ASSERT_NE(Tank(), nullptr);
    }

    // A stand-in enemy: a body on the enemy layer tagged "Enemy" that records its hits.
    static HitLog* Dummy(Vector3 at, const char* tag = "Enemy") {
        // Kinematic and without gravity, the body stays where it is put, and the trigger box
        // reports contact without pushing the shot away. The box reaches 1.5 units to each side: a
        // dummy at z = 25 is touched from z = 23.5. The game object owns the returned component.
        GameObject* go = GameObject::Create("Dummy");
        go->SetTag(tag);
        go->SetLayer(Layers::Enemy);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({3, 3, 3});
        box->SetIsTrigger(true);
        return go->AddComponent<HitLog>();
    }
    // A projectile of pool `key` flying along +z (or `rotation`) from `at`.
    static GameObject* Shoot(int key, Vector3 at, Quaternion rotation = Quaternion::identity()) {
        // GoogleTest's ASSERT macros need a function returning void, so a null from the pool is
        // reported here with its key and still returned.
        GameObject* go = ObjectBuffer::InstantiateObject(key, at, rotation);
        EXPECT_NE(go, nullptr) << "pool " << key;
        return go;
    }
    // Counts over the whole audio history, so a caller that wants only its own sounds subtracts an
    // earlier count.
    static int Played(const std::string& clip) {
        int n = 0;
        for (const Audio::Played& p : Audio::history()) n += p.clip == clip;
        return n;
    }
    // Tests alive() and not activeSelf(), so an object that is switched off but alive still
    // counts.
    static int Count(const std::string& name) {
        int n = 0;
        for (GameObject* go : World::Instance().Objects()) n += go->name() == name && go->alive();
        return n;
    }
};

// Fire power doubles the base value of 10 to 20. The cases use 0.5 and 1.0 with the same result,
// which shows that the property switches the ratio on and does not scale it.
TEST_F(ProjectilesTest, PlayerShotsHurtEnemiesByTheWeaponsValueAtTheMomentOfTheHit) {
    ASSERT_FLOAT_EQ(UserData::Instance().attribute.weaponsValue, 10.0f);
    struct Case {
        const char* name;
        int key;
        float firePowerAtHit;
        bool bossInvincible;
        std::vector<int> hits;
    };
    // The packaged "FirePower" ratio is 2.
    const std::vector<Case> cases = {
        {"shot", kTier0Shot, 0.0f, false, {10}},
        {"shot with fire power", kTier0Shot, 0.5f, false, {20}},
        {"shot, boss invincible", kTier0Shot, 0.0f, true, {}},
        {"electricity", kElectricShot, 0.0f, false, {10}},
        {"electricity with fire power", kElectricShot, 1.0f, false, {20}},
        {"electricity, boss invincible", kElectricShot, 0.0f, true, {}},
    };
    for (const Case& c : cases) {
        HitLog* enemy = Dummy({0, 1, 25});
        UIManager::firePowerProp = 0.0f;
        GameObject* shot = Shoot(c.key, {0, 1, 5});
        // The shot flies one frame with fire power at zero, so a value fixed at launch would give
        // 10 where 20 is expected.
        Frames(1);
        // Fire power taken up after the shot left counts: the value is read at the hit.
        UIManager::firePowerProp = c.firePowerAtHit;
        UIManager::bossInvincible = c.bossInvincible;
        RunFor(0.5);
        EXPECT_EQ(enemy->hits, c.hits) << c.name;
        // The tier 0 shot lives 1.2 s and only about half a second has passed, so it was the
        // contact that ended it, not its lifetime.
        EXPECT_FALSE(shot->activeSelf()) << c.name << ": spent either way";
        UIManager::bossInvincible = false;
        // The dummy must be gone before the next case puts a new one in the same place, or the old
        // one could take the hit.
        Object::Destroy(enemy->gameObject());
        Frames(1);
    }
}

TEST_F(ProjectilesTest, APlayerShotOnAnEnemyPlaysItsSoundAndSparksAlsoWhenTheBossIsInvincible) {
    UIManager::bossInvincible = true;
    HitLog* enemy = Dummy({0, 1, 20});
    const int sounds = Played("hit");
    Shoot(kTier0Shot, {0, 1, 5});
    RunFor(0.4);
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_EQ(Played("hit") - sounds, 1);
    EXPECT_EQ(Count("ShotSpark"), 1);
}

// The dummy has the same layer and collider as an enemy and differs only in its tag, so the tag
// decides. Its front face is at z = 13.5; a shot beyond z = 16 has already been in contact with
// it.
TEST_F(ProjectilesTest, AShotPassesThingsThatAreNotItsFoe) {
    HitLog* friendly = Dummy({0, 1, 15}, "Untagged");
    GameObject* shot = Shoot(kTier0Shot, {0, 1, 5});
    RunFor(0.3);
    EXPECT_TRUE(friendly->hits.empty());
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_GT(shot->transform()->position().z, 16.0f);
}

// The loss is the damage less the armour, but at least 1: 8 - 6 = 2, while 8 - 9 = -1 becomes 1.
// The 2.5 case shows that fractions are kept on this side, unlike the whole numbers sent to
// enemies.
TEST_F(ProjectilesTest, EnemyShotsHurtTheTankByTheirDamageLessTheArmour) {
    struct Case {
        const char* name;
        int armorLevel;
        float damage;
        float loss;
    };
    // Armour value by level: 0 at 0, 6 at 10, 9 at 15.
    const std::vector<Case> cases = {
        {"8 against no armour", 0, 8.0f, 8.0f},
        {"8 against armour 6", 10, 8.0f, 2.0f},
        {"8 against armour 9 costs 1", 15, 8.0f, 1.0f},
        {"2.5 against no armour", 0, 2.5f, 2.5f},
    };
    for (const Case& c : cases) {
        UserData::Instance().attribute.armorLevel = c.armorLevel;
        // The armour value is derived from the level, so it has to be refreshed after the level is
        // written and before the shell lands.
        UserData::Instance().attribute.RefreshAttributes();
        PlayerManager::playerHP = 100.0f;
        Tank()->transform()->SetPosition({0, 0.5f, 0});
        GameObject* shell = Shoot(kEnemyShell, {0, 1, -8});
        shell->GetComponent<Bullet>()->setDamage(c.damage);
        RunFor(0.5);
        EXPECT_FALSE(shell->activeSelf()) << c.name;
        EXPECT_FLOAT_EQ(PlayerManager::playerHP, 100.0f - c.loss) << c.name;
        RunFor(0.2);  // the hit flash ends
    }
}

// Two hits of 8 from the same shell leave 100 - 8 - 8 = 84; had the damage been reset between
// uses, the second hit would cost 1 and leave 91.
TEST_F(ProjectilesTest, AnEnemyShotKeepsItsDamageWhenItIsUsedAgainWithoutSetDamage) {
    PlayerManager::playerHP = 100.0f;
    GameObject* shell = Shoot(kEnemyShell, {0, 1, -8});
    shell->GetComponent<Bullet>()->setDamage(8.0f);
    RunFor(0.5);
    ASSERT_FALSE(shell->activeSelf());
    EXPECT_EQ(shell->GetComponent<Bullet>()->hitDamage, 8.0f);
    RunFor(0.2);
    // Taken again (as its pool hands it out) by a caller that sets no damage.
    shell->transform()->SetPosition({0, 1, -8});
    // Switches this very object on again, because asking the pool could hand out another shell
    // that never had its damage set.
    ObjectBuffer::SetActiveRecursively(shell, true);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(PlayerManager::playerHP, 84.0f);
}

// A damage of 0 still costs the minimum of 1, hence 99.
TEST_F(ProjectilesTest, AFreshEnemyShotWithoutSetDamageCostsOne) {
    PlayerManager::playerHP = 100.0f;
    GameObject* shell = Shoot(kEnemyMissile, {0, 1, -8});
    EXPECT_EQ(shell->GetComponent<Bullet>()->hitDamage, 0.0f);
    RunFor(0.8);
    EXPECT_FLOAT_EQ(PlayerManager::playerHP, 99.0f);
}

// The first four shots start half a unit inside a limit and head outward, so they are gone almost
// at once. The last stays inside the box, and 1.2 s at 60 frames a second gives 72 frames.
TEST_F(ProjectilesTest, ShotsExpireOutsideTheBattlefieldBoxOrAfterTheirLifetime) {
    struct Case {
        const char* name;
        Vector3 from;
        Quaternion heading;
        int framesToLive;  // frames in which it is still flying
    };
    const std::vector<Case> cases = {
        {"x past 130", {129.5f, 1, 0}, Quaternion::Euler(0, 90, 0), 0},
        {"x past -130", {-129.5f, 1, 0}, Quaternion::Euler(0, -90, 0), 0},
        {"z past 90", {0, 1, 89.5f}, Quaternion::identity(), 0},
        {"z past -100", {0, 1, -99.5f}, Quaternion::Euler(0, 180, 0), 0},
        {"lifetime 1.2 s", {0, 1, 10}, Quaternion::identity(), 72},
    };
    for (const Case& c : cases) {
        GameObject* shot = Shoot(kTier0Shot, c.from, c.heading);
        int alive = 0;
        // The cap of 120 frames ends the loop for a shot that never expires, which then fails on
        // its count instead of hanging the test.
        for (int f = 0; f < 120 && shot->activeSelf(); ++f) {
            Frames(1);
            if (shot->activeSelf()) ++alive;
        }
        EXPECT_NEAR(alive, c.framesToLive, 2) << c.name;
    }
}

// 20 units a second for 0.5 s makes 10 units. The start at x = 50 keeps the shell clear of the
// tank.
TEST_F(ProjectilesTest, ABulletWithTheDefaultsFliesAboutTenUnits) {
    GameObject* go = Shoot(kEnemyShell, {50, 1, 0});
    Bullet* b = go->GetComponent<Bullet>();
    b->speed = 20.0f;
    b->destroyTime = 0.5f;
    // destroyAt is a moment on the game clock, not a duration, and the shell is already active, so
    // it is written along with destroyTime.
    b->destroyAt = Time::time() + 0.5f;
    float last = 0;
    while (go->activeSelf()) {
        // Read before each frame, so it holds the last place where the shell was still flying. One
        // frame covers 20 / 60 = 0.33 units, which the tolerance of 0.4 allows for.
        last = go->transform()->position().z;
        Frames(1);
    }
    EXPECT_NEAR(last, 10.0f, 0.4f);
}

// The request clears the enemy missile even though the game is paused, and leaves the player's
// shot alone.
TEST_F(ProjectilesTest, EnemyShotsClearThemselvesWhileAskedEvenWhenPaused) {
    GameObject* enemyShot = Shoot(kEnemyMissile, {40, 1, 0});
    GameObject* playerShot = Shoot(kTier0Shot, {-40, 1, 0});
    UIManager::gameState = GS::Pause;
    NPCManager::destroyNPCBullet = true;
    Frames(1);
    EXPECT_FALSE(enemyShot->activeSelf());
    EXPECT_TRUE(playerShot->activeSelf());
    EXPECT_EQ(Count("ShotPuff"), 1);  // its expiry effect
    NPCManager::destroyNPCBullet = false;
}

// The missile's target lies at a bearing of about 63 degrees, and a tank at the origin lies at 135
// degrees from the enemy missile. The limits of 30 and 90 therefore prove a clear turn without
// fixing the exact rate.
TEST_F(ProjectilesTest, SteeringShotsTurnTowardTheirTargetOrFlyStraightWithoutOne) {
    // A missile toward the player's target, an enemy missile toward the tank.
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({30, 1, 20});
    PlayerManager::playerTarget = target->transform();
    GameObject* missile = Shoot(kMissile, {0, 1, 5});
    GameObject* enemyMissile = Shoot(kEnemyMissile, {-30, 1, 30});
    RunFor(1.0);
    EXPECT_GT(missile->transform()->eulerAngles().y, 30.0f);       // turning right, toward +x
    EXPECT_GT(enemyMissile->transform()->eulerAngles().y, 90.0f);  // turning back to the tank
    // Missile and target are both at height 1, so the turn must not tilt the nose.
    EXPECT_NEAR(missile->transform()->eulerAngles().x, 0.0f, 1e-3f);

    PlayerManager::playerTarget = nullptr;
    GameObject* straight = Shoot(kMissile, {0, 1, -20});
    RunFor(0.5);
    EXPECT_NEAR(straight->transform()->position().x, 0.0f, 1e-4f);
}

// A steering shot turns the fraction 2 x the frame time of the way to its target's bearing each
// frame: from straight ahead to a target square to the right, 3 degrees in a frame of 1/60 s.
TEST_F(ProjectilesTest, SteeringShotsTurnAtTwiceTheFrameTimeOfTheWayLeft) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({100, 1, 0});
    PlayerManager::playerTarget = target->transform();
    Tank()->transform()->SetPosition({0, 0.5f, 0});
    struct Case {
        const char* name;
        int key;
        Vector3 from;  // the target lies square to the right of it
    };
    const Case cases[] = {{"missile to the player's target", kMissile, {0, 1, 0}},
                          {"enemy missile to the tank", kEnemyMissile, {-100, 1, 0}}};
    for (const Case& c : cases) {
        GameObject* shot = Shoot(c.key, c.from);
        Frames(1);
        EXPECT_NEAR(shot->transform()->eulerAngles().y, 90.0f * 2.0f / 60.0f, 0.01f) << c.name;
        // Gives the shot back before the next case, so the first missile does not fly on beside
        // the second.
        ObjectBuffer::DestroyBufferObject(shot);
    }
}

// The two boxes overlap across x = 0 and have the same front face, so the shot enters both in the
// same step. Which of them counts as first is left open; only the sum is checked.
TEST_F(ProjectilesTest, AnElectricityShotEnteringTwoEnemiesInOneStepHurtsOnlyTheFirst) {
    HitLog* a = Dummy({-0.5f, 1, 20});
    HitLog* b = Dummy({0.5f, 1, 20});
    Shoot(kElectricShot, {0, 1, 10});
    RunFor(0.3);
    EXPECT_EQ(a->hits.size() + b->hits.size(), 1u);
}

// Calls AddHitEnemy directly, with the shot far from both dummies, so no collision adds a hit of
// its own. Each earlier hit takes a fifth off the damage: 33 for the first enemy, then 33 x 0.8 =
// 26.4, sent as 26.
TEST_F(ProjectilesTest, TheElectricityChainHurtsLessEachHitAndDrawsABeamToTheNextEnemy) {
    HitLog* first = Dummy({0, 1, 40});
    HitLog* second = Dummy({20, 1, 40});
    Frames(1);  // the bodies are in the physics world
    GameObject* shot = Shoot(kElectricShot, {0, 1, -60});
    auto* e = shot->GetComponent<ElectricityBullet>();
    // Emptied first, so the log line found below can only come from after this point.
    Debug::ClearHistory();
    e->AddHitEnemy(first->gameObject());
    // (3 + 3 x 10) x (1 - 0.2 x 0)
    EXPECT_EQ(first->hits, std::vector<int>{33});
    EXPECT_EQ(e->hitCount, 1);
    ASSERT_TRUE(e->chainLine);
    EXPECT_EQ(e->nextEnemy.get(), second->gameObject());
    EXPECT_EQ(e->chainLine->point[1].get(), second->transform());
    ASSERT_FALSE(Debug::History().empty());
    EXPECT_EQ(Debug::History().back().text, "electricityBullet AddHitEnemy ");

    e->AddHitEnemy(second->gameObject());
    EXPECT_EQ(second->hits, std::vector<int>{26});  // 33 x 0.8, whole
    // Both are hit: no next enemy, the shot is spent.
    EXPECT_FALSE(shot->activeSelf());
}

// At 100 units a second, 6 frames carry the shot 10 units, from z = -60 to -50, although the game
// is paused.
TEST_F(ProjectilesTest, AnElectricityShotRunsInEveryStateButStopsAtTimeScaleZero) {
    GameObject* shot = Shoot(kElectricShot, {0, 1, -60});
    UIManager::gameState = GS::Pause;
    Frames(6);
    const float z = shot->transform()->position().z;
    EXPECT_NEAR(z, -60.0f + 100.0f * 6 / 60.0f, 0.5f);
    Time::SetTimeScale(0.0f);
    Frames(6);
    // Compared exactly: at time scale zero the shot must not move at all.
    EXPECT_EQ(shot->transform()->position().z, z);
    Time::SetTimeScale(1.0f);
}

TEST_F(ProjectilesTest, ASkillBombWithoutTargetFallsAndGoesOffEightUnitsAboveTheGround) {
    const int before = Count("ExplosionLarge");
    GameObject* bomb = Shoot(kSkillBomb, {10, 50, 10});
    // Shoot passed no rotation, so the bomb points itself downward when it is taken.
    EXPECT_EQ(bomb->transform()->forward(), Vector3(0, -1, 0));
    Frames(15);  // 0.25 s: 25 units down
    EXPECT_NEAR(bomb->transform()->position().y, 50.0f - 100.0f * 15 / 60.0f, 1e-2f);
    RunFor(0.4);
    EXPECT_FALSE(bomb->activeSelf());
    ASSERT_EQ(Count("ExplosionLarge") - before, 1);
    for (GameObject* go : World::Instance().Objects()) {
        if (!go->alive() || go->name() != "ExplosionLarge") continue;
        const Vector3 p = go->transform()->position();
        // The bomb falls up to 100 / 60 = 1.67 units a frame, so it can be that far under the
        // ground when it goes off. The explosion is placed 8 units above that point and so ends up
        // slightly lower than 8.
        EXPECT_NEAR(p.y, 8.0f, 100.0f / 60.0f);  // from just below the ground
        EXPECT_LT(p.y, 8.0f);
        EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    }
}

// The bomb starts 50 units above the dummy and needs at most 0.5 s to reach it. Unlike the shots
// above, it ignores bossInvincible. The cleared target keeps a bomb that is used again from
// heading for an old enemy.
TEST_F(ProjectilesTest, ASkillBombDeals200OnTouchEvenToAnInvincibleBossAndForgetsItsTarget) {
    UIManager::bossInvincible = true;
    HitLog* enemy = Dummy({0, 1, 30});
    GameObject* bomb = Shoot(kSkillBomb, {0, 51, 30});
    bomb->GetComponent<SkillBullet>()->target = enemy->transform();
    RunFor(0.6);
    EXPECT_EQ(enemy->hits, std::vector<int>{200});
    EXPECT_FALSE(bomb->activeSelf());
    EXPECT_EQ(bomb->GetComponent<SkillBullet>()->target.get(), nullptr);
}

// The scale of 0.25 by 0.125 means 4 columns and 8 rows, so cell 8 = 2 x 4 + 0. Texture offsets
// count from the bottom: 1 - 0.125 for the top row, less 2 x 0.125, gives 0.625.
TEST_F(ProjectilesTest, EachShotShowsItsCellOfTheProjectileSheet) {
    GameObject* shot = Shoot(kEnemyShell, {0, 1, 40});
    Frames(1);
    const Bullet* b = shot->GetComponent<Bullet>();
    ASSERT_NE(b->bulletRender, nullptr);
    const Material* m = const_cast<MeshRenderer*>(b->bulletRender)->material();
    // Cell 8: column 0, row 2 from the top.
    EXPECT_EQ(m->mainTextureScale(), Vector2(0.25f, 0.125f));
    EXPECT_EQ(m->mainTextureOffset(), Vector2(0.0f, 1.0f - 0.125f - 0.25f));
}
}  // namespace
