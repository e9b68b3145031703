#include "battle/enemies/Boss.h"

#include <string>
#include <vector>

#include "battle/effects/EffectFixture.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"

namespace {

using State = Boss::BossState;

// Writes what happens to the objects it sits on into one shared log.
class Probe : public SteppedBehaviour {
  public:
    // A snapshot taken when the event happens. Pooled objects move and the score changes later, so
    // neither could be read back at the end of a test.
    struct Entry {
        std::string what;
        Vector3 position;
        Quaternion rotation;
        int score;
        float time;
    };
    // Shared by all probes, which is what makes the order of events between different objects
    // visible.
    static inline std::vector<Entry> log;
    static int Count(const std::string& what) {
        int n = 0;
        for (const Entry& e : log) n += e.what == what;
        return n;
    }

  protected:
    // Taking an object out of its pool switches it on, so "on:" plus a marker's name stands for
    // one shot or one death effect.
    void OnEnable() override { Note("on:" + name()); }
    void OnDisable() override { Note("off:" + name()); }

  private:
    void Note(const std::string& what) {
        log.push_back({what, transform()->position(), transform()->rotation(),
                       PlayerManager::playerScoreNum, Time::time()});
    }
};

class BossTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The inner lambda copies just the pointer, so the name has to outlive the template; the
        // string literals passed below do.
        const auto marker = [](const char* name) {
            return Tmpl(std::string("Boss.") + name, [name] {
                GameObject* go = GameObject::Create(name);
                go->AddComponent<Probe>();
                return go;
            });
        };
        // Must be set before BossTemplate is called below, since that copies the pointer. The
        // explosion reaches the boss as a template and not through a pool number.
        explosion = Tmpl("Boss.Explosion", [] {
            GameObject* go = GameObject::Create("Explosion");
            // An unusual angle, so the death test can tell that the explosion keeps its own
            // rotation and does not take the flat one of the other effects.
            go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
            go->AddComponent<Probe>();
            return go;
        });
        Registry({{5, {BossTemplate(), 1}},
                  {12, {marker("Death12"), 2}},
                  {24, {marker("Shot24"), 40}},
                  {25, {marker("Shot25"), 40}},
                  {26, {marker("Shot26"), 40}},
                  {28, {marker("Death28"), 2}},
                  {29, {marker("Death29"), 2}}});
        // Comes last, so that anything logged while the pools were being filled is dropped.
        Probe::log.clear();
    }

    // A boss with three gun pairs and two launcher pairs, each point at a place of its own,
    // the three clips, two muzzle flashes and a flash.
    const Template* BossTemplate() {
        // A local copy lets the lambda below capture the pointer by value and not the fixture
        // itself.
        const Template* e = explosion;
        const Template* bar = Tmpl("Boss.Bar", [] { return GameObject::Create("BossBar"); });
        return Tmpl("Boss", [e, bar] {
            GameObject* root = GameObject::Create("Boss");
            root->AddComponent<Probe>();
            auto* boss = root->AddComponent<Boss>();
            const auto point = [root](const char* name, Vector3 p) {
                GameObject* go = GameObject::Create(name, root->transform());
                go->transform()->SetLocalPosition(p);
                return go->transform();
            };
            // Side is told by the sign of x and pair by height: guns at 1, 2 and 3, launchers at 5
            // and 6. A logged position therefore names exactly one point.
            for (int i = 0; i < 3; ++i) {
                boss->bulletPosL.push_back(point("GunL", {-1, 1.0f + i, 0}));
                boss->bulletPosR.push_back(point("GunR", {1, 1.0f + i, 0}));
            }
            for (int i = 0; i < 2; ++i) {
                boss->guidePosL.push_back(point("TubeL", {-2, 5.0f + i, 0}));
                boss->guidePosR.push_back(point("TubeR", {2, 5.0f + i, 0}));
            }
            for (int i = 0; i < 2; ++i) {
                GameObject* flash = GameObject::Create("MuzzleFlash", root->transform());
                auto* r = flash->AddComponent<MeshRenderer>();
                auto* m = flash->AddComponent<MuzzleFlashAnimate>();
                m->fireRender = r;
                boss->muzzle.push_back(m);
            }
            auto* anim = root->AddComponent<Animation>();
            // Without this a clip could be playing before the boss has chosen one, and a playing
            // "attack" holds the boss in Shoot.
            anim->playAutomatically = false;
            for (const char* clip : {"fly", "walk"}) anim->AddClip({clip, 1.0f, true, {}, {}});
            // Plays once for 0.7 s, shorter than the second between distance checks. Tests that
            // need it to last replace it with a 10 s clip of the same name.
            anim->AddClip({"attack", 0.7f, false, {}, {}});
            boss->mAnima = anim;
            root->AddComponent<MaterialFlash>();
            boss->explosions = e;
            boss->bloodBarPrefab = bar;
            return root;
        });
    }

    // Takes the boss out at `position`, facing +z.
    static Boss* TakeBoss(Vector3 position = {}) {
        GameObject* go = ObjectBuffer::InstantiateObject(5, position, Quaternion::identity());
        return go ? go->GetComponent<Boss>() : nullptr;
    }
    // Positions in the order of firing. A pair adds two entries, left before right.
    static std::vector<Vector3> ShotsOf(const std::string& pool) {
        std::vector<Vector3> at;
        for (const Probe::Entry& e : Probe::log)
            if (e.what == "on:" + pool) at.push_back(e.position);
        return at;
    }

    const Template* explosion = nullptr;
};

