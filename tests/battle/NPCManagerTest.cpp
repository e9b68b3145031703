#include "battle/NPCManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemies/EnemyFixture.h"
#include "data/SubLevelInfo.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSettings.h"

namespace {

NpcInfo Info(int kind, int num, float blood = 50.0f, int boss = 0) {
    NpcInfo info;
    info.npcId = kind;
    info.num = num;
    info.blood = blood;
    info.damage = 3.0f;
    info.boss = boss;
    return info;
}

class NPCManagerTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        MakePools({{0, 30}, {36, 10}});
        stage.waveNum = 2;
        stage.npcNum = 5;
        stage.waveInterval = 10.0f;
        stage.npcs[1] = Info(1, 3);
        stage.npcs[101] = Info(101, 2, 400.0f, 1);
        GameLevel::current_sub_level_info = &stage;
    }

    // A director with one spawn point ahead of the tank.
    NPCManager* MakeDirector(Vector3 spawn = {0, 0, 40}) {
        GameObject* go = GameObject::Create("NPCManager");
        director = go->AddComponent<NPCManager>();
        director->hitArrowsPrefab = marker;
        GameObject* point = GameObject::Create("SpawnPoint", go->transform());
        point->transform()->SetPosition(spawn);
        director->createPos.push_back(point->transform());
        return director;
    }

    int Occupied() const {
        int n = 0;
        for (const auto& slot : NPCManager::SceneNpc) n += slot ? 1 : 0;
        return n;
    }

    // Kills the unit in a slot by a hit larger than its health.
    static void Kill(int slot) {
        NPC* npc = NPCManager::SceneNpc[static_cast<size_t>(slot)].get();
        ASSERT_NE(npc, nullptr);
        npc->gameObject()->SendMessage("ApplyPlayDamage", 100000);
    }

    // The screen pixel of a point.
    Vector2 PixelOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    SubLevelInfo stage;
    NPCManager* director = nullptr;
    const Template* marker = Template::Register("TestMarker", [] {
        GameObject* go = GameObject::Create("TestMarker");
        GameObject::Create("Arrow", go->transform());
        return go;
    });
};

TEST_F(NPCManagerTest, WaveBuildAddsEveryEntryToTheCountsOfTheBattle) {
    MakeDirector();
    Frames(1);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::CNPC);
    EXPECT_EQ(NPCManager::npc_info_list.size(), 5u);
    EXPECT_EQ(NPCManager::leftNpcNum.at(1), 3);
    EXPECT_EQ(NPCManager::leftNpcNum.at(101), 2);
    EXPECT_TRUE(UIManager::isShowWaveTip);

    // A second build adds to what the first left, as long as nothing died.
    NPCManager::enemyState = NPCManager::EnemyState::NPCUnits;
    Frames(1);
    EXPECT_EQ(NPCManager::leftNpcNum.at(1), 6);
    EXPECT_EQ(NPCManager::leftNpcNum.at(101), 4);
}

TEST_F(NPCManagerTest, WaveBuildSkipsKindsWithoutEntries) {
    stage.npcs[2] = Info(2, 0);
    stage.npcs[3] = Info(3, -2);
    MakeDirector();
    Frames(1);
    EXPECT_EQ(NPCManager::npc_info_list.size(), 5u);
    EXPECT_EQ(NPCManager::leftNpcNum.count(2), 0u);
    EXPECT_EQ(NPCManager::leftNpcNum.count(3), 0u);
}

TEST_F(NPCManagerTest, AWaveEntersOneEnemyASecondAtTheSpawnPoints) {
    MakeDirector({30, 0, 50});
    Frames(2);  // the wave build, then the first spawn
    ASSERT_EQ(NPCManager::currentSceneNpcSum, 1);
    EXPECT_EQ(NPCManager::SceneNpc[0]->transform()->position(), Vector3(30, 0, 50));
    RunFor(0.5);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 1);
    RunFor(1.0);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 2);
    RunFor(3.2);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 5);
    EXPECT_EQ(Occupied(), 5);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::WaitNextWave);
    RunFor(2.0);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 5);

    // Each unit stands where it came in and carries its entry of the level table.
    int bosses = 0;
    for (int i = 0; i < 5; ++i) {
        NPC* npc = NPCManager::SceneNpc[static_cast<size_t>(i)].get();
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(npc->index, i);
        EXPECT_EQ(npc->maxHealth, npc->npc_id == 101 ? 400.0f : 50.0f);
        EXPECT_EQ(npc->boss, npc->npc_id == 101 ? 1 : 0);
        bosses += npc->boss;
    }
    EXPECT_EQ(bosses, 2);
}

