// The curve of the packaged tables, played through the whole game on the headless clock by a
// scripted player: a new player's first launch, level selection, the shops between stages, the
// battle's touch stick and HUD buttons. The player drives over the drops and round its enemies,
// keeps away from the units that blow themselves up, uses its consumables and spends its gold
// on upgrades; it wins every stage of levels 1 and 2 and reaches level 3. A new player's tank
// that never moves wins the first stage.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/NPCManager.h"
#include "battle/effects/Props.h"
#include "battle/enemies/NPC.h"
#include "battle/player/Joystick.h"
#include "battle/player/PlayerManager.h"
#include "content/ViewWatch.h"
#include "data/GoldPropConfig.h"
#include "data/MoneyPropConfig.h"
#include "data/UserData.h"
#include "flow/MenuFixture.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenImage.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

namespace {
using GS = UIManager::GameState;

enum class Play { Still, Scripted };

struct StageResult {
    bool won = false;
    double seconds = 0;  // of game time, from the start of the battle to the result screen
    float health = 0;    // left at the end
    int picked = 0;      // gold collected
    int propsUsed = 0;   // consumables used from the HUD
    int volleys = 0;     // enemy turret volleys at the tank
    int bossShots = 0;   // shots of bosses that stood or walked
    // The longest time with no enemy in play between the first enemy's arrival and the last
    // kill, seconds.
    double longestEmpty = 0;
    int bosses = 0;  // bosses that came into play
    // The longest time from the first arrival of a wave to the arrival of a boss of the wave
    // after it (or of its own, for a boss of the first wave), seconds; -1 without a boss.
    double bossWait = -1;
};

// Watches the enemy slots frame by frame: arrivals, the empty field between waves and the
// arrival of the bosses.
class FieldWatch {
  public:
    void Look(double now, StageResult& r) {
        bool any = false;
        for (size_t i = 0; i < NPCManager::SceneNpc.size(); ++i) {
            const NPC* npc = NPCManager::SceneNpc[i].get();
            if (npc && !npc->gameObject()->activeInHierarchy()) npc = nullptr;
            if (npc && npc != last_[i]) Arrival(*npc, now, r);
            last_[i] = npc;
            any = any || npc;
        }
        if (any && emptySince_ >= 0) r.longestEmpty = std::max(r.longestEmpty, now - emptySince_);
        if (any) emptySince_ = -1;
        if (!any && arrived_ && emptySince_ < 0) emptySince_ = now;
    }

  private:
    void Arrival(const NPC& npc, double now, StageResult& r) {
        arrived_ = true;
        // The wave of an arrival is the director's wave at that moment.
        const size_t wave = static_cast<size_t>(std::max(NPCManager::currentWaveNum, 1));
        while (waveStart_.size() < wave) waveStart_.push_back(now);
        if (npc.boss != 1) return;
        ++r.bosses;
        const double since = now - waveStart_[wave >= 2 ? wave - 2 : 0];
        r.bossWait = std::max(r.bossWait, since);
    }