TEST_F(BossTest, FullHealthComesFromTheTableByWaveAndGameMode) {
    struct Case {
        int wave;
        int mode;
        float health;
    };
    const Case cases[] = {{7, 0, 100000}, {1, 0, 0},      {4, 0, 0},
                          {5, 0, 100000}, {9, 1, 150000}, {12, 0, 100000}};
    Boss* boss = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // Wave and mode must be set before the boss is taken out, because it works out its health
        // as it comes into use.
        NPCManager::currentWaveNum = c.wave;
        UIManager::gameModeVal = c.mode;
        boss = TakeBoss();
        EXPECT_FLOAT_EQ(boss->maxBlood, c.health);
        EXPECT_FLOAT_EQ(boss->currentBlood, c.health);
        // The pool is registered with a single boss, so it has to go back before the next case can
        // take it.
        ObjectBuffer::DestroyBufferObject(boss->gameObject());
    }
    // Any other mode leaves the full health as it was.
    boss->maxBlood = 77.0f;
    UIManager::gameModeVal = 2;
    // The 77 was written to this one object, so the checks below mean something only if the same
    // boss comes back. Its current health is refilled from that value.
    ASSERT_EQ(TakeBoss(), boss);
    EXPECT_FLOAT_EQ(boss->maxBlood, 77.0f);
    EXPECT_FLOAT_EQ(boss->currentBlood, 77.0f);
}

TEST_F(BossTest, ABossWithoutHealthDiesAtTheFirstHit) {
    NPCManager::currentWaveNum = 3;
    Boss* boss = TakeBoss();
    // A hit of 0 is enough, since a boss of wave 3 starts with no health. The call goes by method
    // name, as a string.
    boss->gameObject()->SendMessage("ApplyPlayDamage", 0);
    EXPECT_FALSE(boss->gameObject()->activeSelf());
    EXPECT_EQ(PlayerManager::playerScoreNum, 100);
}

TEST_F(BossTest, TheDistanceCheckChoosesTheStateAndTheAttackClipHoldsShoot) {
    // The boss stands in Shoot with both flags set before each check.
    struct Case {
        float distance;
        bool attackPlaying;
        State expected;
        bool flyStarted, far;  // animFlags[0] and [1] after the check
    };
    // Up to 30 the boss shoots, at 35 and 40 it walks, from 41 it flies. Near clears both flags,
    // walking clears just the first, flying leaves both. While "attack" plays the state stays
    // Shoot and a far tank leaves the flags alone, but a near one still clears them.
    const Case cases[] = {
        {25, false, State::Shoot, false, false}, {30, false, State::Shoot, false, false},
        {35, false, State::Move, false, true},   {40, false, State::Move, false, true},
        {41, false, State::Fly, true, true},     {150, false, State::Fly, true, true},
        {35, true, State::Shoot, true, true},    {150, true, State::Shoot, true, true},
        {20, true, State::Shoot, false, false},
    };
    GameObject* tank = Tank({0, 0, 0});
    Boss* boss = TakeBoss();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + (c.attackPlaying ? " attack" : ""));
        // Set again for each row, because the check changes them and a row must not start from the
        // result of the one before.
        boss->bossState = State::Shoot;
        boss->animFlags = {true, true, false};
        if (c.attackPlaying)
            boss->mAnima->Play("attack");
        else
            boss->mAnima->Stop();
        tank->transform()->SetPosition({0, 0, c.distance});
        // Called directly, so the row does not depend on when the boss would next check. The boss
        // stands at the origin, which makes the tank's z the distance.
        boss->DistanceAndPlayer();
        EXPECT_FLOAT_EQ(boss->distanceToPlayer, c.distance);
        EXPECT_EQ(boss->bossState, c.expected);
        EXPECT_EQ(boss->animFlags[0], c.flyStarted);
        EXPECT_EQ(boss->animFlags[1], c.far);
    }
}

