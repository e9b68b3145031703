/*
 * Checks how PlayerManager carries the tank through birth, damage, death and revival, and how it
 * changes health and gold. The state is static: tests set playerState, playerHP and
 * UIManager::gameState directly, run frames, then read the results. A damage call changes health
 * and state at once, while birth, the effects of death and revival wait for a frame in run. Tests
 * that need a living tank therefore run frames first, and loops put back the shared values that
 * one pass would leave for the next.
 */
#include <functional>
#include <string>
#include <vector>

#include "battle/effects/ExploControl.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/projectiles/Bullet.h"
#include "support/BattleFixture.h"

namespace {
using GS = UIManager::GameState;
using PS = PlayerManager::PlayerState;

class PlayerManagerTest : public BattleTest {
  protected:
    bool withWaveDirector() const override { return false; }

    // Null while there are no weapons, so Born() has to come before any use of the flash.
    static MaterialFlash* Flash() { return TankWeapons() ? TankWeapons()->_flash : nullptr; }
    // Runs frames until the tank is born and its weapons have taken their first step.
    void Born() {
        // The first frame in run bears the tank; the second lets its weapons take their first
        // step.
        Frames(2);
        ASSERT_NE(Tank(), nullptr);
        ASSERT_NE(Flash(), nullptr);
    }
    // Lets a flash under way end.
    void Settle() { RunFor(0.2); }
};

TEST_F(PlayerManagerTest, TheTankIsBornInTheFirstFrameInRun) {
    EXPECT_EQ(Tank(), nullptr);
    Frames(1);
    ASSERT_NE(Tank(), nullptr);
    EXPECT_EQ(PlayerManager::playerState, PS::wait);
    EXPECT_EQ(Tank()->tag(), "PC");
    EXPECT_EQ(Tank()->transform()->position(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(Tank()->transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(PlayerManager::playerHP, 100.0f);
    EXPECT_EQ(PlayerManager::playerMaxHP, 100.0f);
    EXPECT_NE(TankWeapons(), nullptr);
    ASSERT_NE(Stick(), nullptr);
    EXPECT_EQ(Stick()->gameObject()->name(), "Joystick Left");
}

TEST_F(PlayerManagerTest, ABirthOutsideRunWaitsForRun) {
    // The loop doesn't reset anything between states, so the same pending birth has to outlast all
    // nine frames before a single frame in run completes it.
    for (GS paused : {GS::Pause, GS::Shop, GS::GameOver}) {
        UIManager::gameState = paused;
        Frames(3);
        EXPECT_EQ(Tank(), nullptr) << UIManager::StateName(paused);
        EXPECT_EQ(PlayerManager::playerState, PS::birth);
    }
    UIManager::gameState = GS::run;
    Frames(1);
    EXPECT_NE(Tank(), nullptr);
}

TEST_F(PlayerManagerTest, TheTankTemplateFollowsTheLowestUpgradeLevel) {
    struct Case {
        int lowest;  // the other five upgrades stand at 15
        int tank;
    };
    // The cases sit at the edges of bands three levels wide, and the expected template alternates
    // from band to band. It matches the whole-number quotient lowest / 3 taken as odd or even: 11
    // / 3 = 3 gives tank 1, 8 / 3 = 2 gives tank 0.
    const std::vector<Case> cases = {{15, 1}, {12, 0}, {11, 1}, {9, 1}, {8, 0},
                                     {6, 0},  {5, 1},  {3, 1},  {2, 0}, {0, 0}};
    for (const Case& c : cases) {
        // Order matters: all upgrades go to 15 first, then one is lowered, and only then is the
        // battle loaded, so that the new tank's birth sees the final levels.
        SetUpgradeLevel(15);
        UserData::Instance().attribute.armorLevel = c.lowest;
        LoadBattle();
        Frames(1);
        EXPECT_EQ(PlayerManager::currentTank, c.tank) << "lowest level " << c.lowest;
        ASSERT_NE(Tank(), nullptr);
        EXPECT_EQ(Tank()->name(), "PlayerTank" + std::to_string(c.tank));
    }
}

TEST_F(PlayerManagerTest, DamageIntake) {
    // `cost` is the health expected to be lost from 100, and `setUp` runs after the per-case
    // reset, so it can override those values.
    struct Case {
        const char* name;
        float damage;
        std::function<void()> setUp;
        float cost;
        bool flashes;
        bool byEnemyShell = false;  // the hit comes as an enemy shell of `damage` on the tank
    };
    auto armour10 = [] { UserData::Instance().attribute.armorValue = 10.0f; };
    // A hit that is let through costs at least 1, even at 0 or -5. Armour counts only on the
    // shell's path: 8 - 10 = -2 is raised to 1, while the direct 12.5 costs its full 12.5. A
    // blocked hit costs nothing and starts no flash.
    const std::vector<Case> cases = {
        {"a plain hit", 12.5f, [] {}, 12.5f, true},
        {"a hit of 0", 0.0f, [] {}, 1.0f, true},
        {"a negative hit", -5.0f, [] {}, 1.0f, true},
        // The caller takes the armour off; the intake does not take it again.
        {"a direct hit with armour 10", 12.5f, armour10, 12.5f, true},
        {"a shell of 8 that armour 10 cancels", 8.0f, armour10, 1.0f, true, true},
        {"shield running", 30.0f, [] { UIManager::shieldProp = 0.4f; }, 0.0f, false},
        {"tank invincible", 30.0f, [] { PlayerManager::tankInvincible = true; }, 0.0f, false},
        {"stage invincible", 30.0f, [] { UIManager::currentLevelInvincible = true; }, 0.0f, false},
        {"tank switched off", 30.0f, [] { Tank()->SetActive(false); }, 0.0f, false},
    };
    Born();
    for (const Case& c : cases) {
        // A flash left over from the previous case would make isFlashing true for a hit that was
        // blocked.
        Settle();
        PlayerManager::playerHP = 100.0f;
        UserData::Instance().attribute.armorValue = 0.0f;
        c.setUp();
        if (c.byEnemyShell) {
            Tank()->transform()->SetPosition({0, 0.5f, 0});
            // The shell starts 8 units behind the tank on z, unrotated, and has to fly into it.
            // The loop allows 60 frames and stops early once the shell switches itself off.
            GameObject* shell =
                ObjectBuffer::InstantiateObject(26, {0, 1, -8}, Quaternion::identity());
            ASSERT_NE(shell, nullptr);
            shell->GetComponent<Bullet>()->setDamage(c.damage);
            for (int f = 0; f < 60 && shell->activeSelf(); ++f) Frames(1);
            ASSERT_FALSE(shell->activeSelf()) << c.name << ": the shell reached the tank";
        } else {
            PlayerManager::ApplyNPCDamage(c.damage);
        }
        EXPECT_FLOAT_EQ(PlayerManager::playerHP, 100.0f - c.cost) << c.name;
        EXPECT_EQ(Flash()->isFlashing, c.flashes) << c.name;
        EXPECT_EQ(PlayerManager::playerState, PS::wait) << c.name;
        // These switches are static or belong to the one tank shared by all cases; left set, they
        // would block the hits of later cases.
        UIManager::shieldProp = 0.0f;
        PlayerManager::tankInvincible = false;
        UIManager::currentLevelInvincible = false;
        Tank()->SetActive(true);
    }
}

// Where the tank dies: its death effect and the pool-12 remains at its place, the tank's
// object switched off, and the result screen as game over at the keeper's depth less 25.
TEST_F(PlayerManagerTest, TheTanksDeathLeavesItsEffectsWhereItDiedAndOpensTheResultScreen) {
    Born();
    GameObject* keeper = GameObject::FindObjectOfType<PlayerManager>()->gameObject();
    keeper->transform()->SetLocalPosition({0, 0, 4});
    const Vector3 at(12, 0.5f, 7);
    // A place away from the birth point, so effects left at the origin would not pass.
    Tank()->transform()->SetPosition(at);
    Buffer& remains = ObjectBuffer::instance->buffer[12];
    // The pool's index before the death names the object that will be handed out next, which is
    // how the remains are found afterwards.
    const int cursor = remains.index;
    auto explosionsAt = [](Vector3 p) {
        std::vector<ExploControl*> all;
        GameObject::FindObjectsOfType(all);
        int n = 0;
        for (const ExploControl* e : all)
            n += Vector3::Distance(e->transform()->position(), p) < 1e-3f;
        return n;
    };
    ASSERT_EQ(explosionsAt(at), 0);
    // The hit itself only marks the tank dead; the frame after it produces the effects and the
    // result screen.
    PlayerManager::ApplyNPCDamage(500.0f);
    Frames(1);
    EXPECT_EQ(explosionsAt(at), 1);
    ASSERT_NE(remains.index, cursor);
    const GameObject* taken = remains.objects[static_cast<size_t>(cursor)].get();
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_LT(Vector3::Distance(taken->transform()->position(), at), 1e-3f);
    EXPECT_LT(Quaternion::Angle(taken->transform()->rotation(), Quaternion::Euler(-90, 0, 0)),
              0.01f);
    EXPECT_FALSE(Tank()->activeSelf());
    ASSERT_TRUE(ui().gameOver);
    // The keeper was put at depth 4, and 4 - 25 = -21.
    EXPECT_EQ(ui().gameOver->transform()->localPosition().z, -21.0f);
    EXPECT_EQ(UIManager::gameState, GS::GameOver);
}

TEST_F(PlayerManagerTest, SeveralHitsInTheFrameOfDeathOpenOneResultScreen) {
    Born();
    PlayerManager::playerHP = 20.0f;
    PlayerManager::ApplyNPCDamage(20.0f);  // exactly to 0
    EXPECT_EQ(PlayerManager::playerHP, 0.0f);
    EXPECT_EQ(PlayerManager::playerState, PS::dead);
    // Both hits arrive while the state is already dead. Even the hit of 0 would cost 1 if it were
    // taken, so health staying at 0 shows that both are ignored.
    PlayerManager::ApplyNPCDamage(15.0f);
    PlayerManager::ApplyNPCDamage(0.0f);
    EXPECT_EQ(PlayerManager::playerHP, 0.0f);  // never below 0

    Frames(1);
    EXPECT_EQ(UIManager::gameState, GS::GameOver);
    EXPECT_EQ(PlayerManager::playerState, PS::wait);
    EXPECT_FALSE(Tank()->activeInHierarchy());
    // Back in run, the death step does not run again: no second result screen.
    UIManager::gameState = GS::run;
    Frames(2);
    EXPECT_EQ(UIManager::gameState, GS::run);

    // The state is wait again, so the dead state cannot be what turns this hit away; the tank's
    // object is still switched off.
    PlayerManager::ApplyNPCDamage(50.0f);  // the dead tank takes no more hits
    EXPECT_EQ(PlayerManager::playerHP, 0.0f);
    EXPECT_EQ(PlayerManager::playerState, PS::wait);
}

TEST_F(PlayerManagerTest, ARevivedTankComesBackWithFullHealthAndTheSkillWhenAsked) {
    for (bool useSkill : {true, false}) {
        LoadBattle();
        // The pass with the skill comes first and leaves this static flag true, which would spoil
        // the pass without it.
        NPCManager::destroyNPCBullet = false;
        Born();
        PlayerManager::ApplyNPCDamage(200.0f);
        Frames(1);
        ASSERT_FALSE(Tank()->activeInHierarchy());

        // What the revive panel grants.
        UIManager::shieldProp = 1.0f;
        // Death left the game in GameOver and the player state in wait, so both must be set for
        // the next frame to revive the tank. That frame also consumes useSkill.
        PlayerManager::playerState = PS::Resurrection;
        UIManager::useSkill = useSkill;
        UIManager::gameState = GS::run;
        Frames(1);
        EXPECT_TRUE(Tank()->activeInHierarchy()) << useSkill;
        EXPECT_EQ(PlayerManager::playerHP, 100.0f);
        EXPECT_EQ(PlayerManager::playerMaxHP, 100.0f);
        EXPECT_EQ(PlayerManager::playerState, PS::wait);
        EXPECT_FALSE(UIManager::useSkill);
        // The skill strike clears the enemy bullets while it runs.
        EXPECT_EQ(NPCManager::destroyNPCBullet, useSkill) << useSkill;
    }
}

TEST_F(PlayerManagerTest, HealthAndGold) {
    struct Hp {
        float hp, add, after;
    };
    // AddHP caps at the maximum, so 85 + 30 stops at 100, but it has no lower bound: 10 - 30 gives
    // -20.
    for (const Hp& c :
         std::vector<Hp>{{85, 30, 100}, {100, 10, 100}, {40, 10, 50}, {10, -30, -20}}) {
        PlayerManager::playerMaxHP = 100.0f;
        PlayerManager::playerHP = c.hp;
        PlayerManager::AddHP(c.add);
        EXPECT_EQ(PlayerManager::playerHP, c.after) << c.hp << " + " << c.add;
    }
    struct Gold {
        int have, take;
        bool taken;
        int after;
    };
    // A price equal to the gold held is paid and leaves 0; one coin short is refused and nothing
    // is deducted.
    for (const Gold& c : std::vector<Gold>{{300, 300, true, 0}, {299, 300, false, 299}}) {
        UserData::Instance().goldNum = c.have;
        EXPECT_EQ(PlayerManager::LessenGold(c.take), c.taken) << c.have;
        EXPECT_EQ(UserData::Instance().goldNum, c.after) << c.have;
    }
}
}  // namespace
