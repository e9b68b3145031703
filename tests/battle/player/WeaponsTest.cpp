#include <cmath>
#include <string>
#include <vector>

#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/enemies/NPC.h"
#include "battle/projectiles/SkillBullet.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/TweenPosition.h"
#include "support/BattleFixture.h"

namespace {
using GS = UIManager::GameState;

constexpr int kTier0Shot = 13;
constexpr int kTier1Shot = 14;
constexpr int kMissile = 16;
constexpr int kSkillBomb = 27;

// The tank with a target it may shoot at: a plain object 20 units ahead (the director, which
// would pick targets, is left out).
class WeaponsTest : public BattleTest {
  protected:
    bool withWaveDirector() const override { return false; }

    void Born() {
        Frames(2);
        ASSERT_NE(Tank(), nullptr);
        ASSERT_NE(TankWeapons(), nullptr);
    }
    static Transform* MakeTarget(Vector3 at = {0, 0.5f, 20}) {
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition(at);
        return target->transform();
    }
    static Weapons& W() { return *TankWeapons(); }
    static AudioSource* Sound() { return Tank()->GetComponent<AudioSource>(); }
    static std::string ClipName(const AudioClip* c) { return c ? c->name : "none"; }

    // The times at which a pool handed out objects, one entry per object.
    struct Takes {
        std::vector<float> times;
        std::vector<GameObject*> objects;
        std::vector<Vector3> at;  // where each one stood at the end of the frame it was taken
    };
    // Runs `seconds` of frames and notes every object taken from pool `key`.
    Takes Watch(int key, double seconds) {
        Takes t;
        Buffer& pool = ObjectBuffer::instance->buffer[static_cast<size_t>(key)];
        const int size = static_cast<int>(pool.objects.size());
        int last = pool.index;
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const int moved = (pool.index - last + size) % size;
            for (int k = 0; k < moved; ++k) {
                GameObject* taken = pool.objects[static_cast<size_t>((last + k) % size)].get();
                t.times.push_back(Time::time());
                t.objects.push_back(taken);
                t.at.push_back(taken->transform()->position());
            }
            last = pool.index;
        }
        return t;
    }
    // Enemies in the slot table that nothing moves: inactive units standing where asked.
    static NPC* StandIn(int slot, Vector3 at, bool onScreen, int boss) {
        World& world = World::Instance();
        world.BeginBuild();
        GameObject* go = GameObject::Create("StandIn" + std::to_string(slot));
        auto* npc = go->AddComponent<NPC>();
        go->SetActive(false);
        world.EndBuild();
        world.FinishBuild(go);
        go->transform()->SetPosition(at);
        npc->inScreen = onScreen;
        npc->boss = boss;
        NPCManager::SceneNpc[static_cast<size_t>(slot)] = npc;
        return npc;
    }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(WeaponsTest, ABurstIsFiveVolleysAnIntervalApartThenAPauseOfAFifthOfASecond) {
    Born();
    ASSERT_FLOAT_EQ(UserData::Instance().attribute.attackSpeedValue, 0.3f);
    PlayerManager::playerTarget = MakeTarget();
    const float start = Time::time();
    const Takes t = Watch(kTier0Shot, 3.6);
    ASSERT_GE(t.times.size(), 10u);
    // The first volley comes a frame after the burst starts.
    EXPECT_NEAR(t.times[0] - start, 2 * kFrame, kFrame + 1e-4f);
    for (int v = 1; v < 5; ++v) EXPECT_NEAR(t.times[v] - t.times[v - 1], 0.3f, kFrame + 1e-4f) << v;
    // The burst's end: 1.5 s after its first volley, then 0.2 s, then the next burst's frame.
    // Each of the six waits ends in the first frame at or after its time.
    EXPECT_GE(t.times[5] - t.times[0], 1.7f + 2 * kFrame - 1e-4f);
    EXPECT_LE(t.times[5] - t.times[0], 1.7f + 8 * kFrame + 1e-4f);
    for (int v = 6; v < 10; ++v) EXPECT_NEAR(t.times[v] - t.times[v - 1], 0.3f, kFrame + 1e-4f);
    // Each volley is one shot per muzzle of tier 0, along the muzzle.
    const Transform* muzzle = W().attribute[0].bulletPos[0];
    EXPECT_EQ(W().attribute[0].bulletPos.size(), 1u);
    // It leaves from the muzzle: by the end of its frame it has come at most a frame's flight.
    const Vector3 flown = t.at.back() - muzzle->position();
    EXPECT_LT(flown.magnitude(), 0.5f);
    EXPECT_LT(Vector3::Cross(flown, muzzle->forward()).magnitude(), 1e-3f);
    EXPECT_NEAR(Vector3::Angle(t.objects.back()->transform()->forward(), muzzle->forward()), 0.0f,
                0.5f);
}

TEST_F(WeaponsTest, TheGunsKickAndTheMuzzlesFlashForTheLengthOfABurst) {
    Born();
    const Attribute& tier0 = W().attribute[0];
    auto looksOn = [&] {
        return tier0.muzzle[0]->fireRender->enabled() && tier0.gunTP[0]->enabled();
    };
    PlayerManager::playerTarget = MakeTarget();
    Watch(kTier0Shot, 0.1);
    EXPECT_TRUE(tier0.muzzle[0]->fireRender->enabled());
    PlayerManager::playerTarget = nullptr;
    RunFor(1.8);
    EXPECT_TRUE(W().canShoot);
    EXPECT_FALSE(tier0.muzzle[0]->fireRender->enabled());
    EXPECT_FALSE(tier0.gunTP[0]->enabled());

    // A death in the middle of a burst: the revived tank shows no flash until it fires again.
    PlayerManager::playerTarget = MakeTarget();
    Watch(kTier0Shot, 0.1);
    ASSERT_TRUE(looksOn());
    PlayerManager::playerTarget = nullptr;
    PlayerManager::ApplyNPCDamage(500.0f);
    Frames(1);
    ASSERT_FALSE(Tank()->activeInHierarchy());
    PlayerManager::playerState = PlayerManager::PlayerState::Resurrection;
    UIManager::gameState = GS::run;
    Frames(1);
    EXPECT_TRUE(Tank()->activeInHierarchy());
    EXPECT_FALSE(tier0.muzzle[0]->fireRender->enabled());
    EXPECT_TRUE(W().canShoot);
}

TEST_F(WeaponsTest, ATargetLostMidBurstStopsTheSoundButTheBurstFiresOn) {
    Born();
    PlayerManager::playerTarget = MakeTarget();
    Takes first = Watch(kTier0Shot, 0.5);  // two volleys
    ASSERT_EQ(first.times.size(), 2u);
    EXPECT_TRUE(Sound()->isPlaying());
    PlayerManager::playerTarget = nullptr;
    Frames(1);
    EXPECT_FALSE(Sound()->isPlaying());
    const Takes rest = Watch(kTier0Shot, 3.0);
    EXPECT_EQ(rest.times.size(), 3u);  // the burst ends; no new one without a target
    EXPECT_TRUE(W().canShoot);
}

TEST_F(WeaponsTest, ATierChangeMidBurstEndsItAfterTheWaitWithoutThePause) {
    Born();
    PlayerManager::playerTarget = MakeTarget();
    const Takes before = Watch(kTier0Shot, 0.4);  // volleys 0 and 1
    ASSERT_EQ(before.times.size(), 2u);
    SetUpgradeLevel(6);
    W().WeaponsChange();
    ASSERT_EQ(W().weaponIndex, 1);
    const int tier0Cursor = ObjectBuffer::instance->buffer[kTier0Shot].index;
    const Takes after = Watch(kTier1Shot, 0.6);
    // No further volley of tier 0; tier 1 fires from its two muzzles right after the wait
    // that was in progress, without the 0.2 s pause.
    EXPECT_EQ(ObjectBuffer::instance->buffer[kTier0Shot].index, tier0Cursor);
    ASSERT_GE(after.times.size(), 2u);
    EXPECT_EQ(after.times[0], after.times[1]);
    EXPECT_GE(after.times[0] - before.times[1], 0.3f + 2 * kFrame - 1e-4f);
    EXPECT_LE(after.times[0] - before.times[1], 0.3f + 3 * kFrame + 1e-4f);
}

TEST_F(WeaponsTest, GuidedMissilesFromLevelTwelveAlternateTheLaunchers) {
    struct Case {
        int weaponsLevel;
        size_t missilesIn3s;
    };
    for (const Case& c : std::vector<Case>{{11, 0}, {12, 3}}) {
        LoadBattle();
        Born();
        UserData::Instance().attribute.weaponsLevel = c.weaponsLevel;
        Transform* target = MakeTarget();
        PlayerManager::playerTarget = target;
        const Takes t = Watch(kMissile, 2.9);
        ASSERT_EQ(t.times.size(), c.missilesIn3s) << c.weaponsLevel;
        if (c.weaponsLevel < 12) continue;
        // Launcher 0, launcher 1 a second later, launcher 0 two seconds after its last.
        EXPECT_NEAR(t.times[1] - t.times[0], 1.0f, kFrame + 1e-4f);
        EXPECT_NEAR(t.times[2] - t.times[0], 2.0f, kFrame + 1e-4f);
        auto launcher = [](Vector3 p) {
            const float d0 = Vector3::Distance(p, W().bulletPos[0]->position());
            const float d1 = Vector3::Distance(p, W().bulletPos[1]->position());
            return d0 < d1 ? 0 : 1;
        };
        // After a pause without a target, launcher 0 fires first again.
        PlayerManager::playerTarget = nullptr;
        RunFor(2.0);  // both launchers are due again
        PlayerManager::playerTarget = target;
        const Takes again = Watch(kMissile, 0.05);
        ASSERT_EQ(again.times.size(), 1u);
        EXPECT_EQ(launcher(again.at[0]), 0);
        EXPECT_EQ(launcher(t.at[0]), 0);
        EXPECT_EQ(launcher(t.at[1]), 1);
        EXPECT_EQ(launcher(t.at[2]), 0);
    }
}

TEST_F(WeaponsTest, FirePowerLengthensTheIntervalByItsRatioAndChangesTheSound) {
    Born();
    UIManager::firePowerProp = 1.0f;  // the packaged "FirePower" ratio is 2
    PlayerManager::playerTarget = MakeTarget();
    const Takes t = Watch(kTier0Shot, 1.5);
    ASSERT_GE(t.times.size(), 2u);
    EXPECT_NEAR(t.times[1] - t.times[0], 0.6f, kFrame + 1e-4f);
    EXPECT_EQ(ClipName(Sound()->clip), "fire3");
    UIManager::firePowerProp = 0.0f;
    Frames(1);
    EXPECT_EQ(ClipName(Sound()->clip), "fire0");
    EXPECT_FLOAT_EQ(Sound()->volume, UserData::Instance().setting.soundVolume * 0.5f);
}

TEST_F(WeaponsTest, OutsideRunTheTurretStandsNoBurstStartsAndTheSoundPauses) {
    Born();
    Transform* target = MakeTarget({20, 0.5f, 0});
    PlayerManager::playerTarget = target;
    Frames(2);
    ASSERT_TRUE(Sound()->isPlaying());
    UIManager::gameState = GS::Pause;
    Frames(1);
    EXPECT_TRUE(Sound()->isPaused());
    RunFor(2.0);  // a burst that was running runs to its end
    EXPECT_TRUE(W().canShoot);
    target->SetPosition({-20, 0.5f, 0});
    const Quaternion turret = W().weapons->rotation();
    EXPECT_EQ(Watch(kTier0Shot, 2.0).times.size(), 0u);
    EXPECT_EQ(W().weapons->rotation(), turret);
    EXPECT_TRUE(W().canShoot);
}

TEST_F(WeaponsTest, TheTurretTurnsTowardTheTargetAtItsTurnRate) {
    Born();
    PlayerManager::playerTarget = MakeTarget({20, 3.0f, 0});  // height does not tilt it
    RunFor(3.0);
    EXPECT_NEAR(W().weapons->eulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(W().weapons->eulerAngles().x, 0.0f, 1e-3f);
}

// Each frame the turret closes the fraction (frame time x turn rate) of the angle left, the
// rate being the upgraded turret speed, times the "Speed" ratio while that prop runs.
TEST_F(WeaponsTest, TheTurretTurnsAtTheUpgradedRateAndFasterWhileTheSpeedPropRuns) {
    struct Case {
        const char* name;
        int turretLevel;
        float speedProp;
        float rate;  // per second
    };
    // The packaged turret speeds: 8 at level 0, 15.5 at 15; the "Speed" ratio is 1.5.
    const Case cases[] = {{"level 0", 0, 0.0f, 8.0f},
                          {"level 15", 15, 0.0f, 15.5f},
                          {"level 0 with the speed prop", 0, 0.5f, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBattle();
        UserData::Instance().attribute.turretSpeedLevel = c.turretLevel;
        UserData::Instance().attribute.RefreshAttributes();
        Born();
        ASSERT_NEAR(W().weapons->eulerAngles().y, 0.0f, 1e-3f);
        UIManager::speedProp = c.speedProp;
        PlayerManager::playerTarget = MakeTarget({20, 0.5f, 0});
        Frames(3);
        const float left = std::pow(1.0f - c.rate * kFrame, 3.0f);
        EXPECT_NEAR(W().weapons->eulerAngles().y, 90.0f * (1.0f - left), 0.05f);
        UIManager::speedProp = 0.0f;
    }
}

TEST_F(WeaponsTest, TiersByLowestLevel) {
    struct Case {
        int lowest;
        int tier;
        float scale;
    };
    Born();
    for (const Case& c :
         std::vector<Case>{{5, 0, 0.8f}, {6, 1, 0.8f}, {11, 1, 0.8f}, {12, 3, 1.0f}}) {
        SetUpgradeLevel(c.lowest);
        W().WeaponsChange();
        W().ArmorsChange();
        EXPECT_EQ(W().weaponIndex, c.tier) << c.lowest;
        EXPECT_EQ(W().armorIndex, c.tier) << c.lowest;
        EXPECT_FLOAT_EQ(W().armors->localScale().x, c.scale) << c.lowest;
        EXPECT_FLOAT_EQ(W().weapons->localScale().y, c.scale) << c.lowest;
        for (int i = 0; i < 4; ++i) {
            const Attribute& a = W().attribute[static_cast<size_t>(i)];
            for (const MeshRenderer* r : a.weapons) EXPECT_EQ(r->enabled(), i == c.tier);
            for (const MeshRenderer* r : a.armors) EXPECT_EQ(r->enabled(), i == c.tier);
        }
    }
}

TEST_F(WeaponsTest, FireSoundByAttackSpeedLevel) {
    Born();
    struct Case {
        int level;
        const char* clip;
    };
    for (const Case& c : std::vector<Case>{{3, "fire0"},
                                           {4, "fire1"},
                                           {7, "fire1"},
                                           {8, "fire2"},
                                           {11, "fire2"},
                                           {12, "fire3"}}) {
        UserData::Instance().attribute.attackSpeedLevel = c.level;
        W().AttackSpeedChange();
        EXPECT_EQ(ClipName(W().shootClip), c.clip) << c.level;
    }
}

TEST_F(WeaponsTest, FirePowerGlowsFollowTheTiersThroughAChange) {
    SetUpgradeLevel(6);
    Born();
    ASSERT_EQ(W().weaponIndex, 1);
    auto glowsShown = [] {
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i) {
            const Attribute& a = W().attribute[static_cast<size_t>(i)];
            if (a.weaponsFireRender->enabled()) shown.push_back(i * 10);
            if (a.armorsFireRender->enabled()) shown.push_back(i * 10 + 1);
        }
        return shown;
    };
    EXPECT_EQ(glowsShown(), std::vector<int>{});
    UIManager::firePowerProp = 1.0f;
    Frames(1);
    EXPECT_EQ(glowsShown(), (std::vector<int>{10, 11}));
    SetUpgradeLevel(12);  // an upgrade during the prop
    W().WeaponsChange();
    W().ArmorsChange();
    EXPECT_EQ(glowsShown(), (std::vector<int>{30, 31}));
    UIManager::firePowerProp = 0.0f;
    Frames(1);
    EXPECT_EQ(glowsShown(), std::vector<int>{});
}

TEST_F(WeaponsTest, ShieldMagnetAndSpeedEffectsFollowTheirTimers) {
    Born();
    struct Case {
        const char* name;
        float shield, magnet, speed;
        bool invincible;
        bool shieldShown, magnetShown, speedShown;
    };
    const std::vector<Case> cases = {
        {"none", 0, 0, 0, false, false, false, false},
        {"shield", 0.5f, 0, 0, false, true, false, false},
        {"stage invincible", 0, 0, 0, true, true, false, false},
        {"magnet and speed", 0, 0.3f, 0.3f, false, false, true, true},
        {"all over", 0, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        UIManager::shieldProp = c.shield;
        UIManager::magnetProp = c.magnet;
        UIManager::speedProp = c.speed;
        UIManager::currentLevelInvincible = c.invincible;
        Frames(1);
        EXPECT_EQ(W().shield->enabled(), c.shieldShown) << c.name;
        for (const MeshRenderer* r : W().magnetRender)
            EXPECT_EQ(r->enabled(), c.magnetShown) << c.name;
        EXPECT_EQ(W().magnetAnima->IsPlaying("idle"), c.magnetShown) << c.name;
        for (const MeshRenderer* r : W().attribute[0].speedEffectRender)
            EXPECT_EQ(r->enabled(), c.speedShown) << c.name;
    }
}

// The speed effect belongs to the hull's tier: the tank born at each tier shows that tier's
// effect only, an upgrade during the prop moves it to the new tier, and it goes with the prop.
TEST_F(WeaponsTest, TheSpeedEffectShowsOnThePresentTierOnly) {
    auto shownTiers = [] {
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i) {
            const Attribute& a = W().attribute[static_cast<size_t>(i)];
            bool on = !a.speedEffectRender.empty();
            for (const MeshRenderer* r : a.speedEffectRender) on = on && r->enabled();
            for (const Animation* anim : a.speedEffectAnima) on = on && anim->IsPlaying("idle");
            if (on) shown.push_back(i);
        }
        return shown;
    };
    for (const int level : {0, 6, 12}) {
        SCOPED_TRACE(level);
        LoadBattle();
        SetUpgradeLevel(level);
        Born();
        UIManager::speedProp = 0.5f;
        Frames(1);
        EXPECT_EQ(shownTiers(), std::vector<int>{W().armorIndex});
        for (int i = 0; i < 4; ++i)
            for (const MeshRenderer* r : W().attribute[static_cast<size_t>(i)].speedEffectRender)
                EXPECT_EQ(r->enabled(), i == W().armorIndex) << i;
        if (level == 6) {
            SetUpgradeLevel(12);  // an upgrade during the prop
            W().ArmorsChange();
            EXPECT_EQ(shownTiers(), std::vector<int>{3});
        }
        UIManager::speedProp = 0.0f;
        Frames(1);
        EXPECT_EQ(shownTiers(), std::vector<int>{});
    }
}

TEST_F(WeaponsTest, SkillStrikeTiming) {
    struct Case {
        const char* name;
        int ordinary, bosses, offScreen;
        float lasts;  // from the call to the end of the strike
    };
    const std::vector<Case> cases = {
        {"no enemy", 0, 0, 0, 8 * 0.15f},
        {"five on screen", 5, 0, 0, 8 * 0.15f + 5 * 0.2f},
        {"a boss on screen", 0, 1, 0, 8 * 0.15f},
        {"two on screen, three off", 2, 0, 3, 8 * 0.15f + 2 * 0.2f},
    };
    for (const Case& c : cases) {
        LoadBattle();
        NPCManager::ResetClassState();
        Born();
        int slot = 0;
        std::vector<NPC*> onScreen;
        for (int i = 0; i < c.ordinary; ++i)
            onScreen.push_back(StandIn(slot++, {5.0f * i, 0, 15}, true, 0));
        for (int i = 0; i < c.bosses; ++i)
            onScreen.push_back(StandIn(slot++, {-10, 0, 20}, true, 1));
        for (int i = 0; i < c.offScreen; ++i) StandIn(slot++, {0, 0, 80}, false, 0);

        const float start = Time::time();
        W().Skill();
        EXPECT_TRUE(NPCManager::destroyNPCBullet) << c.name;
        float ended = -1;
        std::vector<Transform*> targets;  // of each bomb, as the strike set it
        Buffer& pool = ObjectBuffer::instance->buffer[kSkillBomb];
        const int size = static_cast<int>(pool.objects.size());
        for (int f = 0; f < 240 && ended < 0; ++f) {
            const int before = pool.index;
            Frames(1);
            for (int k = before; k != pool.index; k = (k + 1) % size)
                targets.push_back(pool.objects[static_cast<size_t>(k)]
                                      ->GetComponent<SkillBullet>()
                                      ->target.get());
            if (!NPCManager::destroyNPCBullet) ended = Time::time();
        }
        ASSERT_GT(ended, 0) << c.name;
        // A frame, then every wait ends in the first frame at or after its time.
        const int waits = 8 + c.ordinary;
        EXPECT_GE(ended - start, c.lasts + kFrame - 1e-4f) << c.name;
        EXPECT_LE(ended - start, c.lasts + (waits + 1) * kFrame + 1e-4f) << c.name;
        ASSERT_EQ(targets.size(), 8u + onScreen.size()) << c.name;
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(targets[i], nullptr) << c.name;
        for (size_t i = 0; i < onScreen.size(); ++i)
            EXPECT_EQ(targets[8 + i], onScreen[i]->transform()) << c.name;
        for (int s = 0; s < NPCManager::kSlots; ++s)
            NPCManager::SceneNpc[static_cast<size_t>(s)] = nullptr;
    }
}

TEST_F(WeaponsTest, TheSkillStrikeFallsOnThePointsWhereTheTankWas) {
    Born();
    std::vector<Vector3> points;
    for (const Transform* p : W().skillPos) points.push_back(p->position());
    ASSERT_EQ(points.size(), 8u);
    W().Skill();
    Tank()->transform()->SetPosition({30, 0.5f, 10});  // the pattern does not follow
    const Takes t = Watch(kSkillBomb, 0.05);
    ASSERT_EQ(t.objects.size(), 1u);
    EXPECT_LT(Vector3::Distance(t.at[0], points[0]), 1e-3f);
}

TEST_F(WeaponsTest, EnemyBulletsClearThemselvesDuringTheStrikeOnly) {
    Born();
    W().Skill();
    Frames(1);
    GameObject* during = ObjectBuffer::InstantiateObject(26, {0, 1, 30}, Quaternion::identity());
    ASSERT_NE(during, nullptr);
    Frames(1);
    EXPECT_FALSE(during->activeSelf());
    RunFor(1.4);
    ASSERT_FALSE(NPCManager::destroyNPCBullet);
    GameObject* after = ObjectBuffer::InstantiateObject(26, {0, 1, 30}, Quaternion::identity());
    Frames(3);
    EXPECT_TRUE(after->activeSelf());
}
}  // namespace