TEST_F(BossTest, EachStateMovesAtItsSpeedAndFiresItsGuns) {
    struct Case {
        float distance;
        State state;
        float speed;
        bool launchers3, guns;
    };
    // At 150 the boss flies without firing, while at 80 it flies and launches. The two Fly rows
    // thus show that launching depends on distance and not on the state alone.
    const Case cases[] = {
        {150, State::Fly, 40, false, false},
        {80, State::Fly, 40, true, false},
        {35, State::Move, 10, true, false},
        {20, State::Shoot, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        TearDown();
        SetUp();
        Tank({0, 0, c.distance});
        Boss* boss = TakeBoss();
        boss->mAnima->AddClip({"attack", 10.0f, false, {}, {}});  // plays through the test
        Frames(2, 0.05);  // the first check, then the state's first frame
        ASSERT_EQ(boss->bossState, c.state);
        const float z = boss->transform()->position().z;
        Frames(4, 0.05);
        // Four frames of 0.05 s make 0.2 s, so flying covers 8 units and walking 2. The start is
        // read after the first two frames, which keeps the standing frame of the check out of the
        // speed.
        EXPECT_NEAR((boss->transform()->position().z - z) / 0.2f, c.speed, 0.5f);
        EXPECT_EQ(Probe::Count("on:Shot25") > 0, c.launchers3);
        EXPECT_EQ(Probe::Count("on:Shot26") > 0, c.guns);
        EXPECT_EQ(Probe::Count("on:Shot24") > 0, c.guns);
        for (MuzzleFlashAnimate* m : boss->muzzle) EXPECT_EQ(m->fireRender->enabled(), c.guns);
        const char* clip = c.state == State::Fly    ? "fly"
                           : c.state == State::Move ? "walk"
                                                    : "attack";
        EXPECT_TRUE(boss->mAnima->IsPlaying(clip));
    }
}

TEST_F(BossTest, ANewlyStandingBossPlaysAttackFirstAndFiresFromTheNextFrame) {
    Tank({0, 0, 20});
    Boss* boss = TakeBoss();
    Frames(1, 0.05);  // the first check: Shoot
    ASSERT_EQ(boss->bossState, State::Shoot);
    Frames(1, 0.05);
    EXPECT_TRUE(boss->mAnima->IsPlaying("attack"));
    // The second frame goes to starting the clip; the first pair, left and right, follows in the
    // third.
    EXPECT_EQ(Probe::Count("on:Shot26"), 0);
    Frames(1, 0.05);
    EXPECT_EQ(Probe::Count("on:Shot26"), 2);
}

TEST_F(BossTest, AfterTheAttackClipTheBossFiresOnUntilTheNextCheckMovesIt) {
    GameObject* tank = Tank({0, 0, 20});
    Boss* boss = TakeBoss();
    Frames(3, 0.05);  // Shoot, "attack" started
    // Now in walking range, but the boss will not notice before its next check.
    tank->transform()->SetPosition({0, 0, 35});
    while (boss->mAnima->IsPlaying("attack")) Frames(1, 0.01);
    // Guards the timing the rest relies on: if the clip ended later, the check could come before
    // the firing is measured.
    ASSERT_LT(Time::time(), 0.9f);  // the check at 1.0 s is still to come
    EXPECT_EQ(boss->bossState, State::Shoot);
    // The first pair came at about 0.15 s and others follow every 0.2 s, so one falls due near
    // 0.95 s, between the end of the clip and the check.
    const int before = Probe::Count("on:Shot26");
    while (Time::time() < 0.97f) Frames(1, 0.01);
    EXPECT_EQ(boss->bossState, State::Shoot);
    EXPECT_GT(Probe::Count("on:Shot26"), before);
    RunFor(0.1, 0.01);
    EXPECT_EQ(boss->bossState, State::Move);
}

TEST_F(BossTest, TheGunsFireTheirPairsInTurnEveryFifthOfASecond) {
    Tank({0, 0, 10});
    Boss* boss = TakeBoss();
    boss->mAnima->AddClip({"attack", 10.0f, false, {}, {}});
    RunFor(0.9, 0.01);
    const std::vector<Vector3> shots = ShotsOf("Shot26");
    ASSERT_GE(shots.size(), 8u);
    // Reads where the point is now. That matches where the shot was fired because a boss in Shoot
    // does not move.
    const auto at = [&](const std::vector<Transform*>& side, int i) {
        return side[static_cast<size_t>(i)]->position();
    };
    for (size_t k = 0; k < 8; k += 2) {
        // Two entries make one pair, and three pairs take turns: entries 6 and 7 are the fourth
        // salvo, 3 % 3 = 0, from the first pair again.
        const int pair = static_cast<int>(k / 2) % 3;
        EXPECT_EQ(shots[k], at(boss->bulletPosL, pair)) << k;
        EXPECT_EQ(shots[k + 1], at(boss->bulletPosR, pair)) << k;
    }
    std::vector<float> times;
    for (const Probe::Entry& e : Probe::log)
        if (e.what == "on:Shot26") times.push_back(e.time);
    // Entries 0, 2 and 4 are the left shots of three salvos in a row. The tolerance is one frame
    // of 0.01 s and a little for rounding.
    EXPECT_NEAR(times[2] - times[0], 0.2f, 0.011f);
    EXPECT_NEAR(times[4] - times[2], 0.2f, 0.011f);
}

TEST_F(BossTest, BothLauncherPatternsShareOnePairIndex) {
    Boss* boss = TakeBoss();
    boss->Shoot2();  // pair 0
    boss->Shoot3();  // pair 1
    boss->Shoot3();  // too soon: nothing
    EXPECT_EQ(ShotsOf("Shot24"), (std::vector<Vector3>{boss->guidePosL[0]->position(),
                                                       boss->guidePosR[0]->position()}));
    EXPECT_EQ(ShotsOf("Shot25"), (std::vector<Vector3>{boss->guidePosL[1]->position(),
                                                       boss->guidePosR[1]->position()}));
    // Two shots moved the index from 0 to 1 and back to 0. The call that came too soon must not
    // move it, or this would read 1.
    EXPECT_EQ(boss->guidePosIndex, 0);
    // No tank is placed, so the boss fires nothing by itself during the wait and the count below
    // comes from the direct calls.
    RunFor(1.6);
    boss->Shoot2();  // pair 0 again, 1.5 s later
    EXPECT_EQ(ShotsOf("Shot24").size(), 4u);
    EXPECT_EQ(boss->guidePosIndex, 1);
}

TEST_F(BossTest, DeathGoesInItsOrderAndScores100) {
    NPCManager::currentWaveNum = 7;
    Boss* boss = TakeBoss({3, 0, 8});
    // Drops the entry from the boss being switched on, so the log starts at its death.
    Probe::log.clear();
    // Leaves 1 of 100000. A hit that does not kill must neither switch the boss off nor start an
    // effect.
    boss->ApplyPlayDamage(99999);
    EXPECT_TRUE(boss->gameObject()->activeSelf());
    EXPECT_EQ(Probe::log.size(), 0u);
    boss->ApplyPlayDamage(1);

    ASSERT_EQ(Probe::log.size(), 4u);
    const Quaternion flat = Quaternion::Euler(-90, 0, 0);
    EXPECT_EQ(Probe::log[0].what, "off:Boss");
    EXPECT_EQ(Probe::log[1].what, "on:Death12");
    EXPECT_EQ(Probe::log[1].position, Vector3(3, 0, 8));
    EXPECT_EQ(Probe::log[1].rotation, flat);
    EXPECT_EQ(Probe::log[2].what, "on:Explosion");
    // Either of the two may come up, so the test accepts both; the next test checks that both
    // occur.
    EXPECT_EQ(Probe::log[3].what == "on:Death28" || Probe::log[3].what == "on:Death29", true);
    EXPECT_EQ(Probe::log[3].position, Vector3(3, 0, 8));
    EXPECT_EQ(Probe::log[3].rotation, flat);
    // The score was still 0 when the last effect appeared and is 100 afterwards, so the points are
    // added after the effects.
    EXPECT_EQ(Probe::log[3].score, 0);
    EXPECT_EQ(PlayerManager::playerScoreNum, 100);
    // The explosion stands 5 above the boss with its template's own rotation.
    GameObject* explo = GameObject::Find("Explosion");
    ASSERT_NE(explo, nullptr);
    EXPECT_EQ(explo->transform()->position(), Vector3(3, 5, 8));
    EXPECT_EQ(explo->transform()->rotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(BossTest, BothSecondDeathEffectsComeUp) {
    // If both effects are equally likely, 30 deaths without one of them happen about twice in a
    // billion runs. The hit of 1 has to kill, so the wave SetUp leaves must give a health of no
    // more than 1.
    for (int i = 0; i < 30; ++i) {
        TakeBoss()->ApplyPlayDamage(1);
        Frames(1);
    }
    EXPECT_GT(Probe::Count("on:Death28"), 0);
    EXPECT_GT(Probe::Count("on:Death29"), 0);
}

TEST_F(BossTest, TheHealthBarStandsFiftyAboveTheBossAndIsGoneWithIt) {
    NPCManager::currentWaveNum = 5;
    Tank({0, 0, 20});
    Boss* boss = TakeBoss({0, 0, 10});
    // Distance is 10, so the first check gives Shoot too. A moving boss would shift the screen
    // point that the bar is compared with.
    boss->bossState = State::Shoot;  // stands still
    boss->ApplyPlayDamage(25000);
    Frames(1);
    ASSERT_TRUE(boss->bloodBar);
    Transform* bar = boss->bloodBar.get();
    EXPECT_EQ(bar->parent(), effects->transform());
    // Width is the share of health left times 50: 75000 / 100000 * 50 = 37.5.
    EXPECT_EQ(bar->localScale(), Vector3(37.5f, 10, 1));
    const Vector3 screen = battleCamera->WorldToScreenPoint(boss->transform()->position());
    const Vector3 world = ui->uiCamera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(bar->position().x, world.x, 1e-3f);
    // The 50 is added in UI world units, after the boss's position has gone through both cameras.
    EXPECT_NEAR(bar->position().y, world.y + 50.0f, 1e-3f);

    ObjectBuffer::DestroyBufferObject(boss->gameObject());
    Frames(1);
    // The bar hangs under the effects root and not under the boss, so switching the boss off does
    // not hide it; it has to be removed as well.
    EXPECT_EQ(effects->transform()->childCount(), 0);
}

TEST_F(BossTest, ABossWithoutHealthShowsAnEmptyBar) {
    NPCManager::currentWaveNum = 2;
    Tank({0, 0, 200});
    Boss* boss = TakeBoss();
    Frames(1);
    ASSERT_TRUE(boss->bloodBar);
    // Current and full health are both 0, and a plain ratio would be 0 / 0, which is not a number.
    // The width must come out as 0.
    EXPECT_EQ(boss->bloodBar->localScale(), Vector3(0, 10, 1));
}

TEST_F(BossTest, OutsideRunOrWithoutATankTheBossStandsStill) {
    // Two separate reasons to stand still: no tank while the game runs, and a tank in flying range
    // while it is paused.
    for (bool tank : {false, true}) {
        SCOPED_TRACE(tank);
        TearDown();
        SetUp();
        if (tank) Tank({0, 0, 150});
        UIManager::gameState = tank ? UIManager::GameState::Pause : UIManager::GameState::run;
        Boss* boss = TakeBoss();
        RunFor(1.0);
        EXPECT_EQ(boss->transform()->position(), Vector3());
        EXPECT_FALSE(boss->bloodBar);
        // The distance is still measured during a pause. Without a tank it reads 1000.
        EXPECT_FLOAT_EQ(boss->distanceToPlayer, tank ? 150.0f : 1000.0f);
    }
}

}  // namespace
