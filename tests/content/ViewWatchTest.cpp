// The battle scene's measure of what the player sees, as the headless runner's state dump
// reports it: shots from units out of view, a visible fight with no target, the tank leaving the
// middle of the screen.
#include "battle/enemies/BulletFlower.h"
#include "battle/enemies/NPC.h"
#include "content/ViewWatch.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/runner/StateDump.h"
#include "platform/runtime/Screen.h"
#include "support/BattleFixture.h"

namespace {

class ViewWatchTest : public BattleTest {
  protected:
    // No wave director: no enemy comes by itself and nothing chooses a target.
    bool withWaveDirector() const override { return false; }
    void SetUp() override {
        BattleTest::SetUp();
        Frames(2);  // the tank is born
        ASSERT_NE(Tank(), nullptr);
        watch = ViewWatch::Current();
        ASSERT_NE(watch, nullptr);
    }
    // A scout in play at `pos` that stands still, facing the tank.
    NPC* Put(Vector3 pos) {
        const Vector3 to = Tank()->transform()->position() - pos;
        GameObject* go = ObjectBuffer::InstantiateObject(NPCManager::NpcIdToObjectBufferId(1), pos,
                                                         Quaternion::LookRotation({to.x, 0, to.z}));
        NPC* npc = go->GetComponent<NPC>();
        npc->InitData(NPCManager::AddSceneNpc(npc), 1, 1.0e6f, 1.0f, 0);
        npc->moveSpeed = 0.0f;
        ++NPCManager::currentSceneNpcSum;
        return npc;
    }
    static std::string Field(const std::string& path) {
        const Json dump = StateDump::Build();
        const Json* f = StateDump::Lookup(dump, path);
        return f ? f->text() : "(missing)";
    }
    ViewWatch* watch = nullptr;
};

TEST_F(ViewWatchTest, VolleysFromAUnitOutOfViewAreCountedAsUnseen) {
    NPC* seen = Put(Tank()->transform()->position() + Vector3(15, 0, 15));
    RunFor(12.0);  // the scout's pattern fires every 5 s once its turret is on
    EXPECT_GE(watch->volleys, 2);
    EXPECT_EQ(watch->unseenVolleys, 0);
    EXPECT_EQ(Field("view.unseenVolleys"), "0");

    // The same unit far out to the side, its turret still live: every volley is unseen.
    const int before = watch->volleys;
    seen->transform()->SetPosition(Tank()->transform()->position() + Vector3(400, 0, 0));
    RunFor(12.0);
    EXPECT_GE(watch->volleys - before, 2);
    EXPECT_EQ(watch->unseenVolleys, watch->volleys - before);
    EXPECT_EQ(Field("view.unseenVolleys"), std::to_string(watch->unseenVolleys));
}

TEST_F(ViewWatchTest, AUnitUnderTheHudIsNotSeen) {
    UIManager::UIManagerScript->ShowGameScene(-1.0f);
    NPC* npc = Put(Tank()->transform()->position() + Vector3(0, 0, 10));
    Frames(1);
    const std::vector<Rect> hud = ViewWatch::HudRects();
    ASSERT_FALSE(hud.empty());
    EXPECT_TRUE(ViewWatch::Seen(*npc, hud));
    // A HUD rectangle right over the unit's place on the screen hides it; one beside it not.
    const Vector3 s = Camera::main()->WorldToScreenPoint(npc->transform()->position());
    EXPECT_FALSE(ViewWatch::Seen(*npc, {Rect(s.x - 5, s.y - 5, 10, 10)}));
    EXPECT_TRUE(ViewWatch::Seen(*npc, {Rect(s.x + 200, s.y, 10, 10)}));
    // Standing on the ground right at the screen's bottom edge: half of it is past the edge.
    const Ray ray = Camera::main()->ScreenPointToRay(Vector3(s.x, 0, 0));
    npc->transform()->SetPosition(ray.GetPoint(-ray.origin.y / ray.direction.y));
    EXPECT_FALSE(ViewWatch::Seen(*npc, {}));
}

TEST_F(ViewWatchTest, AFightOnScreenWithoutATargetIsTimed) {
    Put(Tank()->transform()->position() + Vector3(-20, 0, 10));  // near enough to fight
    RunFor(2.0);
    EXPECT_EQ(Field("view.longUntargeted"), "0");
    RunFor(2.0);  // a stretch of 4 s, still going on
    EXPECT_NEAR(watch->longestUntargeted, 4.0f, 0.1f);
    EXPECT_EQ(Field("view.longUntargeted"), "1");
    // With a target the stretch ends; it stays counted.
    PlayerManager::playerTarget = NPCManager::SceneNpc[0]->transform();
    RunFor(1.0);
    EXPECT_EQ(watch->untargeted, 0.0f);
    EXPECT_EQ(Field("view.longUntargeted"), "1");
}

TEST_F(ViewWatchTest, AUnitTooFarToFightLeavesTheTankIdleWithoutBlame) {
    Put(Tank()->transform()->position() + Vector3(80, 0, 0));  // on screen, beyond 50
    RunFor(4.0);
    EXPECT_EQ(watch->longestUntargeted, 0.0f);
}

TEST_F(ViewWatchTest, TheTankOutsideTheMiddleOfTheScreenIsTimed) {
    RunFor(1.0);
    EXPECT_EQ(watch->tankOutsideMiddle, 0.0f);
    // Far past the camera's follow: the camera stops at x 77 and the tank is off to the right.
    Tank()->transform()->SetPosition({190, 0.5f, 0});
    RunFor(1.0);
    EXPECT_NEAR(watch->tankOutsideMiddle, 1.0f, 0.05f);
}

// A thing's box on the screen is its solid model alone: the marker hung on a touched unit, the
// glows and the tank's ring are left out; nothing is reported while it is not drawn.
TEST_F(ViewWatchTest, AScreenBoxIsTheSolidModelAloneAndNoneWhileNothingIsDrawn) {
    NPC* npc = Put(Tank()->transform()->position() + Vector3(15, 0, 15));
    Frames(1);
    Rect alone;
    ASSERT_TRUE(ViewWatch::ScreenBox(*npc->gameObject(), alone));
    const Vector3 s = Camera::main()->WorldToScreenPoint(npc->transform()->position());
    EXPECT_TRUE(s.x > alone.x && s.x < alone.x + alone.width) << "round the unit's place";
    EXPECT_GT(alone.width, 10.0f);
    const std::string slot = "slots." + std::to_string(npc->index) + ".screenBox.";
    EXPECT_EQ(Field(slot + "w"), std::to_string(static_cast<int>(std::ceil(alone.x + alone.width)) -
                                                static_cast<int>(std::floor(alone.x))));
    // The marker of a touched enemy, hung over it as the wave director hangs it.
    const Template* markerTemplate = Template::Find("TargetMarker");
    ASSERT_NE(markerTemplate, nullptr);
    GameObject* marker = Instantiate(markerTemplate);
    marker->transform()->SetParent(npc->transform());
    marker->transform()->SetLocalPosition(Vector3(0, 9, 0));
    Rect marked;
    ASSERT_TRUE(ViewWatch::ScreenBox(*npc->gameObject(), marked));
    EXPECT_EQ(marked.height, alone.height);
    Rect own;
    ASSERT_TRUE(ViewWatch::ScreenBox(*marker, own)) << "the marker is measured on its own";
    EXPECT_GT(own.y + own.height, alone.y + alone.height) << "it hangs over the unit";
    // The tank's ring of light reaches far past its hull.
    Rect tank;
    ASSERT_TRUE(ViewWatch::ScreenBox(*Tank(), tank));
    const Vector3 ringEdge =
        Camera::main()->WorldToScreenPoint(Tank()->transform()->position() + Vector3(7.5f, 0, 0));
    EXPECT_LT(tank.x + tank.width, ringEdge.x);
    // A dead tank is not drawn.
    ObjectBuffer::SetActiveRecursively(Tank(), false);
    EXPECT_FALSE(ViewWatch::ScreenBox(*Tank(), tank));
    EXPECT_EQ(Field("tank.screenBox"), "null");
}
}  // namespace
