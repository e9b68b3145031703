/*
 * Checks the pick-ups and bombs that share one component and differ by its type string. Take
 * builds a registry with one pool, and the object then lives through activation, attraction or
 * damage, and the return to the pool, which the tests see as the object being inactive.
 * Collectables act on the distance to the tank, bombs on touch, and the enemy bomb also on hits
 * sent by name. Health, gold, timers and the game state are class-wide, so tests that loop over
 * cases tear the fixture down and set it up again for each.
 */
#include "battle/effects/Props.h"

#include <functional>
#include <set>
#include <vector>

#include "battle/effects/EffectFixture.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/SpecialEffect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UILabel.h"

namespace {

using GS = UIManager::GameState;

// Records the hits it is sent by name.
class HitRecorder : public SteppedBehaviour {
  public:
    // The handler is registered in the constructor, so the recorder can take hits as soon as it is
    // added.
    HitRecorder() {
        RegisterMessage("ApplyPlayDamage",
                        [this](const MessageArg& a) { hits.push_back(a.asFloat()); });
    }
    std::vector<float> hits;
};

class PropsTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        text = Tmpl("PropText", [] {
            GameObject* go = GameObject::Create("PropText");
            go->AddComponent<SpecialEffect>()->type = "";
            return go;
        });
        boom = Tmpl("Boom", [] { return GameObject::Create("Boom"); });
        bar = Tmpl("Bar", [] { return GameObject::Create("Bar"); });
        // The attraction range of 10 units that the tests rely on unless they set another.
        UserData::Instance().attribute.propsAdsorptionValue = 10.0f;
    }

    // A pick-up of `type` with a spinning child, two glow objects, and for the bomb a body, a
    // trigger volume, a flash and a bar.
    const Template* Pickup(const std::string& type) {
        // Local copies let the builder capture plain pointers, so it doesn't depend on the fixture
        // object when it runs.
        const Template* t = text;
        const Template* e = boom;
        const Template* b = bar;
        return Tmpl("Pickup." + type, [type, t, e, b] {
            GameObject* root = GameObject::Create(type);
            GameObject* spin = GameObject::Create("Model", root->transform());
            GameObject* glow0 = GameObject::Create("Glow0", root->transform());
            GameObject* glow1 = GameObject::Create("Glow1", root->transform());
            if (type == "NPC_Bomb" || type == "PC_Bomb") {
                root->SetTag(type == "NPC_Bomb" ? "Enemy" : "Untagged");
                // A kinematic body with a trigger volume reports a touch without being moved or
                // pushing anything.
                root->AddComponent<Rigidbody>()->SetIsKinematic(true);
                auto* volume = root->AddComponent<SphereCollider>();
                volume->SetIsTrigger(true);
                volume->SetRadius(1.0f);
            }
            auto* flash = root->AddComponent<MaterialFlash>();
            auto* props = root->AddComponent<Props>();
            props->type = type;
            props->childTransform = spin->transform();
            props->propEffect = {glow0, glow1};
            props->textEffect = t;
            props->explosion = e;
            props->bloodBarPrefab = b;
            props->maxBlood = 100.0f;
            props->flash = flash;
            return root;
        });
    }

    // One pool of `type` at key 8 and takes one at `position`.
    Props* Take(const std::string& type, Vector3 position, int poolSize = 1) {
        // The registry makes the slots 0 to 7 as empty pools, so a request for key 8 can be met
        // from this pool alone.
        Registry({{8, {Pickup(type), poolSize}}});
        return Again(position);
    }
    // Takes another object from the registry that Take made, so Take has to come first. Gives null
    // if the pool hands nothing out.
    static Props* Again(Vector3 position) {
        GameObject* go = ObjectBuffer::InstantiateObject(8, position, Quaternion::identity());
        return go ? go->GetComponent<Props>() : nullptr;
    }
    // Objects in the pool are kept, not destroyed, so a pointer to one stays usable and this tells
    // whether it is out.
    static bool Active(const Props* p) { return p->gameObject()->activeInHierarchy(); }

    const Template* text = nullptr;
    const Template* boom = nullptr;
    const Template* bar = nullptr;
};