    std::array<const NPC*, NPCManager::kSlots> last_{};
    bool arrived_ = false;
    double emptySince_ = -1;         // since when no enemy is in play, or -1
    std::vector<double> waveStart_;  // the first arrival of each wave
};

// A comma-separated list of numbers from the environment, or `fallback`.
std::vector<int> EnvList(const char* name, std::vector<int> fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    std::vector<int> out;
    for (const char* c = text; *c;) {
        out.push_back(std::atoi(c));
        while (*c && *c != ',') ++c;
        if (*c == ',') ++c;
    }
    return out;
}

// Where the scripted player drives at the field's edges, given where it wants to go: no driving
// outward but a little inward, and along the edge (`turn` says which way) when nothing else is
// left of the wish; pushing straight into an edge would leave the tank standing there.
Vector3 KeepOnField(Vector3 want, Vector3 at, float turn) {
    Vector3 along;
    int edges = 0;
    auto keepIn = [&](float& w, float pos, float lo, float hi, Vector3 edgeway) {
        if (pos > hi && w > -0.3f) {
            w = -0.3f;
        } else if (pos < lo && w < 0.3f) {
            w = 0.3f;
        } else {
            return;
        }
        along = edgeway;
        ++edges;
    };
    keepIn(want.x, at.x, -85, 85, Vector3(0, 0, turn));
    keepIn(want.z, at.z, -56, 42, Vector3(turn, 0, 0));
    // In a corner the two inward pushes are enough.
    if (edges == 1 && want.sqrMagnitude() < 0.25f) want = want + along;
    return want;
}

TEST(ScriptedPlayerSteering, AtAnEdgeItTurnsInwardOrAlongAndNeverStandsStill) {
    struct Case {
        Vector3 at;
        Vector3 want;
    };
    const Case cases[] = {
        {{0, 0, 43}, {0, 0, 1}},           // straight into the north edge
        {{0, 0, -57}, {0, 0, -1}},         // into the south edge
        {{86, 0, 0}, {1, 0, 0}},           // into the east edge
        {{-86, 0, 10}, {-0.6f, 0, 0.8f}},  // slanting into the west edge
        {{86, 0, 43}, {0.7f, 0, 0.7f}},    // into a corner
    };
    for (const Case& c : cases) {
        for (float turn : {1.0f, -1.0f}) {
            const Vector3 w = KeepOnField(c.want, c.at, turn);
            SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.z));
            EXPECT_GT(w.sqrMagnitude(), 0.1f);
            // No part of it leads out.
            EXPECT_FALSE(c.at.z > 42 && w.z >= 0.0f) << w.z;
            EXPECT_FALSE(c.at.z < -56 && w.z <= 0.0f) << w.z;
            EXPECT_FALSE(c.at.x > 85 && w.x >= 0.0f) << w.x;
            EXPECT_FALSE(c.at.x < -85 && w.x <= 0.0f) << w.x;
        }
    }
    // Inside the field the wish is left as it is.
    const Vector3 w = KeepOnField(Vector3(0.6f, 0, 0.8f), Vector3(10, 0, 10), 1.0f);
    EXPECT_FLOAT_EQ(w.x, 0.6f);
    EXPECT_FLOAT_EQ(w.z, 0.8f);
}

class ScriptedPlayerTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        PlayerManager::ResetClassState();
        NPCManager::ResetClassState();
    }
    void TearDown() override {
        ReleaseStick();
        MenuTest::TearDown();
        PlayerManager::ResetClassState();
        NPCManager::ResetClassState();
    }

    // A new player's first launch with the random source at `seed`, up to the main menu.
    void Start(uint64_t seed) {
        nextTurn_ = nextStuckCheck_ = asideUntil_ = 0.0f;
        Random::InitState(seed);
        Launch();
    }
    static bool Try(const std::string& name) {
        std::string error;
        if (!UIKit::Click(name, &error)) return false;
        Frames(1);
        return true;
    }
    static bool RunUntil(GS state, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && UIManager::gameState != state; ++i)
            Frames(1);
        return UIManager::gameState == state;
    }
    static int Owned(int propId) {
        const UserProp* p = UserData::Instance().GetUserProp(propId);
        return p ? p->num : 0;
    }

    // ---- between stages, in level selection -----------------------------------------------

    // Before a boss stage: a pack of shields and one of repair kits, of each that has run out,
    // paid with gold at hand (never an offer it cannot pay, which would open the out-of-stock
    // dialog and its free grant).
    static void BuyProps() {
        const int gold = UserData::Instance().goldNum;
        if (!Try("MoneyShop")) return;
        for (const auto& [itemId, offer] : MoneyPropConfig::Instance().moneyProps) {
            if (offer.propId != 14 && offer.propId != 11) continue;
            if (Owned(offer.propId) == 0 && UserData::Instance().goldNum >= offer.cost)
                Try("Button" + std::to_string(itemId));
        }
        Try("Close");
        EXPECT_LE(UserData::Instance().goldNum, gold) << "a shop gave gold away";
    }
    // The upgrade the player buys next: always the one that lags most, weapons, fire rate and
    // armour first, the other three kept `lag` levels behind them; 0 once all are at the top.
    static int NextUpgrade(int lag) {
        const GoldPropConfig& table = GoldPropConfig::Instance();
        const PlayerAttribute& a = UserData::Instance().attribute;
        int best = 0;
        int bestScore = 0;
        for (int id : {15, 16, 14, 11, 13, 12}) {
            const int level = a.getAttributeLevelByPropId(id);
            if (level >= table.goldProps.at(id).maxLevel) continue;
            const int score = level + (id == 14 || id == 15 || id == 16 ? 0 : lag);
            if (best == 0 || score < bestScore) {
                bestScore = score;
                best = id;
            }
        }
        return best;
    }
    // The price of the next level of upgrade `id` (0 for none).
    static int NextPrice(int id) {
        if (id == 0) return 0;
        const PropLevel* next = GoldPropConfig::Instance().GetGoldPropByPropAndLevel(
            id, UserData::Instance().attribute.getAttributeLevelByPropId(id) + 1);
        return next ? next->cost : 0;
    }
    // Buys levels with the gold at hand in the order of NextUpgrade.
    static void BuyUpgrades(int lag) {
        const int gold = UserData::Instance().goldNum;
        if (!Try("GoldShop")) return;
        for (;;) {
            const int best = NextUpgrade(lag);
            const int price = NextPrice(best);
            if (best == 0 || price == 0 || UserData::Instance().goldNum < price) break;
            const int level = UserData::Instance().attribute.getAttributeLevelByPropId(best);
            Try("Button" + std::to_string(best - 10));
            // The shop refused.
            if (UserData::Instance().attribute.getAttributeLevelByPropId(best) != level + 1) break;
        }
        Try("Close");
        EXPECT_LE(UserData::Instance().goldNum, gold) << "a shop gave gold away";
    }

    // ---- in battle ------------------------------------------------------------------------

    // The stick held full toward `dir` (screen up drives toward the field's +z).
    void HoldStick(Vector2 dir) {
        const GameObject* stick = UIManager::Joystick[0].get();
        if (!stick) return;
        if (!stickHeld_) {
            stickCenter_ = stick->GetComponent<Joystick>()->stickTexture->pixelInset.center();
            Input::QueueTouchDown(0, stickCenter_);
            stickHeld_ = true;
            Frames(1);
        }
        Input::QueueTouchMove(0, stickCenter_ + dir * 80.0f);
    }
    void ReleaseStick() {
        if (!stickHeld_) return;
        Input::QueueTouchUp(0, stickCenter_);
        stickHeld_ = false;
    }

    struct Enemy {
        Vector3 pos;
        int kind;
        bool boss;
        float dist;
    };

    // One decision, ten times a second: which consumables to use and where to drive.
    void Decide(StageResult& r) {
        Transform* tank = PlayerManager::playerTransform.get();
        if (!tank || !tank->gameObject()->activeInHierarchy()) return;
        const Vector3 at = tank->position();
        const Enemy* nearest = nullptr;
        std::vector<Enemy> enemies;
        for (const Ref<NPC>& slot : NPCManager::SceneNpc) {
            const NPC* npc = slot.get();
            if (!npc || !npc->gameObject()->activeInHierarchy()) continue;
            const Vector3 p = npc->transform()->position();
            enemies.push_back({p, npc->npc_id, npc->boss == 1, Vector3::Distance(p, at)});
        }
        bool bossNear = false;
        bool bomberClose = false;
        int close = 0;
        Vector3 flee;
        for (const Enemy& e : enemies) {
            if (!nearest || e.dist < nearest->dist) nearest = &e;
            bossNear = bossNear || (e.boss && e.dist < 45);
            close += e.dist < 35;
            // Kind 5 blows itself up next to the tank.
            bomberClose = bomberClose || (e.kind == 5 && e.dist < 14);
            if (e.kind == 5 && e.dist < 26) flee = flee + (at - e.pos).normalized();
        }

        // The nearest drop the tank can reach: one that lies past the field's edges only when
        // the attraction draws it in from the nearest place the tank can drive to.
        std::vector<Props*> lying;
        GameObject::FindObjectsOfType<Props>(lying);
        const float reach =
            std::max(5.0f, UserData::Instance().attribute.propsAdsorptionValue) - 1.0f;
        const Props* drop = nullptr;
        float dropDist = 0.0f;
        for (const Props* p : lying) {
            if (p->type == "PC_Bomb" || p->type == "NPC_Bomb") continue;
            const Vector3 q = p->transform()->position();
            const Vector3 inside(std::clamp(q.x, -96.0f, 96.0f), q.y,
                                 std::clamp(q.z, -65.0f, 51.0f));
            if (Vector3::Distance(inside, q) > reach) continue;
            const float d = Vector3::Distance(q, at);
            if (!drop || d < dropDist) {
                drop = p;
                dropDist = d;
            }
        }

        // Consumables from the HUD, kept for the boss and for trouble.
        const float hp = PlayerManager::playerHP;
        auto use = [&](const char* name, int id, float running, bool when) {
            if (when && running <= 0.0f && Owned(id) > 0 && Try(name)) ++r.propsUsed;
        };
        use("FixBox", 11, 0.0f, hp <= 60);
        use("Shield", 14, UIManager::shieldProp, bossNear || bomberClose || (hp < 50 && close > 0));
        use("FirePower", 15, UIManager::firePowerProp, bossNear);
        use("Speed", 12, UIManager::speedProp, bossNear || (hp < 50 && close >= 3));

        // Driving: away from a unit about to blow up, else over the nearest drop, else round
        // the nearest enemy at a fighting distance, turning the other way now and then.
        Vector3 want;
        if (flee.sqrMagnitude() > 0) {
            want = flee.normalized();
        } else if (drop && dropDist < 70) {
            want = (drop->transform()->position() - at).normalized();
        } else if (nearest) {
            const Vector3 to = (nearest->pos - at).normalized();
            float radial = 0;
            if (nearest->dist < 22) radial = -0.8f;
            if (nearest->dist > 40) radial = 0.8f;
            want = (Vector3(to.z * turn_, 0, -to.x * turn_) + to * radial).normalized();
        }
        if (Time::time() > nextTurn_) {
            turn_ = -turn_;
            nextTurn_ = Time::time() + 5.0f;
        }
        want = KeepOnField(want, at, turn_);
        // Held up by an obstacle: aside for a moment.
        if (Time::time() > nextStuckCheck_) {
            if (Vector3::Distance(at, lastPos_) < 1.5f && want.sqrMagnitude() > 0.1f)
                asideUntil_ = Time::time() + 0.8f;
            lastPos_ = at;
            nextStuckCheck_ = Time::time() + 0.5f;
        }
        if (Time::time() < asideUntil_) want = Vector3(want.z, 0, -want.x);
        if (want.sqrMagnitude() < 0.01f) {
            ReleaseStick();
            return;
        }
        want = want.normalized();
        HoldStick(Vector2(want.x, want.z));
    }

    // Plays an open stage from level selection to its result screen and back to level
    // selection.
    StageResult PlayStage(int level, int sub, Play play) {
        StageResult r;
        const int goldBefore = UserData::Instance().goldNum;
        EXPECT_TRUE(Try("Level_" + std::to_string(level) + "/SubLevel_" + std::to_string(sub)));
        EXPECT_TRUE(RunUntil(GS::run, 10));
        const double start = Time::time();
        FieldWatch field;
        for (int frame = 0; frame < 60 * 400; ++frame) {
            if (UIManager::gameState == GS::GameWin || UIManager::gameState == GS::GameOver) break;
            if (play == Play::Scripted && frame % 6 == 0 && UIManager::gameState == GS::run)
                Decide(r);
            Frames(1);
            if (UIManager::gameState == GS::run) field.Look(Time::time() - start, r);
        }
        ReleaseStick();
        r.won = UIManager::gameState == GS::GameWin;
        r.seconds = Time::time() - start;
        r.health = PlayerManager::playerHP;
        r.picked = UserData::Instance().goldNum - goldBefore;
        if (const ViewWatch* view = ViewWatch::Current()) {
            r.volleys = view->volleys;
            r.bossShots = view->bossShots;
        }
        RunFor(0.5);
        EXPECT_TRUE(Try("Return"));
        EXPECT_TRUE(RunUntil(GS::SelectLevel, 5));
        Try("AdClose");
        return r;
    }
    // Before each stage the scripted player shops: props before a boss stage, then upgrades.
    StageResult ShopAndPlay(int level, int sub, int lag = 1) {
        if (sub == 3) BuyProps();
        BuyUpgrades(lag);
        return PlayStage(level, sub, Play::Scripted);
    }

    static std::string Describe(const StageResult& r) {
        char text[80];
        std::snprintf(text, sizeof text, "%s after %.1f s with %.0f health, %d gold picked up",
                      r.won ? "won" : "lost", r.seconds, r.health, r.picked);
        return text;
    }

    bool stickHeld_ = false;
    Vector2 stickCenter_;
    float turn_ = 1.0f;
    float nextTurn_ = 0.0f;
    float nextStuckCheck_ = 0.0f;
    float asideUntil_ = 0.0f;
    Vector3 lastPos_;
};

