// How large the battle's things stand on the screen, as the state dump's "screenBox" fields
// report them, on a 16:9 and on a 4:3 screen: the player's tank is no smaller than any ordinary
// enemy tank, the boss of a stage is half as large again as every other unit of its stage, every
// pick-up is at least 12 pixels across however it turns, and the marker over a touched enemy at
// least 16. Sizes are compared facing the same way, at the tank's distance from the camera (the
// middle of the screen); "as large" is the side of a square of the box's area.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle/NPCManager.h"
#include "battle/ObjectBuffer.h"
#include "battle/enemies/NPC.h"
#include "content/ViewWatch.h"
#include "data/LevelConfig.h"
#include "platform/core/Rect.h"
#include "platform/core/Template.h"
#include "platform/runner/StateDump.h"
#include "platform/runtime/Screen.h"
#include "support/BattleFixture.h"
#include "support/ScreenSizeName.h"

namespace {

struct Size {
    float w = 0.0f, h = 0.0f;
    float side() const { return std::sqrt(w * h); }
};

std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.w << " x " << s.h;
}

// The headings compared: away from the camera, turned half-way, across, toward the camera.
constexpr float kHeadings[] = {0.0f, 45.0f, 90.0f, 180.0f};

class ScreenSizesTest : public BattleTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        Screen::SetResolution(GetParam().first, GetParam().second);
        BattleTest::SetUp();
        Frames(2);  // the tank is born, at the smallest of its looks (every upgrade at 0)
        ASSERT_NE(Tank(), nullptr);
        // Nothing comes into play by itself; the marker over a touched enemy is the director's.
        NPCManager* director = GameObject::FindObjectOfType<NPCManager>();
        ASSERT_NE(director, nullptr);
        marker = director->hitArrowsPrefab;
        Object::DestroyImmediate(director->gameObject());
    }
    void TearDown() override {
        BattleTest::TearDown();
        Screen::SetResolution(1280, 720);
    }

    // The screen box that a field of the state dump holds; false when it holds none.
    static bool BoxAt(const Json& dump, const std::string& path, Size& size) {
        const Json* box = StateDump::Lookup(dump, path);
        if (!box || box->kind() != Json::Kind::Object) return false;
        size.w = std::stof(box->find("w")->text());
        size.h = std::stof(box->find("h")->text());
        return true;
    }

    // A unit of `kind` in its enemy slot, as the wave director puts it, standing level with the
    // tank 22 units to its right and facing `heading`.
    static NPC* Put(int kind, int boss, float heading) {
        const Vector3 at = Tank()->transform()->position() + Vector3(22, 0, 0);
        GameObject* go = ObjectBuffer::InstantiateObject(NPCManager::NpcIdToObjectBufferId(kind),
                                                         at, Quaternion::Euler(0, heading, 0));
        NPC* npc = go->GetComponent<NPC>();
        npc->InitData(NPCManager::AddSceneNpc(npc), kind, 1.0e6f, 1.0f, boss);
        ++NPCManager::currentSceneNpcSum;
        return npc;
    }

    // The unit's screen box as the dump reports it for its slot.
    Size UnitSize(int kind, int boss, float heading) {
        UIManager::gameState = UIManager::GameState::Pause;  // it stands as it is put
        NPC* npc = Put(kind, boss, heading);
        Frames(1);
        Size size;
        EXPECT_TRUE(
            BoxAt(StateDump::Build(), "slots." + std::to_string(npc->index) + ".screenBox", size))
            << "kind " << kind;
        ObjectBuffer::DestroyBufferObject(npc->gameObject());
        Frames(1);
        return size;
    }

    // The tank's screen box with its hull and turret facing `heading`.
    static Size TankSize(float heading) {
        TankWeapons()->armors->SetRotation(Quaternion::Euler(0, heading, 0));
        TankWeapons()->weapons->SetRotation(Quaternion::Euler(0, heading, 0));
        Size size;
        EXPECT_TRUE(BoxAt(StateDump::Build(), "tank.screenBox", size));
        return size;
    }

    const Template* marker = nullptr;
};

TEST_P(ScreenSizesTest, ThePlayersTankIsNoSmallerThanAnyOrdinaryEnemyTank) {
    for (float heading : kHeadings) {
        const Size tank = TankSize(heading);
        for (int kind = 1; kind <= 5; ++kind) {
            const Size unit = UnitSize(kind, 0, heading);
            EXPECT_GE(tank.side(), unit.side()) << "heading " << heading << ": the tank " << tank
                                                << ", kind " << kind << " " << unit;
        }
    }
}