TEST_F(PropsTest, EachCollectableGivesItsEffectWithinFiveUnitsAndShowsItsText) {
    struct Case {
        const char* type;
        int gold;
        float hp;
        float fire, magnet, shield, speed;
    };
    // Every timer runs at 0.5 and the tank has 50 health before the collection.
    const Case cases[] = {
        {"PC_Coin", 10, 50, 0.5f, 0.5f, 0.5f, 0.5f},
        {"PC_FixBox", 0, 60, 0.5f, 0.5f, 0.5f, 0.5f},
        {"Prop_Magnet", 0, 50, 0.5f, 1.0f, 0.5f, 0.5f},
        {"Prop_Shield", 0, 50, 0.5f, 0.5f, 1.0f, 0.5f},
        {"Prop_Speed", 0, 50, 0.5f, 0.5f, 0.5f, 1.0f},
        {"Prop_FirePower", 0, 50, 1.0f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        Tank({0, 0, 0});
        // Set after Tank, which fills the health to 100. With 50 there is room for the 10 points
        // of the fix box to show.
        PlayerManager::playerHP = 50.0f;
        UIManager::firePowerProp = UIManager::magnetProp = UIManager::shieldProp =
            UIManager::speedProp = 0.5f;
        // The gold is compared as a difference, so the starting amount doesn't matter.
        const int goldBefore = UserData::Instance().goldNum;
        // At 4 units the pick-up is already near enough, so one frame collects it before it flies
        // anywhere.
        Props* p = Take(c.type, {4, 0, 0});
        Frames(1);

        EXPECT_FALSE(Active(p));
        EXPECT_EQ(UserData::Instance().goldNum - goldBefore, c.gold);
        EXPECT_FLOAT_EQ(PlayerManager::playerHP, c.hp);
        EXPECT_FLOAT_EQ(UIManager::firePowerProp, c.fire);
        EXPECT_FLOAT_EQ(UIManager::magnetProp, c.magnet);
        EXPECT_FLOAT_EQ(UIManager::shieldProp, c.shield);
        EXPECT_FLOAT_EQ(UIManager::speedProp, c.speed);
        // The text hangs under the effects root and follows the place of the pick-up, which
        // never moved.
        ASSERT_EQ(effects->transform()->childCount(), 1);
        auto* fx = effects->transform()->GetChild(0)->gameObject()->GetComponent<SpecialEffect>();
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->createPos, Vector3(4, 0, 0));
        EXPECT_EQ(p->transform()->position(), Vector3(4, 0, 0));
    }
}

// Collected only nearer than 5 units: with an attraction range too short to draw it in, a
// coin lies just outside that distance until the tank comes closer.
TEST_F(PropsTest, APickupIsCollectedOnlyNearerThanFiveUnits) {
    struct Case {
        float distance;
        bool collected;
    };
    for (const Case& c : {Case{4.95f, true}, Case{5.0f, false}, Case{5.5f, false}}) {
        SCOPED_TRACE(c.distance);
        TearDown();
        SetUp();
        // Shorter than the collecting distance, so attraction plays no part: the coin at 4.95 is
        // collected where it lies.
        UserData::Instance().attribute.propsAdsorptionValue = 2.0f;
        Tank({0, 0, 0});
        Props* coin = Take("PC_Coin", {0, 0, c.distance});
        Frames(5);
        // The limit itself is outside: at exactly 5.0 the coin stays.
        EXPECT_EQ(Active(coin), !c.collected);
        EXPECT_EQ(UserData::Instance().goldNum, c.collected ? 10 : 0);
        EXPECT_EQ(coin->transform()->position(), Vector3(0, 0, c.distance));
    }
}