TEST_F(NPCManagerTest, TheFieldLimitHoldsSpawnsUntilAnEnemyDies) {
    stage.npcNum = 40;
    stage.npcs[1] = Info(1, 40);
    stage.npcs.erase(101);
    MakeDirector();
    RunFor(31.0);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 30);
    RunFor(2.0);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 30);
    EXPECT_EQ(director->spawnedCount, 30);

    // The timer kept running, so the next spawn follows in the first frame after the death.
    Kill(4);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 29);
    Frames(1);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 30);
    EXPECT_EQ(director->spawnedCount, 31);
    // The freed slot was the first empty one.
    EXPECT_NE(NPCManager::SceneNpc[4].get(), nullptr);
}

TEST_F(NPCManagerTest, TheAmbientLightFollowsTheWaveByBands) {
    struct Case {
        int spawnedBefore;
        int perWave;
        Color colour;
    };
    const Case cases[] = {
        {0, 5, Color(0.9f, 0.4f, 0.0f)},  // 0.2: the lower band
        {1, 5, Color(1.0f, 0.8f, 0.6f)},  // 0.4
        {0, 2, Color(1.0f, 1.0f, 1.0f)},  // 0.5
        {3, 5, Color(0.6f, 0.4f, 0.0f)},  // 0.8: the lower band
        {4, 5, Color(0.3f, 0.3f, 1.0f)},  // 1.0
    };
    MakeDirector();
    Frames(1);  // the wave build
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawnedBefore);
        director->spawnedCount = c.spawnedBefore;
        director->waveNpcNum = c.perWave;
        director->ambientChanging = false;
        director->nextSpawnTime = 0.0f;
        NPCManager::enemyState = NPCManager::EnemyState::Win;
        director->CreateNpc();
        EXPECT_TRUE(director->ambientChanging);
        EXPECT_EQ(director->targetAmbient, c.colour);
    }
}

TEST_F(NPCManagerTest, TheAmbientBlendStopsThreeSecondsAfterItStarted) {
    stage.npcNum = 3;
    stage.npcs.clear();
    stage.npcs[1] = Info(1, 3);
    RenderSettings::SetAmbientLight(Color(0, 0, 0, 1));
    MakeDirector();
    Frames(2);
    EXPECT_TRUE(director->ambientChanging);
    RunFor(2.9);
    EXPECT_TRUE(director->ambientChanging);
    EXPECT_GT(RenderSettings::ambientLight().r, 0.0f);
    // The later spawns of the wave set new targets but do not restart the 3 s.
    RunFor(0.3);
    EXPECT_FALSE(director->ambientChanging);
    const Color after = RenderSettings::ambientLight();
    RunFor(1.0);
    EXPECT_EQ(RenderSettings::ambientLight(), after);  // never restored
}

// Each frame the ambient light closes the fraction 0.5 x the frame time of its way to the
// target colour, from whatever colour it had when the blend began.
TEST_F(NPCManagerTest, TheAmbientLightBlendsAtHalfTheFrameTimeOfTheWayLeft) {
    RenderSettings::SetAmbientLight(Color(0, 0, 0, 1));
    MakeDirector();
    Frames(2);  // the wave build, then the first spawn: a fifth of the wave
    ASSERT_TRUE(director->ambientChanging);
    const Color target(0.9f, 0.4f, 0.0f);
    ASSERT_EQ(director->targetAmbient, target);
    const Color from = RenderSettings::ambientLight();
    ASSERT_GT(std::fabs(from.r - target.r) + std::fabs(from.g - target.g), 0.1f);
    Frames(30);  // less than the second between two spawns
    const float left = std::pow(1.0f - 0.5f / 60.0f, 30.0f);
    const Color now = RenderSettings::ambientLight();
    EXPECT_NEAR(now.r, target.r + (from.r - target.r) * left, 1e-3f);
    EXPECT_NEAR(now.g, target.g + (from.g - target.g) * left, 1e-3f);
    EXPECT_NEAR(now.b, target.b + (from.b - target.b) * left, 1e-3f);
    EXPECT_EQ(now.a, 1.0f);
}

// Created under the effects root each time the wave warning is shown.
class WarningCount : public SteppedBehaviour {
  public:
    static inline int shown = 0;

