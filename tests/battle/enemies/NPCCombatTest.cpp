/*
 * Takes enemy units through hits, deaths, detonations, gun shots and drops in a bare battle, and
 * reads the results from the battle's counters and from the record of what the pools handed out. A
 * typical test spawns a unit, clears that record, triggers one event and then compares keys and
 * positions. Spawn raises the counts that a death lowers, so a count of zero afterwards means that
 * the death was booked exactly once. Where the record is cleared matters, because effects and
 * bullets from earlier steps would otherwise be counted too.
 */
#include <gtest/gtest.h>

#include "battle/effects/SpecialEffect.h"
#include "battle/enemies/EnemyFixture.h"
#include "battle/enemies/NPC.h"
#include "platform/render/Animation.h"

namespace {

class NPCCombatTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Kind 5 lives at key 4. With a single instance each Spawn of it returns the same object,
        // so anything left over from its last life would show.
        MakePools({{4, 1}});  // one unit of kind 5, taken again and again
        // Armour is taken off a blast on the tank: 40 damage less 5 leaves 35, hence the 65 health
        // expected below.
        UserData::Instance().attribute.armorValue = 5.0f;
    }
    // Everything a death leaves, counted since the last clear.
    struct Death {
        int score;
        int inPlay;
        int left;
        int firstEffects;   // pool 12
        int secondEffects;  // pools 28 and 29
    };
    // The score and the two counts are read as they stand; only the pool figures depend on when
    // PoolProbe::taken was last cleared.
    Death Counted(int kind) const {
        return {PlayerManager::playerScoreNum, NPCManager::currentSceneNpcSum,
                NPCManager::leftNpcNum[kind], Taken(12), Taken(28) + Taken(29)};
    }
    // Replaces the kind's whole drop entry. The base fixture empties the table, so a kind without
    // this call has none. The tests count on a ratio of 1 to drop every time.
    static void Drops(int kind, int propId, int num) {
        NpcProp prop;
        prop.npcId = kind;
        Prop p;
        p.propId = propId;
        p.num = num;
        p.ratio = 1;
        prop.props.push_back(p);
        NpcPropConfig::Instance().npcProps[kind] = prop;
    }
};

TEST_F(NPCCombatTest, HitsLowerHealthByTheirAmountAndAtLeastOne) {
    struct Case {
        int amount;
        float left;  // health after the hit, of 10; 0 or less: dead
    };
    // Amounts of 0 and -7 still cost one point, 10 to 9. A hit of exactly the remaining health
    // kills.
    const Case cases[] = {{0, 9}, {-7, 9}, {3, 7}, {9, 1}, {10, 0}, {25, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        NPC* npc = Spawn(1, {0, 0, 20}, 10.0f);
        PoolProbe::taken.clear();
        const int score = PlayerManager::playerScoreNum;
        npc->gameObject()->SendMessage("ApplyPlayDamage", c.amount);
        if (c.left > 0) {
            EXPECT_EQ(npc->currentBlood, c.left);
            EXPECT_TRUE(npc->bloodBarShown);
            EXPECT_TRUE(npc->gameObject()->activeSelf());
            // Survivors are handed back because kind 1 has only four units in its pool, while
            // there are six cases.
            ObjectBuffer::DestroyBufferObject(npc->gameObject());
        } else {
            EXPECT_FALSE(npc->gameObject()->activeSelf());
            EXPECT_EQ(PlayerManager::playerScoreNum, score + 10);
        }
        Frames(1);
    }
}

TEST_F(NPCCombatTest, ADeathCountsOnceAndLeavesItsEffects) {
    NPC* npc = Spawn(2, {5, 0, 20}, 5.0f);
    PoolProbe::taken.clear();
    // Two hits in one frame on a unit with little health: one death.
    npc->gameObject()->SendMessage("ApplyPlayDamage", 10);
    npc->gameObject()->SendMessage("ApplyPlayDamage", 10);
    // The unit is already switched off here, and a direct call must add nothing either.
    npc->ApplyPlayDamage(10);
    const Death d = Counted(2);
    EXPECT_EQ(d.score, 10);
    EXPECT_EQ(d.inPlay, 0);
    EXPECT_EQ(d.left, 0);
    EXPECT_EQ(d.firstEffects, 1);
    // The second effect comes from either pool 28 or pool 29, so the two are added and must make
    // one.
    EXPECT_EQ(d.secondEffects, 1);
    EXPECT_EQ(NPCManager::SceneNpc[0].get(), nullptr);
    // The death effects lie where the unit died.
    for (const auto& t : PoolProbe::taken) EXPECT_EQ(t.position, Vector3(5, 0, 20));
    // One of the two screen effects of a death, under the effects root, following the place
    // where the unit died.
    ASSERT_EQ(UIManager::SpecialEffect->transform()->childCount(), 1);
    const auto* effect = UIManager::SpecialEffect->transform()
                             ->GetChild(0)
                             ->gameObject()
                             ->GetComponent<SpecialEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->createPos, Vector3(5, 0, 20));
    Frames(1);
    // Repeats the path from the battle to the UI: the main camera turns the place into pixels, and
    // the UI camera turns the pixels into a point of its own world. Depth is not compared.
    const Vector3 onScreen =
        ui->uiCamera->ScreenToWorldPoint(camera->WorldToScreenPoint(Vector3(5, 0, 20)));
    EXPECT_NEAR(effect->transform()->position().x, onScreen.x, 1e-3f);
    EXPECT_NEAR(effect->transform()->position().y, onScreen.y, 1e-3f);
}