TEST_P(ScreenSizesTest, TheBossOfAStageIsHalfAsLargeAgainAsEveryOtherUnitOfTheStage) {
    // Each kind measured once per heading, in the mode the stages give it.
    std::map<std::pair<int, int>, std::map<float, Size>> sizes;  // (kind, boss) -> heading -> size
    auto sizeOf = [&](int kind, int boss, float heading) {
        auto& byHeading = sizes[{kind, boss}];
        if (!byHeading.count(heading)) byHeading[heading] = UnitSize(kind, boss, heading);
        return byHeading[heading];
    };
    int stagesWithBoss = 0;
    for (const auto& [levelId, level] : LevelConfig::Instance().levels)
        for (const auto& [subLevelId, stage] : level.subLevels) {
            std::vector<int> bosses, others;
            for (const auto& [kind, info] : stage.npcs)
                (info.boss ? bosses : others).push_back(kind);
            if (bosses.empty()) continue;
            ++stagesWithBoss;
            for (int boss : bosses)
                for (int other : others)
                    for (float heading : kHeadings) {
                        const Size big = sizeOf(boss, 1, heading);
                        const Size unit = sizeOf(other, 0, heading);
                        EXPECT_GE(big.side(), 1.5f * unit.side())
                            << levelId << "-" << subLevelId << ", heading " << heading
                            << ": the boss " << boss << " " << big << ", kind " << other << " "
                            << unit;
                    }
        }
    EXPECT_GE(stagesWithBoss, 5) << "every level ends in a boss";
}

TEST_P(ScreenSizesTest, EveryPickUpIsAtLeastTwelvePixelsAcrossHoweverItTurnsAndBobs) {
    // The six collectables side by side level with the tank, well beyond its attraction range,
    // through a whole turn of the spinning ones (100 degrees a second) in a running battle.
    struct Kind {
        int key;
        const char* type;
        bool edgeOn;  // a coin standing on its edge, which turns it to the camera
    };
    const Kind kinds[] = {{8, "PC_Coin", true},       {9, "PC_FixBox", false},
                          {20, "Prop_Magnet", false}, {21, "Prop_Shield", false},
                          {22, "Prop_Speed", false},  {23, "Prop_FirePower", false}};
    const float xs[] = {-44, -28, -12, 12, 28, 44};
    for (size_t i = 0; i < 6; ++i) {
        const float x = xs[i];
        ASSERT_NE(ObjectBuffer::InstantiateObject(
                      kinds[i].key, Tank()->transform()->position() + Vector3(x, 0, 0),
                      Quaternion::identity()),
                  nullptr);
    }
    UIManager::gameState = UIManager::GameState::run;
    struct Seen {
        float leastLong = 1e9f, leastShort = 1e9f, mostShort = 0.0f;
    };
    std::map<std::string, Seen> seen;
    for (int frame = 0; frame < 220; ++frame) {
        Frames(1);
        const Json dump = StateDump::Build();
        const Json* list = StateDump::Lookup(dump, "pickups");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 6u);
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string type = list->at(i)->find("type")->text();
            Size box;
            ASSERT_TRUE(BoxAt(*list->at(i), "screenBox", box)) << type;
            Seen& s = seen[type];
            s.leastLong = std::min(s.leastLong, std::max(box.w, box.h));
            s.leastShort = std::min(s.leastShort, std::min(box.w, box.h));
            s.mostShort = std::max(s.mostShort, std::min(box.w, box.h));
        }
    }
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        ASSERT_EQ(seen.count(k.type), 1u);
        const Seen& s = seen[k.type];
        EXPECT_GE(s.leastLong, 12.0f);
        if (k.edgeOn)
            EXPECT_GE(s.mostShort, 12.0f) << "its face";
        else
            EXPECT_GE(s.leastShort, 12.0f);
    }
}

TEST_P(ScreenSizesTest, TheMarkerOverATouchedEnemyIsAtLeastSixteenPixelsAcrossFromEverySide) {
    ASSERT_NE(marker, nullptr);
    UIManager::gameState = UIManager::GameState::Pause;
    NPC* scout = Put(1, 0, 0.0f);
    // Hung over the unit as the director hangs it.
    GameObject* arrow = Instantiate(marker);
    arrow->transform()->SetParent(scout->transform());
    arrow->transform()->SetLocalPosition(Vector3(0, 9, 0));
    Size least{1e9f, 1e9f};
    for (int frame = 0; frame < 130; ++frame) {  // a whole turn: 2 s
        Frames(1);
        Rect box;
        ASSERT_TRUE(ViewWatch::ScreenBox(*arrow, box));
        least.w = std::min(least.w, box.width);
        least.h = std::min(least.h, box.height);
    }
    EXPECT_GE(least.w, 16.0f) << least;
    EXPECT_GE(least.h, 16.0f) << least;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ScreenSizesTest,
                         ::testing::Values(std::pair<int, int>(1280, 720),
                                           std::pair<int, int>(1024, 768)),
                         ScreenSizeName);

}  // namespace