  protected:
    void Awake() override { ++shown; }
};

// The warning comes with each wave's first enemy in the field, once per wave; a wave's build
// also ends what the tank's invincibility and the clearing of enemy shots were doing.
TEST_F(NPCManagerTest, EachWaveShowsOneWarningAndItsBuildResetsTheBattleFlags) {
    WarningCount::shown = 0;
    MakeDirector();
    director->warnSpecialEffect = Template::Register("TestWarning", [] {
        GameObject* go = GameObject::Create("TestWarning");
        go->AddComponent<WarningCount>();
        return go;
    });
    Frames(1);  // wave 1 built; nothing in the field yet
    EXPECT_EQ(WarningCount::shown, 0);
    Frames(1);  // its first spawn
    EXPECT_EQ(WarningCount::shown, 1);
    EXPECT_EQ(UIManager::SpecialEffect->transform()->childCount(), 1);
    RunFor(8.0);  // the rest of wave 1 comes in; wave 2 is due 10 s after its last spawn
    EXPECT_EQ(WarningCount::shown, 1);
    ASSERT_EQ(NPCManager::enemyState, NPCManager::EnemyState::WaitNextWave);
    PlayerManager::tankInvincible = true;
    NPCManager::destroyNPCBullet = true;
    while (NPCManager::currentWaveNum == 1 && Time::time() < 30.0f) Frames(1);
    ASSERT_EQ(NPCManager::currentWaveNum, 2);
    Frames(1);  // wave 2 built
    EXPECT_FALSE(PlayerManager::tankInvincible);
    EXPECT_FALSE(NPCManager::destroyNPCBullet);
    Frames(1);  // its first frame, with enemies of wave 1 still in the field
    EXPECT_EQ(WarningCount::shown, 2);
    RunFor(6.0);
    EXPECT_EQ(WarningCount::shown, 2);
}

TEST_F(NPCManagerTest, TheWaveTimerArmsOnceAndEveryReleaseReArmsIt) {
    MakeDirector();
    NPCManager::enemyState = NPCManager::EnemyState::Win;  // the timer alone
    struct Ask {
        double at;
        bool answer;
    };
    // Wave 1 done at 20; wave 2 released after 30; if wave 2 is done at 36, wave 3 after 40;
    // had it taken until 45, wave 3 would follow at once.
    const Ask asks[] = {{20.0, false}, {29.9, false}, {30.1, true},
                        {36.0, false}, {40.0, false}, {40.2, true}};
    for (const Ask& a : asks) {
        RunUntil(a.at);
        EXPECT_EQ(director->isAllowNextWave(), a.answer) << "at " << a.at;
    }
    // Asked late, the timer answers at once.
    RunUntil(55.0);
    EXPECT_TRUE(director->isAllowNextWave());
}

TEST_F(NPCManagerTest, TheWinComesFiveSecondsAfterTheLastWaveTimerWithAnEmptyField) {
    stage.waveNum = 1;
    stage.npcNum = 1;
    stage.npcs.erase(101);
    stage.npcs[1] = Info(1, 1);
    MakeDirector();
    Frames(2);
    ASSERT_EQ(NPCManager::currentSceneNpcSum, 1);
    Frames(1);
    Kill(0);  // dead long before the timer fires
    RunFor(9.0);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::WaitNextWave);
    RunFor(1.2);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::Win);
    EXPECT_TRUE(NPCManager::destroyNPCBullet);
    RunFor(4.5);
    EXPECT_EQ(UIManager::gameState, UIManager::GameState::run);
    RunFor(0.5);
    EXPECT_EQ(UIManager::gameState, UIManager::GameState::GameWin);
}

TEST_F(NPCManagerTest, AStageHasAtLeastOneWave) {
    for (int waves : {1, 0, -3}) {
        SCOPED_TRACE(waves);
        NPCManager::ResetClassState();
        stage.waveNum = waves;
        stage.npcNum = 2;
        stage.npcs.clear();
        stage.npcs[1] = Info(1, 2, 1.0f);
        MakeDirector();
        RunFor(2.5);
        for (int i = 0; i < 2; ++i) Kill(i);
        RunFor(11.0);
        EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::Win);
        EXPECT_EQ(NPCManager::currentWaveNum, 1);
        EXPECT_EQ(NPCManager::leftNpcNum.at(1), 0);
        Object::Destroy(director->gameObject());
        Frames(1);
    }
}

