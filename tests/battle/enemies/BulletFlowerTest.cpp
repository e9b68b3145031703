#include "battle/enemies/BulletFlower.h"

#include <gtest/gtest.h>

#include "battle/enemies/EnemyFixture.h"

namespace {

// A gun on a bare unit: an NPC for the damage, a turret part with muzzles, and a pool of probe
// bullets at key 26. The unit does not drive the gun here; the tests switch it on and off.
class BulletFlowerTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        MakePools({{26, 64}});
        GameObject* unit = GameObject::Create("Unit");
        unit->transform()->SetPosition({0, 0, 20});
        npc = unit->AddComponent<NPC>();
        npc->damage = 6.0f;
        GameObject* turret = GameObject::Create("Turret", unit->transform());
        gun = unit->AddComponent<BulletFlower>();
        gun->SetEnabled(false);
        Parameter p;
        p.bulletPrefab = 26;
        p.gunCarriage = turret->transform();
        for (int i = 0; i < 3; ++i) {
            GameObject* m = GameObject::Create("Muzzle", turret->transform());
            m->transform()->SetLocalPosition({static_cast<float>(i - 1), 0, 2});
            p.bulletPos.push_back(m->transform());
        }
        gun->parameter.push_back(p);
    }
    Parameter& P() { return gun->parameter[0]; }
    // A burst pattern: three volleys 0.2 s apart, 0.5 s after the start and 2 s after the last.
    void UseBurst() {
        P().fireType = 1;
        P().fireTime = 0.5f;
        P().shootNum = 3;
        P().singleIntervalTime = 0.2f;
        P().intervalTime = 2.0f;
    }

    // The game times of the volleys (three bullets each) over `seconds` from now.
    std::vector<float> Volleys(double seconds) {
        std::vector<float> at;
        const double end = Time::timeAsDouble() + seconds;
        size_t seen = PoolProbe::taken.size();
        while (Time::timeAsDouble() < end) {
            Frames(1);
            if (PoolProbe::taken.size() > seen) {
                EXPECT_EQ(PoolProbe::taken.size() - seen, 3u);
                at.push_back(Time::time() - start);
                seen = PoolProbe::taken.size();
            }
        }
        return at;
    }
    void Start() {
        start = Time::time();
        gun->SetEnabled(true);
    }

    NPC* npc = nullptr;
    BulletFlower* gun = nullptr;
    float start = 0.0f;
};

// Each wait ends in the first frame at or after its time, so a volley may come a few frames of
// 1/60 s late, never early.
void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_GE(got[i], want[i] - 0.001f) << i;
        EXPECT_LE(got[i], want[i] + 0.1f) << i;
    }
}

TEST_F(BulletFlowerTest, AVolleyPatternFiresAfterItsWaitThenAfterEveryPause) {
    P().fireType = 0;
    P().fireTime = 1.0f;
    P().intervalTime = 2.0f;
    Start();
    ExpectTimes(Volleys(7.5), {1.0f, 4.0f, 7.0f});
}

TEST_F(BulletFlowerTest, ABurstPatternFiresItsVolleysThenPauses) {
    UseBurst();
    Start();
    ExpectTimes(Volleys(3.75), {0.5f, 0.7f, 0.9f, 3.6f});
}

TEST_F(BulletFlowerTest, EveryMuzzleFiresABulletWithTheUnitsDamage) {
    P().rotateType = 2;  // the muzzles stay where they are
    P().fireTime = 0.1f;
    P().intervalTime = 5.0f;
    Start();
    RunFor(0.3);
    ASSERT_EQ(Taken(26), 3);
    EXPECT_EQ(gun->volleysFired(), 1);  // three bullets make one volley
    for (size_t i = 0; i < 3; ++i) {
        const auto& t = PoolProbe::taken[i];
        EXPECT_EQ(t.position, P().bulletPos[i]->position());
        EXPECT_EQ(t.object->GetComponent<Bullet>()->hitDamage, 6.0f);
    }
}

TEST_F(BulletFlowerTest, OtherFireTypesOnlyTurnTheTurret) {
    struct Case {
        int rotateType;
        bool turns;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.rotateType);
        P().fireType = 2;
        P().rotateType = c.rotateType;
        P().gunCarriage->SetRotation(Quaternion::identity());
        tank->SetPosition({30, 0, 20});  // to the right of the unit
        Start();
        RunFor(1.0);
        EXPECT_EQ(Taken(26), 0);
        EXPECT_EQ(gun->volleysFired(), 0);
        EXPECT_EQ(P().gunCarriage->rotation() != Quaternion::identity(), c.turns);
        gun->SetEnabled(false);
    }
    // Aiming ends facing the tank.
    P().rotateType = 0;
    gun->SetEnabled(true);
    RunFor(4.0);
    EXPECT_NEAR(P().gunCarriage->eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(BulletFlowerTest, APauseHoldsTheWaitsAndTheSpin) {
    P().fireTime = 1.0f;
    P().intervalTime = 2.0f;
    P().rotateType = 1;
    Start();
    RunFor(0.5);
    const Quaternion turned = P().gunCarriage->rotation();
    Time::SetTimeScale(0.0f);
    RunFor(5.0);
    EXPECT_EQ(Taken(26), 0);
    EXPECT_EQ(P().gunCarriage->rotation(), turned);
    Time::SetTimeScale(1.0f);
    RunFor(0.55);
    EXPECT_EQ(Taken(26), 3);
}

TEST_F(BulletFlowerTest, SwitchingTheGunOffAndOnKeepsOneChainOfVolleys) {
    P().fireTime = 1.0f;
    P().intervalTime = 2.0f;
    Start();
    RunFor(0.5);
    gun->SetEnabled(false);  // a pause of the battle, while the first wait runs
    Frames(1);
    gun->SetEnabled(true);
    const std::vector<float> got = Volleys(7.0);
    ExpectTimes(got, {1.0f, 4.0f, 7.0f});
}

// A unit killed in the middle of a burst goes back to its pool with its sequence ended; taken
// out again, its gun starts afresh: no leftover volley, and the full burst after the first wait.
TEST_F(BulletFlowerTest, AUnitKilledMidBurstFiresAfreshWhenItIsUsedAgain) {
    UseBurst();
    Start();
    ExpectTimes(Volleys(0.8), {0.5f, 0.7f});
    GameObject* unit = gun->gameObject();
    ObjectBuffer::SetActiveRecursively(unit, false);  // dead: handed back to its pool
    RunFor(3.0);
    EXPECT_EQ(Taken(26), 6);
    ObjectBuffer::SetActiveRecursively(unit, true);  // taken into play again
    start = Time::time();
    ExpectTimes(Volleys(1.0), {0.5f, 0.7f, 0.9f});
}

// A spinning turret turns about its own up axis at its speed in degrees per second.
TEST_F(BulletFlowerTest, ASpinningTurretTurnsAtItsSpeed) {
    P().fireType = 2;
    P().rotateType = 1;
    for (const float speed : {80.0f, 45.0f}) {
        SCOPED_TRACE(speed);
        P().gunRotateSpeed = speed;
        P().gunCarriage->SetRotation(Quaternion::identity());
        Start();
        RunFor(1.0);
        gun->SetEnabled(false);
        EXPECT_NEAR(P().gunCarriage->eulerAngles().y, speed, 1.5f);
    }
}
}  // namespace