TEST_F(NPCCombatTest, KindFiveHurtsTheTankWhenKilledNearIt) {
    // One distance on each side of the blast's reach of 20.
    for (float distance : {15.0f, 25.0f}) {
        SCOPED_TRACE(distance);
        PlayerManager::playerHP = 100.0f;
        NPC* npc = Spawn(5, {0, 0, distance}, 10.0f, 40.0f);
        npc->moveSpeed = 0.0f;
        Frames(1);  // the distance check
        npc->gameObject()->SendMessage("ApplyPlayDamage", 100);
        EXPECT_EQ(PlayerManager::playerHP, distance <= 20.0f ? 65.0f : 100.0f);
        RunFor(1.5);
        // Looks again after 1.5 s, longer than the one-second countdown, so a second blast from a
        // countdown started before the death would show as 30 health.
        EXPECT_EQ(PlayerManager::playerHP, distance <= 20.0f ? 65.0f : 100.0f);
    }
}

TEST_F(NPCCombatTest, KindFiveDetonatesOneSecondAfterArmingAndHurtsOnlyWithinTwenty) {
    for (float distance : {18.0f, 22.0f}) {
        SCOPED_TRACE(distance);
        PlayerManager::playerHP = 100.0f;
        PlayerManager::playerScoreNum = 0;
        // Gives kind 5 a drop that a kill would leave, so finding nothing from pool 8 below shows
        // that a detonation skips it.
        Drops(5, 1, 1);
        NPC* npc = Spawn(5, {0, 0, distance}, 10.0f, 40.0f);
        // Both distances lie inside 30, so both units arm at once, though only the one at 18 is
        // near enough to hurt.
        npc->stopDistance = 30.0f;
        Frames(1);  // armed
        EXPECT_TRUE(npc->mAnima->IsPlaying("stop"));
        PoolProbe::taken.clear();
        // The checks at 0.9 s and 1.1 s enclose the detonation at one second.
        RunFor(0.9);
        EXPECT_TRUE(npc->gameObject()->activeSelf());
        EXPECT_EQ(PlayerManager::playerHP, 100.0f);
        RunFor(0.2);
        EXPECT_FALSE(npc->gameObject()->activeSelf());
        EXPECT_EQ(PlayerManager::playerHP, distance <= 20.0f ? 65.0f : 100.0f);
        const Death d = Counted(5);
        // A detonation earns no score, yet the unit still leaves both counts.
        EXPECT_EQ(d.score, 0);
        EXPECT_EQ(d.inPlay, 0);
        EXPECT_EQ(d.left, 0);
        EXPECT_EQ(d.firstEffects, 1);
        EXPECT_EQ(Taken(28), 1);
        EXPECT_EQ(Taken(8), 0);  // no drop
    }
}

TEST_F(NPCCombatTest, AKindFiveShotDuringItsCountdownDiesOnce) {
    NPC* npc = Spawn(5, {0, 0, 25}, 10.0f, 40.0f);
    npc->stopDistance = 30.0f;
    Frames(1);  // armed
    RunFor(0.7);
    npc->gameObject()->SendMessage("ApplyPlayDamage", 50);
    EXPECT_EQ(PlayerManager::playerScoreNum, 10);
    // Passes the moment at which the countdown would have ended. A detonation after the kill would
    // lower the count a second time, so it must be 0 and not -1.
    RunFor(1.0);
    EXPECT_EQ(PlayerManager::playerHP, 100.0f);  // 25 away: no blast, and no detonation
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 0);
    EXPECT_EQ(PlayerManager::playerScoreNum, 10);

    // Taken again, it inherits no countdown.
    NPC* again = Spawn(5, {0, 0, 60}, 10.0f, 40.0f);
    // These are timed calls pending by name; one that outlived the death would blow up the unit in
    // its new life.
    EXPECT_FALSE(again->IsInvoking("TNTExplode"));
    EXPECT_FALSE(again->IsInvoking("TNTExplodeWait"));
}