// One seed a test, so that CTest gives each its own process: a battle's outcome also depends on
// the battles run before it in the same process (engine state such as the collision world
// outlives a test).
class PlayThroughTest : public ScriptedPlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayThroughTest, ANewPlayerWinsEveryStageOfLevelsOneAndTwoAndReachesLevelThree) {
    Start(static_cast<uint64_t>(GetParam()));
    ASSERT_TRUE(Try("StartGame"));
    int picked = 0;
    int propsUsed = 0;
    for (int level = 1; level <= 2; ++level) {
        for (int sub = 1; sub <= 3; ++sub) {
            const StageResult r = ShopAndPlay(level, sub);
            ASSERT_TRUE(r.won) << level << "-" << sub << ": " << Describe(r);
            picked += r.picked;
            propsUsed += r.propsUsed;
        }
    }
    // The gold of the first launch and of the drops went into upgrades, and props were used.
    const PlayerAttribute& a = UserData::Instance().attribute;
    for (int id = 11; id <= 16; ++id) EXPECT_GE(a.getAttributeLevelByPropId(id), 1) << id;
    EXPECT_GT(picked, 0);
    EXPECT_GT(propsUsed, 0);
    // Level 3 is open.
    EXPECT_EQ(UserData::Instance().passedLevelId, 2);
    EXPECT_EQ(UserData::Instance().passedSubLevelId, 3);
    ASSERT_TRUE(Try("Level_3/SubLevel_1"));
    EXPECT_TRUE(RunUntil(GS::run, 10));
    EXPECT_EQ(GameLevel::current_level_id, 3);
}