// Two still units of kind 1 in slots 0 and 1, left and right of the middle of the screen,
// with the director past its spawning.
class NPCManagerTouchTest : public NPCManagerTest {
  protected:
    void SetUp() override {
        NPCManagerTest::SetUp();
        MakeDirector();
        NPCManager::enemyState = NPCManager::EnemyState::WaitResult;
        a = Spawn(1, {-20, 0, 20});
        b = Spawn(1, {20, 0, 20});
        a->moveSpeed = b->moveSpeed = 0.0f;
        RunFor(0.6);
    }
    void Tap(int finger, Vector2 pixel) {
        Input::QueueTouchDown(finger, pixel);
        Frames(1);
        Input::QueueTouchUp(finger, pixel);
        Frames(2);
    }
    Vector2 On(NPC* npc) const { return PixelOf(npc->transform()->position() + Vector3(0, 1, 0)); }

    NPC* a = nullptr;
    NPC* b = nullptr;
};

TEST_F(NPCManagerTouchTest, ATouchSelectsTheEnemyUnderItOnlyInTheFrameItBegan) {
    Input::QueueTouchDown(0, On(a));
    Frames(1);
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), a->transform());
    EXPECT_EQ(PlayerManager::playerTarget.get(), a->transform());
    ASSERT_TRUE(director->targetMarker);
    EXPECT_EQ(director->targetMarker->parent(), a->transform());
    EXPECT_EQ(director->targetMarker->localPosition(), Vector3(0, 9, 0));
    EXPECT_TRUE(director->targetMarker->gameObject()->activeInHierarchy());

    // The same finger held down is not a new touch.
    UIManager::selectPlayerTarget.reset();
    Frames(3);
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), nullptr);
}

TEST_F(NPCManagerTouchTest, TouchesThatMissOrHitAnotherTagChangeNothing) {
    Tap(0, {5, 5});
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), nullptr);
    a->gameObject()->SetTag("Untagged");
    Tap(0, On(a));
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), nullptr);
    EXPECT_FALSE(director->targetMarker);
}

TEST_F(NPCManagerTouchTest, WithTwoTouchesOnlyTheSecondCounts) {
    Input::QueueTouchDown(0, On(a));
    Input::QueueTouchDown(1, {5, 5});
    Frames(1);
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), nullptr);
    Input::QueueTouchUp(0, {5, 5});
    Input::QueueTouchUp(1, {5, 5});
    Frames(2);

    Input::QueueTouchDown(0, {5, 5});
    Input::QueueTouchDown(1, On(b));
    Frames(1);
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), b->transform());
}

TEST_F(NPCManagerTouchTest, TouchingASecondEnemyMovesTheOneMarkerToIt) {
    Tap(0, On(a));
    Transform* marker = director->targetMarker.get();
    ASSERT_NE(marker, nullptr);
    Tap(0, On(b));
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), b->transform());
    EXPECT_EQ(director->targetMarker.get(), marker);
    EXPECT_EQ(marker->parent(), b->transform());
}

TEST_F(NPCManagerTouchTest, ASelectedEnemyThatDiesLosesItsMarkerThenTheNearestRuleChooses) {
    Tap(0, On(a));
    ASSERT_EQ(UIManager::selectPlayerTarget.get(), a->transform());
    Transform* marker = director->targetMarker.get();

    Kill(0);
    Frames(1);
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), nullptr);
    EXPECT_EQ(marker->parent(), nullptr);
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    EXPECT_EQ(PlayerManager::playerTarget.get(), a->transform());  // left as it was
    Frames(1);
    EXPECT_EQ(PlayerManager::playerTarget.get(), b->transform());
}

TEST_F(NPCManagerTest, TheNearestRuleKeepsALowerSlotWithinThreeUnits) {
    MakeDirector();
    NPCManager::enemyState = NPCManager::EnemyState::Win;
    NPC* units[3] = {Spawn(1, {0, 0, 10}), Spawn(1, {0, 0, 8}), Spawn(1, {0, 0, 6})};
    struct Case {
        float dis[3];
        bool present[3];
        bool onScreen[3];
        int want;
    };
    const Case cases[] = {
        {{10, 8, 0}, {true, true, false}, {true, true, true}, 0},      // 2 nearer: not enough
        {{10, 8, 6.5f}, {true, true, true}, {true, true, true}, 2},    // 3.5 nearer than slot 0
        {{10, 8, 6.5f}, {true, true, true}, {true, true, false}, -1},  // the choice off screen
        {{10, 8, 0}, {false, true, false}, {true, true, true}, 1},     // slot 0 empty
        {{10, 8, 0}, {false, false, false}, {true, true, true}, -1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            NPCManager::SceneNpc[static_cast<size_t>(i)] = c.present[i] ? units[i] : nullptr;
            units[i]->npcDis = c.dis[i];
            units[i]->inScreen = c.onScreen[i];
        }
        EXPECT_EQ(director->GetNearestNPCIdx(), c.want) << c.dis[0] << " " << c.dis[2];
    }
}