TEST_F(NPCCombatTest, TheMainGunFiresItsPairsInTurn) {
    NPC* boss = Spawn(101, {0, 0, 20}, 1000.0f, 7.0f, 1);
    ASSERT_EQ(boss->bulletPosL.size(), 3u);
    // The first shots use pair 0 and are cleared from the record, which is why the expected list
    // begins at 1.
    Frames(3);  // Shoot, "attack", first shots
    PoolProbe::taken.clear();
    RunFor(0.85);
    std::vector<int> pairs;
    for (const auto& t : PoolProbe::taken) {
        if (t.key != 26) continue;
        // A bullet is matched to its pair by comparing its start with the left muzzles, so each
        // pair counts once and the right-hand bullets are passed over.
        for (size_t i = 0; i < boss->bulletPosL.size(); ++i)
            if (Vector3::Distance(t.position, boss->bulletPosL[i]->position()) < 1e-3f)
                pairs.push_back(static_cast<int>(i));
        EXPECT_EQ(t.object->GetComponent<Bullet>()->hitDamage, 7.0f);
    }
    // With three pairs the index wraps: after 2 comes 0.
    EXPECT_EQ(pairs, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(NPCCombatTest, TheSecondAndThirdGunsShareTheirLaunchPairs) {
    NPC* boss = Spawn(101, {0, 0, 90}, 1000.0f, 7.0f, 1);
    ASSERT_EQ(boss->guidePosL.size(), 2u);
    // Gives the index of the launch pair whose left mount a bullet of this key started from, or -1
    // if none matches.
    const auto side = [&](int key) {
        for (const auto& t : PoolProbe::taken)
            if (t.key == key)
                for (size_t i = 0; i < boss->guidePosL.size(); ++i)
                    if (Vector3::Distance(t.position, boss->guidePosL[i]->position()) < 1e-3f)
                        return static_cast<int>(i);
        return -1;
    };
    const int shots = boss->shotsFired();
    boss->Shoot2();
    EXPECT_EQ(side(24), 0);
    PoolProbe::taken.clear();
    boss->Shoot3();
    // Shoot2 used pair 0 and moved the shared index on, so Shoot3 continues at 1 and does not
    // begin at 0.
    EXPECT_EQ(side(25), 1);
    PoolProbe::taken.clear();
    boss->Shoot3();  // within its 1.5 s: nothing
    EXPECT_EQ(Taken(25), 0);
    // One for Shoot2 and one for the first Shoot3; the refused call is not counted.
    EXPECT_EQ(boss->shotsFired(), shots + 2);  // a pair is one shot
}

TEST_F(NPCCombatTest, DropsLieAtTheUnitOrScatteredRoundIt) {
    struct Case {
        int propId;
        int num;
        int key;
    };
    // Covers single drops, groups of three, a number of 0, and prop 7, which has no pool and so
    // drops nothing.
    const Case cases[] = {{1, 1, 8}, {6, 1, 23}, {1, 3, 8}, {3, 3, 20}, {1, 0, 8}, {7, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.propId << " x" << c.num);
        Drops(1, c.propId, c.num);
        NPC* npc = Spawn(1, {10, 0, 10}, 1.0f);
        // Kept before the hit, because the death sends the unit back to its pool.
        const Vector3 at = npc->transform()->position();
        PoolProbe::taken.clear();
        npc->gameObject()->SendMessage("ApplyPlayDamage", 5);
        int dropped = 0;
        for (const auto& t : PoolProbe::taken) {
            // Every death also takes its effects from these pools, and they are not drops.
            if (t.key == 12 || t.key == 28 || t.key == 29) continue;
            ++dropped;
            EXPECT_EQ(t.key, c.key);
            const Vector3 d = t.position - at;
            EXPECT_EQ(d.y, 0.0f);
            if (c.num == 1) {
                EXPECT_EQ(d, Vector3::zero());
            } else {
                // Scattered drops are offset by whole numbers from -5 to 4 on x and z. The cast
                // below proves the whole number: 3.5 would become 3 and differ.
                for (float v : {d.x, d.z}) {
                    EXPECT_GE(v, -5.0f);
                    EXPECT_LE(v, 4.0f);
                    EXPECT_EQ(v, static_cast<float>(static_cast<int>(v)));
                }
            }
        }
        EXPECT_EQ(dropped, c.key < 0 ? 0 : std::max(c.num, 0));
        Frames(1);
    }
}

TEST_F(NPCCombatTest, DropKeysByPropId) {
    // The keys come in two runs, 8 and 9, then 20 to 23, so no single offset fits. Ids just
    // outside 1 to 6 give -1.
    const std::pair<int, int> cases[] = {{1, 8},  {2, 9},  {3, 20}, {4, 21},
                                         {5, 22}, {6, 23}, {0, -1}, {7, -1}};
    for (auto [prop, key] : cases) EXPECT_EQ(NPC::PropIdToObjectBufferId(prop), key) << prop;
}

}  // namespace