TEST_P(PlayThroughTest, ANewPlayersTankThatNeverMovesWinsTheFirstStage) {
    Start(static_cast<uint64_t>(GetParam()));
    ASSERT_TRUE(Try("StartGame"));
    const StageResult r = PlayStage(1, 1, Play::Still);
    EXPECT_TRUE(r.won) << Describe(r);
    EXPECT_EQ(UserData::Instance().attribute.minReachedLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayThroughTest, ::testing::Values(1, 2, 3, 4));

// ---- measuring the curve (not run by the suite; scripts/curve.sh runs them) ----------------

using CurveMeasure = ScriptedPlayerTest;

// A stage's measures as words of the form key=value, which scripts/curve.sh reads.
std::string Cell(const StageResult& r) {
    char cell[160];
    std::snprintf(cell, sizeof cell,
                  "%s t=%.1f hp=%.0f gold=%d volleys=%d bossShots=%d empty=%.1f bosses=%d "
                  "bossWait=%.1f",
                  r.won ? "W" : "L", r.seconds, r.health, r.picked, r.volleys, r.bossShots,
                  r.longestEmpty, r.bosses, r.bossWait);
    return cell;
}

// One line per stage (CURVE_STAGES, for example "2-3 5-3"; all of levels 1 to 5 when unset),
// upgrade level (CURVE_LEVELS, every upgrade at that level) and seed (CURVE_SEEDS): a new
// player's tank, given the stage and the upgrades, standing still (CURVE_PLAY=still) or
// played by the scripted player (CURVE_PLAY=script) with the consumables of a first launch;
// neither shops.
TEST_F(CurveMeasure, DISABLED_EveryStageAtFixedUpgrades) {
    const char* stages = std::getenv("CURVE_STAGES");
    const char* play = std::getenv("CURVE_PLAY");
    const bool still = !play || std::string(play) == "still";
    for (int upgrades : EnvList("CURVE_LEVELS", {0, 12})) {
        for (int level = 1; level <= 5; ++level) {
            for (int sub = 1; sub <= 3; ++sub) {
                const std::string stage = std::to_string(level) + "-" + std::to_string(sub);
                if (stages && std::string(stages).find(stage) == std::string::npos) continue;
                for (int seed : EnvList("CURVE_SEEDS", {1})) {
                    TearDown();
                    SetUp();
                    Start(static_cast<uint64_t>(seed));
                    UserData& u = UserData::Instance();
                    u.passedLevelId = sub == 1 ? level - 1 : level;
                    u.passedSubLevelId = sub == 1 ? (level == 1 ? 0 : 3) : sub - 1;
                    for (int id = 11; id <= 16; ++id)
                        u.attribute.setAttributeByPropId(id, upgrades, 0);
                    ASSERT_TRUE(Try("StartGame"));
                    const StageResult r =
                        PlayStage(level, sub, still ? Play::Still : Play::Scripted);
                    std::printf("fixed %s up=%d seed=%d stage=%s | %s\n",
                                still ? "still" : "script", upgrades, seed, stage.c_str(),
                                Cell(r).c_str());
                    std::fflush(stdout);
                }
            }
        }
    }
}

// The scripted player from a new player's first launch (each seed of CURVE_SEEDS), shopping
// between stages and trying a lost stage again, until it has lost CURVE_TRIES times in all or
// won 5-3. CURVE_LAG is how far it lets the three lesser upgrades lag; with CURVE_UPGRADE=0 it
// never buys an upgrade and buys its props before every stage.
TEST_F(CurveMeasure, DISABLED_ScriptedPlayerFromTheFirstLaunch) {
    const int tries = EnvList("CURVE_TRIES", {3})[0];
    const int lag = EnvList("CURVE_LAG", {1})[0];
    const bool upgrade = EnvList("CURVE_UPGRADE", {1})[0] != 0;
    for (int seed : EnvList("CURVE_SEEDS", {1})) {
        TearDown();
        SetUp();
        Start(static_cast<uint64_t>(seed));
        ASSERT_TRUE(Try("StartGame"));
        int lost = 0;
        int attempt = 1;
        for (int level = 1; level <= 5 && lost < tries; ++level) {
            for (int sub = 1; sub <= 3 && lost < tries;) {
                // Without upgrades to pay for, props before every stage.
                if (sub == 3 || !upgrade) BuyProps();
                if (upgrade) BuyUpgrades(lag);
                const PlayerAttribute& a = UserData::Instance().attribute;
                const int next = upgrade ? NextPrice(NextUpgrade(lag)) : 0;
                char before[160];
                std::snprintf(before, sizeof before,
                              "road seed=%d stage=%d-%d try=%d up=%d,%d,%d,%d,%d,%d "
                              "props=%d,%d,%d,%d next=%d",
                              seed, level, sub, attempt, a.propsAdsorptionLevel, a.moveSpeedLevel,
                              a.turretSpeedLevel, a.armorLevel, a.weaponsLevel, a.attackSpeedLevel,
                              Owned(11), Owned(12), Owned(14), Owned(15), next);
                const StageResult r = PlayStage(level, sub, Play::Scripted);
                std::printf("%s | %s | left=%d\n", before, Cell(r).c_str(),
                            UserData::Instance().goldNum);
                std::fflush(stdout);
                if (r.won) {
                    ++sub;
                    attempt = 1;
                } else {
                    ++lost;
                    ++attempt;
                }
            }
        }
    }
}
}  // namespace