TEST_F(PropsTest, OutsideRunOrWithoutAnActiveTankNothingIsCollectedOrMoved) {
    struct Case {
        const char* name;
        GS state;
        bool tankActive;
    };
    const Case cases[] = {{"paused", GS::Pause, true}, {"dead tank", GS::run, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameObject* tank = Tank({0, 0, 0});
        tank->SetActive(c.tankActive);
        // At 3 units the coin would be collected in the first frame if the game ran and the tank
        // were active.
        Props* coin = Take("PC_Coin", {3, 0, 0});
        UIManager::gameState = c.state;
        Frames(10);
        EXPECT_TRUE(Active(coin));
        EXPECT_EQ(coin->transform()->position(), Vector3(3, 0, 0));
        EXPECT_EQ(UserData::Instance().goldNum, 0);
    }
}

TEST_F(PropsTest, TheMagnetLendsTheTopAttractionRangeAndFallsBackWhenItEnds) {
    GoldProp attraction;
    attraction.propId = 11;
    attraction.maxLevel = 15;
    // The magnet uses the ratio of the highest level, whatever level the player has.
    attraction.propLevels[15].ratio = 40.0f;
    // Differs from the player's own value of 10 on purpose: without the magnet the range must come
    // from that value, not from this row.
    attraction.propLevels[1].ratio = 12.0f;
    GoldPropConfig::Instance().goldProps[11] = attraction;
    UserData::Instance().attribute.propsAdsorptionLevel = 1;
    UserData::Instance().attribute.propsAdsorptionValue = 10.0f;
    Tank({0, 0, 0});
    UIManager::magnetProp = 1.0f;
    // 30 units lie inside the magnet's 40 and outside the player's 10, so the state shows which
    // range is in use.
    Props* coin = Take("PC_Coin", {30, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(coin->attractRange, 40.0f);
    EXPECT_EQ(coin->attractState, "move");

    UIManager::magnetProp = 0.0f;
    // The coin has flown a little in the frame before, so it is put back to the same distance.
    coin->transform()->SetPosition({30, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(coin->attractRange, 10.0f);
    EXPECT_EQ(coin->attractState, "stop");
}

TEST_F(PropsTest, AMagnetWithoutTheUpgradeRowKeepsThePlayersOwnRange) {
    // With no rows there is no top range to lend, and the range stays at 10.
    GoldPropConfig::Instance().goldProps.clear();
    Tank({0, 0, 0});
    UIManager::magnetProp = 1.0f;
    Props* coin = Take("PC_Coin", {30, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(coin->attractRange, 10.0f);
}

TEST_F(PropsTest, AnAttractedPickupFliesToTheTankAt30UnitsASecondAndIsCollected) {
    Tank({0, 0, 0});
    // 9 units is inside the attraction range and outside the collecting distance. Each step of 0.1
    // s then covers 3 units.
    Props* coin = Take("PC_Coin", {0, 0, 9});
    Frames(1, 0.1);  // the first check: 9 units, within 10
    EXPECT_EQ(coin->attractState, "move");
    EXPECT_NEAR(coin->transform()->position().z, 6.0f, 1e-3f);
    Frames(1, 0.1);  // 6 units: flies on to 3
    EXPECT_TRUE(Active(coin));
    Frames(1, 0.1);  // 3 units: collected
    EXPECT_FALSE(Active(coin));
    EXPECT_EQ(UserData::Instance().goldNum, 10);
}

TEST_F(PropsTest, APropHidesItsGlowWhileFlyingAndShowsItAgainWhenItLiesStill) {
    GameObject* tank = Tank({0, 0, 0});
    Props* prop = Take("Prop_Shield", {0, 0, 9});
    // One step covers 1.5 units, which leaves the prop 7.5 units away, still flying and not yet
    // collected.
    Frames(1, 0.05);
    EXPECT_EQ(prop->attractState, "move");
    EXPECT_FALSE(prop->propEffect[0]->activeSelf());
    EXPECT_FALSE(prop->propEffect[1]->activeSelf());

    // Puts the tank far beyond the attraction range, so the prop stops in mid-flight.
    tank->transform()->SetPosition({0, 0, -100});
    Frames(1, 0.05);
    EXPECT_EQ(prop->attractState, "stop");
    EXPECT_TRUE(prop->propEffect[0]->activeSelf());
    EXPECT_TRUE(prop->propEffect[1]->activeSelf());
}

TEST_F(PropsTest, ACollectableGoesBackTwentySecondsOfGameTimeAfterItWasTakenOut) {
    // There is no tank in this test, so expiry is the one thing that can take the coin away.
    Props* coin = Take("PC_Coin", {50, 0, 50});
    RunFor(5.0);
    Time::SetTimeScale(0.0f);
    // Longer than the whole 20 seconds, so a count in unscaled time would have run out here.
    RunFor(30.0);  // paused: the count stands still
    EXPECT_TRUE(Active(coin));
    Time::SetTimeScale(1.0f);
    // 5 + 14.9 = 19.9 s of game time, just short of the end; the next 0.2 s pass it.
    RunFor(14.9);
    EXPECT_TRUE(Active(coin));
    RunFor(0.2);
    EXPECT_FALSE(Active(coin));
}

TEST_F(PropsTest, CollectingEarlierCancelsTheExpirySoAReusedObjectGetsAFresh20Seconds) {
    GameObject* tank = Tank({0, 0, 0});
    Props* coin = Take("PC_Coin", {3, 0, 0});
    RunFor(5.0);
    EXPECT_FALSE(Active(coin));
    // With the tank switched off the second life can't end by collection.
    tank->SetActive(false);
    // The pool holds one object, so the second request must return the same coin.
    ASSERT_EQ(Again({50, 0, 50}), coin);
    // An expiry left over from the first take would have fired at 20 s. The second life is 16 s
    // old here.
    RunFor(16.0);  // 21 s after the first take
    EXPECT_TRUE(Active(coin));
    // 16 + 4.2 = 20.2 s after the second take.
    RunFor(4.2);
    EXPECT_FALSE(Active(coin));
}

TEST_F(PropsTest, AReusedCoinDrawsItsSpinAnewAtEachActivation) {
    Props* coin = Take("PC_Coin", {50, 0, 50});
    std::set<int> seen;
    // The speed is one of two values. Forty draws are enough to see both, and the fixture's fixed
    // random seed makes them the same in every run.
    for (int i = 0; i < 40; ++i) {
        seen.insert(coin->spinSpeed);
        // Must go back first, since the pool has no second object to hand out.
        ObjectBuffer::DestroyBufferObject(coin->gameObject());
        Again({50, 0, 50});
    }
    EXPECT_EQ(seen, (std::set<int>{-100, 100}));
}

TEST_F(PropsTest, ACoinSpinsItsModelAboutTheWorldsUpAxis) {
    Tank({0, 0, 0});
    Props* coin = Take("PC_Coin", {50, 0, 50});
    Frames(1, 0.1);
    const float yaw = coin->childTransform->eulerAngles().y;
    // DeltaAngle gives the turn its sign back: a spin of -100 for 0.1 s may be read as a yaw of
    // 350, which becomes -10.
    EXPECT_NEAR(MathUtil::DeltaAngle(0.0f, yaw), coin->spinSpeed * 0.1f, 1e-3f);
}

TEST_F(PropsTest, TheEnemyBombsBarShowsItsHealthAndStaysUpThreeSecondsAfterTheLatestHit) {
    Props* bomb = Take("NPC_Bomb", {0, 0, 10});
    // Sent by name, as other code would do it, and not called directly.
    bomb->gameObject()->SendMessage("ApplyPlayDamage", 30.0f);
    Frames(1);
    ASSERT_TRUE(bomb->bloodBar);
    EXPECT_EQ(bomb->bloodBar->parent(), effects->transform());
    // The width is half the health: 100 - 30 = 70 gives 35.
    EXPECT_EQ(bomb->bloodBar->localScale(), Vector3(35, 5, 1));
    EXPECT_TRUE(bomb->bloodBar->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(bomb->bloodBar->position().z, 1.0f);

    RunFor(2.0);
    bomb->ApplyPlayDamage(10.0f);
    // The second hit restarts the three seconds, otherwise the bar would have gone 3 s after the
    // first.
    RunFor(2.9);  // 4.9 s after the first hit
    EXPECT_TRUE(bomb->bloodBar->gameObject()->activeSelf());
    // 70 - 10 = 60 health, so the bar is 30 wide.
    EXPECT_EQ(bomb->bloodBar->localScale(), Vector3(30, 5, 1));
    RunFor(0.2);
    EXPECT_FALSE(bomb->bloodBar->gameObject()->activeSelf());
    EXPECT_FALSE(bomb->bloodBarShown);
}

TEST_F(PropsTest, AnEnemyBombNobodySetsOffLiesUntilItIsSetOff) {
    Props* bomb = Take("NPC_Bomb", {0, 0, 10});
    RunFor(5.0);
    bomb->gameObject()->SendMessage("ApplyPlayDamage", 30.0f);  // hit, not set off
    // Far beyond the 20 seconds after which a collectable goes back; bombs have no such expiry.
    RunFor(600.0);
    EXPECT_TRUE(Active(bomb));
    EXPECT_FLOAT_EQ(bomb->currentBlood, 70.0f);
    EXPECT_EQ(CountActive("Boom"), 0);
    // Ten minutes on, it still goes off under the next shot that empties it.
    bomb->gameObject()->SendMessage("ApplyPlayDamage", 70.0f);
    Frames(1);
    EXPECT_FALSE(Active(bomb));
    EXPECT_EQ(CountActive("Boom"), 1);
}

// A lying bomb has no frame step; a hit switches it on for as long as the bar is up. Waking up
// is no new life: the health goes on falling from hit to hit. Set off while asleep, it goes
// back to its pool as any bomb does, and comes out of it at full health with no bar.
TEST_F(PropsTest, ALyingEnemyBombHasNoFrameStepUntilAHitAndKeepsItsHealthWhileItLies) {
    // Far enough away not to touch the bomb until the test moves it.
    GameObject* tank = Tank({0, 0, 40});
    tank->AddComponent<Rigidbody>()->SetUseGravity(false);
    tank->AddComponent<SphereCollider>()->SetRadius(1.0f);
    Props* bomb = Take("NPC_Bomb", {0, 0, 0});
    Frames(1);
    // The component switches itself off once it has nothing to show.
    EXPECT_FALSE(bomb->enabled());
    // Each round is one full cycle of sleep, hit, bar and sleep. The health is the running total
    // after two hits of 30, not a fresh 70 each time.
    for (const float left : {70.0f, 40.0f}) {
        bomb->gameObject()->SendMessage("ApplyPlayDamage", 30.0f);
        EXPECT_TRUE(bomb->enabled());
        Frames(1);
        EXPECT_FLOAT_EQ(bomb->currentBlood, left);
        ASSERT_TRUE(bomb->bloodBar);
        EXPECT_EQ(bomb->bloodBar->localScale(), Vector3(left / 2, 5, 1));
        RunFor(2.9);
        EXPECT_TRUE(bomb->enabled());
        EXPECT_TRUE(bomb->bloodBar->gameObject()->activeSelf());
        RunFor(0.2);
        EXPECT_FALSE(bomb->bloodBar->gameObject()->activeSelf());
        // The frame step that hides the bar is still needed until then; after one more frame it
        // must be off.
        Frames(1);
        EXPECT_FALSE(bomb->enabled());
        EXPECT_TRUE(Active(bomb));
    }
    // Both spheres have radius 1, so they overlap at any distance below 2. The bomb's frame step
    // is off at this moment, yet the touch still sets it off.
    tank->transform()->SetPosition({0, 0, 1});
    Frames(5);
    EXPECT_FALSE(Active(bomb));
    EXPECT_FLOAT_EQ(PlayerManager::playerHP, 70.0f);
    EXPECT_FALSE(bomb->bloodBar);
    // The bar hangs under the effects root, not under the bomb, so it would stay behind if the
    // bomb didn't remove it.
    EXPECT_EQ(effects->transform()->childCount(), 0);
    // Moved away before the bomb is taken out again, or the new one would touch the tank at once.
    tank->transform()->SetPosition({0, 0, 40});
    Frames(5);
    ASSERT_EQ(Again({0, 0, 0}), bomb);
    EXPECT_FLOAT_EQ(bomb->currentBlood, 100.0f);
    EXPECT_FALSE(bomb->bloodBarShown);
    Frames(1);
    EXPECT_FALSE(bomb->enabled());
}

TEST_F(PropsTest, TheEnemyBombExplodesWhenShotToZeroAndNotBefore) {
    struct Case {
        std::vector<float> hits;
        bool explodes;
    };
    // Exactly 100 in one hit or in two sets it off, 99 leaves one point, and 250 shows that going
    // below zero counts too.
    const Case cases[] = {{{100}, true}, {{60, 40}, true}, {{99}, false}, {{250}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits.size());
        TearDown();
        SetUp();
        Props* bomb = Take("NPC_Bomb", {0, 0, 10});
        for (float h : c.hits) {
            bomb->gameObject()->SendMessage("ApplyPlayDamage", h);
            Frames(1);
        }
        EXPECT_EQ(Active(bomb), !c.explodes);
        EXPECT_EQ(CountActive("Boom"), c.explodes ? 1 : 0);
        if (c.explodes) {
            // Handed back: its bar is gone (a new one is made the next time), and health is
            // full again.
            EXPECT_FALSE(bomb->bloodBarShown);
            EXPECT_FALSE(bomb->bloodBar);
            EXPECT_EQ(effects->transform()->childCount(), 0);
            // The same object comes out again, so its full health proves that it was reset and not
            // replaced.
            EXPECT_EQ(Again({0, 0, 10}), bomb);
            EXPECT_FLOAT_EQ(bomb->currentBlood, 100.0f);
        }
    }
}

TEST_F(PropsTest, OnlyTheEnemyBombTakesHits) {
    Props* coin = Take("PC_Coin", {50, 0, 50});
    // Five times a full health bar, so any damage taken would show.
    coin->ApplyPlayDamage(500.0f);
    EXPECT_TRUE(Active(coin));
    EXPECT_FALSE(coin->bloodBarShown);
    EXPECT_EQ(CountActive("Boom"), 0);
}

TEST_F(PropsTest, TheEnemyBombHurtsTheTankBy30AndExplodesWhenItTouchesIt) {
    GameObject* tank = Tank({0, 0, 20});
    tank->AddComponent<Rigidbody>()->SetUseGravity(false);
    tank->AddComponent<SphereCollider>()->SetRadius(1.0f);
    Props* bomb = Take("NPC_Bomb", {0, 0, 0});
    // At 20 units the spheres are apart, which shows that the bomb doesn't go off by itself.
    Frames(5);
    EXPECT_TRUE(Active(bomb));
    tank->transform()->SetPosition({0, 0, 1});
    Frames(5);
    EXPECT_FALSE(Active(bomb));
    // 100 - 30, taken a single time although several frames pass after the touch.
    EXPECT_FLOAT_EQ(PlayerManager::playerHP, 70.0f);
    // The log entry is matched by its exact text, so a change of the wording breaks this test.
    EXPECT_TRUE(Debug::Contains("?PlayerManager.ApplyNPCDamage(30) in Props"));
    EXPECT_EQ(CountActive("Boom"), 1);
}

TEST_F(PropsTest, ThePlayerBombDeals50ToTheEnemyItTouchesWithItsFrameStepOff) {
    Props* bomb = Take("PC_Bomb", {0, 0, 0});
    Frames(1);
    // Checked before the enemy exists, so the hit below must come from the trigger and not from a
    // frame step.
    EXPECT_FALSE(bomb->enabled());
    // Created at the origin, right on top of the bomb, so the two overlap from the start.
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetTag("Enemy");
    auto* recorder = enemy->AddComponent<HitRecorder>();
    enemy->AddComponent<Rigidbody>()->SetUseGravity(false);
    enemy->AddComponent<SphereCollider>()->SetRadius(1.0f);
    Frames(5);
    EXPECT_FALSE(Active(bomb));
    // Compares the whole list: one hit of 50 and no second one in the remaining frames.
    EXPECT_EQ(recorder->hits, std::vector<float>{50.0f});
    EXPECT_EQ(CountActive("Boom"), 1);
}

}  // namespace