TEST_F(NPCManagerTest, NothingChangesOutsideRun) {
    MakeDirector();
    Frames(2);
    ASSERT_TRUE(director->ambientChanging);
    const int spawned = NPCManager::currentSceneNpcSum;
    const Color ambient = RenderSettings::ambientLight();
    PlayerManager::playerTarget.reset();
    UIManager::gameState = UIManager::GameState::Pause;
    RunFor(3.0);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, spawned);
    EXPECT_EQ(RenderSettings::ambientLight(), ambient);
    EXPECT_EQ(PlayerManager::playerTarget.get(), nullptr);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::CNPC);
}

// The boss path, which no wave of the game enters.
TEST_F(NPCManagerTest, TheStarGradeFollowsTheTanksHealthAndTheWinFollowsInThreeSeconds) {
    struct Case {
        float hp;
        int stars;
    };
    const Case cases[] = {{100, 3}, {90.5f, 3}, {90, 2}, {71, 2}, {70, 1}, {41, 1}, {40, 0}};
    GameLevel::current_level_id = 2;
    UIManager::levelStarNum[1] = 2;
    MakeDirector();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        PlayerManager::playerHP = c.hp;
        NPCManager::enemyState = NPCManager::EnemyState::AddWave;
        Frames(1);
        EXPECT_EQ(UIManager::oneLevelStarNum[1], c.stars);
        EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::Win);
        EXPECT_TRUE(NPCManager::destroyNPCBullet);
        director->CancelInvoke();
    }
    EXPECT_EQ(UIManager::levelStarNum[1], 3);  // the best kept
    NPCManager::enemyState = NPCManager::EnemyState::AddWave;
    Frames(1);
    RunFor(2.9);
    EXPECT_EQ(UIManager::gameState, UIManager::GameState::run);
    RunFor(0.2);
    EXPECT_EQ(UIManager::gameState, UIManager::GameState::GameWin);
}

TEST_F(NPCManagerTest, TheStandaloneBossComesWithTwoSecondsOfInvincibility) {
    MakeDirector();
    NPCManager::enemyState = NPCManager::EnemyState::CBoss;
    Frames(1);
    ASSERT_TRUE(NPCManager::BossObj);
    EXPECT_EQ(Taken(5), 1);
    EXPECT_EQ(PlayerManager::playerTarget.get(), NPCManager::BossObj->transform());
    EXPECT_TRUE(UIManager::bossInvincible);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::WaitBoss);
    RunFor(2.1);
    EXPECT_FALSE(UIManager::bossInvincible);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::WaitBoss);

    ObjectBuffer::DestroyBufferObject(NPCManager::BossObj.get());
    Frames(1);
    EXPECT_TRUE(PlayerManager::tankInvincible);
    EXPECT_EQ(PlayerManager::playerTarget.get(), nullptr);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::AddWave);
}

TEST_F(NPCManagerTest, KindsMapToTheirPools) {
    const std::pair<int, int> cases[] = {{1, 0},  {5, 4},  {101, 36}, {107, 42},
                                         {0, -1}, {6, -1}, {100, -1}, {108, -1}};
    for (auto [kind, key] : cases) EXPECT_EQ(NPCManager::NpcIdToObjectBufferId(kind), key) << kind;
}

TEST_F(NPCManagerTest, AnEntryWithoutAPoolIsPassedOver) {
    stage.npcNum = 2;
    stage.npcs.clear();
    stage.npcs[9] = Info(9, 1);
    stage.npcs[1] = Info(1, 1);
    MakeDirector();
    RunFor(2.5);
    EXPECT_EQ(director->spawnedCount, 2);
    EXPECT_EQ(NPCManager::currentSceneNpcSum, 1);
    EXPECT_EQ(NPCManager::enemyState, NPCManager::EnemyState::WaitNextWave);
}

}  // namespace
