#include "battle/enemies/NPC.h"

#include <gtest/gtest.h>

#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/enemies/BulletFlower.h"
#include "battle/enemies/EnemyFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

class NPCTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        MakePools({{0, 1}, {36, 1}});
    }
};

// ---- boss states -----------------------------------------------------------------------------

TEST_F(NPCTest, ABossMovesAndFiresByItsDistanceToTheTank) {
    struct Case {
        float distance;
        NPC::BossState state;
        float speed;    // units per second toward the tank
        bool thirdGun;  // pool 25
    };
    const Case cases[] = {
        {150.0f, NPC::BossState::Fly, 40.0f, false}, {90.0f, NPC::BossState::Fly, 40.0f, true},
        {41.0f, NPC::BossState::Fly, 40.0f, true},   {39.5f, NPC::BossState::Move, 10.0f, true},
        {35.0f, NPC::BossState::Move, 10.0f, true},  {20.0f, NPC::BossState::Shoot, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        NPC* boss = Spawn(101, {0, 0, c.distance}, 1000.0f, 5.0f, 1);
        boss->bossState = NPC::BossState::Fly;
        boss->nextShootTimes = {};
        boss->npcDis = 1000.0f;
        Frames(1);  // the first distance check
        EXPECT_EQ(boss->bossState, c.state);
        PoolProbe::taken.clear();
        const float from = boss->transform()->position().z;
        RunFor(0.3);
        EXPECT_NEAR(from - boss->transform()->position().z, c.speed * 0.3f,
                    c.speed * 0.05f + 0.01f);
        EXPECT_EQ(Taken(25) > 0, c.thirdGun);
        EXPECT_EQ(Taken(26) > 0, c.state == NPC::BossState::Shoot);
        // It walks only within 40 units.
        EXPECT_EQ(boss->mAnima->IsPlaying("walk"), c.state == NPC::BossState::Move);
        ObjectBuffer::DestroyBufferObject(boss->gameObject());
        Frames(1);
    }
}

TEST_F(NPCTest, ABossStandsToFireOnlyOnceItsAttackPlays) {
    NPC* boss = Spawn(101, {0, 0, 20}, 1000.0f, 5.0f, 1);
    Frames(1);
    ASSERT_EQ(boss->bossState, NPC::BossState::Shoot);
    PoolProbe::taken.clear();
    Frames(1);  // plays "attack", fires nothing yet
    EXPECT_TRUE(boss->mAnima->IsPlaying("attack"));
    EXPECT_EQ(PoolProbe::taken.size(), 0u);
    Frames(1);  // main gun and second gun, a pair each
    EXPECT_EQ(Taken(26), 2);
    EXPECT_EQ(Taken(24), 2);
    EXPECT_TRUE(boss->muzzle[0]->fireRender->enabled());
}

TEST_F(NPCTest, ABossKeepsStandingWhileItsAttackPlaysThenWalksOn) {
    NPC* boss = Spawn(101, {0, 0, 20}, 1000.0f, 5.0f, 1);
    Frames(3);
    ASSERT_TRUE(boss->mAnima->IsPlaying("attack"));
    tank->SetPosition({0, 0, -15});  // 35 units away
    RunFor(0.6);
    EXPECT_EQ(boss->bossState, NPC::BossState::Shoot);
    PoolProbe::taken.clear();
    RunFor(0.3);
    EXPECT_GT(Taken(26), 0);
    RunFor(0.65);  // the clip is over and a check has been made since
    EXPECT_EQ(boss->bossState, NPC::BossState::Move);
    EXPECT_FALSE(boss->muzzle[0]->fireRender->enabled());
}

// ---- health bar ------------------------------------------------------------------------------

TEST_F(NPCTest, AHitShowsTheBarForThreeSecondsSizedByHealth) {
    for (int boss : {0, 1}) {
        SCOPED_TRACE(boss);
        NPC* npc = Spawn(boss ? 101 : 1, {10, 0, 10}, 100.0f, 5.0f, boss);
        npc->moveSpeed = 0.0f;
        Frames(1);
        npc->gameObject()->SendMessage("ApplyPlayDamage", 50);
        Frames(1);
        ASSERT_TRUE(npc->bloodBar);
        Transform* bar = npc->bloodBar.get();
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        EXPECT_EQ(bar->localScale(), Vector3(25, boss ? 10.0f : 5.0f, 1));
        // 50 UI units above the unit's place on the screen.
        const Vector3 ui = UIManager::UIManagerScript->uiCamera->ScreenToWorldPoint(
            camera->WorldToScreenPoint(npc->transform()->position()));
        EXPECT_NEAR(bar->position().x, ui.x, 1e-3f);
        EXPECT_NEAR(bar->position().y, ui.y + 50.0f, 1e-3f);

        RunFor(2.0);
        npc->gameObject()->SendMessage("ApplyPlayDamage", 25);  // the 3 s start again
        RunFor(2.5);
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        EXPECT_EQ(bar->localScale().x, 12.5f);
        RunFor(0.6);
        EXPECT_FALSE(bar->gameObject()->activeSelf());
        ObjectBuffer::DestroyBufferObject(npc->gameObject());
        Frames(1);
    }
}

// ---- the screen test and the direction marker ------------------------------------------------

// A straight-on orthographic main camera over a 1440 x 720 screen: 10 pixels per unit, the
// screen's lower-left corner at (-72, -36) on the plane z = 0 (exact in floats).
class NPCScreenTest : public NPCTest {
  protected:
    void SetUp() override {
        NPCTest::SetUp();
        Screen::SetResolution(1440, 720);
        camera->gameObject()->SetActive(false);
        GameObject* cam = GameObject::Create("Flat Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -50});
        flat = cam->AddComponent<Camera>();
        flat->orthographic = true;
        flat->orthographicSize = 36.0f;
        tank->SetPosition({0, 0, 500});  // far away, so the unit stays where it is put
    }
    static Vector3 AtPixel(float x, float y) {
        return {(x - 720.0f) / 10.0f, (y - 360.0f) / 10.0f, 0};
    }
    Camera* flat = nullptr;
};

TEST_F(NPCScreenTest, TheMarkerSitsOnTheEdgeTowardTheUnitAndPointsAtIt) {
    struct Case {
        float x, y;  // the unit's pixel
        bool onScreen;
        bool placed;   // the marker is put somewhere
        float ex, ey;  // its edge point
        float angle;
    };
    const Case cases[] = {
        {720, 360, true, false, 0, 0, 0},
        {-100, 300, false, true, 0, 300, -90},
        {1500, 300, false, true, 1440, 300, 90},
        {600, -50, false, true, 600, 0, 0},
        {600, 800, false, true, 600, 720, 180},
        {-10, -10, false, true, 0, 0, -45},
        {1500, -10, false, true, 1440, 0, 45},
        {-10, 730, false, true, 0, 720, -135},
        {1500, 730, false, true, 1440, 720, 135},
        {0, 300, false, false, 0, 0, 0},    // on the left edge line: off screen, not moved
        {720, 720, false, false, 0, 0, 0},  // on the top edge line
        {0, 0, false, true, 0, 0, -45},     // the corner itself
    };
    NPC* npc = Spawn(1, {}, 100.0f);
    npc->moveSpeed = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        npc->transform()->SetPosition(AtPixel(c.x, c.y));
        if (npc->directionMark) {
            npc->directionMark->SetPosition({9999, 9999, 9999});
            npc->directionMark->SetLocalRotation(Quaternion::identity());
        }
        Frames(1);
        EXPECT_EQ(npc->inScreen, c.onScreen);
        if (c.onScreen) {
            if (npc->directionMark) {
                EXPECT_FALSE(npc->directionMark->gameObject()->activeSelf());
            }
            continue;
        }
        ASSERT_TRUE(npc->directionMark);
        Transform* mark = npc->directionMark.get();
        EXPECT_TRUE(mark->gameObject()->activeSelf());
        if (!c.placed) {
            EXPECT_EQ(mark->position(), Vector3(9999, 9999, 9999));
            continue;
        }
        const Vector3 ui =
            UIManager::UIManagerScript->uiCamera->ScreenToWorldPoint(Vector3(c.ex, c.ey, 0));
        EXPECT_NEAR(mark->position().x, ui.x, 1e-2f);
        EXPECT_NEAR(mark->position().y, ui.y, 1e-2f);
        EXPECT_EQ(mark->position().z, 1.0f);
        EXPECT_EQ(mark->localRotation(), Quaternion::Euler(0, 0, c.angle));
    }
}

// A perspective main camera 1 unit over the ground looking straight along +z, so half the field
// lies behind it.
class NPCBehindTest : public NPCTest {
  protected:
    void SetUp() override {
        NPCTest::SetUp();
        camera->gameObject()->SetActive(false);
        GameObject* cam = GameObject::Create("Level Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 1, 0});
        cam->AddComponent<Camera>()->fieldOfView = 60;
        tank->SetPosition({0, 0, 500});  // far away, so the unit stays where it is put
    }
};

TEST_F(NPCBehindTest, AUnitBehindTheCameraIsOffScreenAndMarkedOnItsOwnSide) {
    struct Case {
        Vector3 at;
        bool onScreen;
        float ex;     // the marker's edge point across (pixels), -1: anywhere along the bottom
        bool bottom;  // on the bottom edge
        float angle;
    };
    const Case cases[] = {
        {{0, 0, 30}, true, 0, false, 0},         // ahead: on screen
        {{10, 0, -30}, false, 1280, false, 90},  // behind, to the right: the right edge
        {{-10, 0, -30}, false, 0, false, -90},   // behind, to the left: the left edge
        {{0, 0, -30}, false, 640, true, 0},      // straight behind: the bottom edge
        {{0, 0, -0.5f}, false, 640, true, 0},    // just behind the camera's plane
    };
    NPC* npc = Spawn(1, {}, 100.0f);
    npc->moveSpeed = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        npc->transform()->SetPosition(c.at);
        Frames(1);
        EXPECT_EQ(npc->inScreen, c.onScreen);
        if (c.onScreen) continue;
        ASSERT_TRUE(npc->directionMark);
        Transform* mark = npc->directionMark.get();
        ASSERT_TRUE(mark->gameObject()->activeSelf());
        Vector2 pixel;
        ASSERT_TRUE(UIRoot::WorldToScreen(mark->position(), &pixel));
        EXPECT_NEAR(pixel.x, c.ex, 0.5f);
        if (c.bottom) {
            EXPECT_NEAR(pixel.y, 0.0f, 0.5f);
        } else {
            EXPECT_GT(pixel.y, 0.0f);
            EXPECT_LT(pixel.y, 360.0f);  // the ground behind lies below the camera's eye
        }
        EXPECT_EQ(mark->localRotation(), Quaternion::Euler(0, 0, c.angle));
    }
}

// ---- reuse -----------------------------------------------------------------------------------

TEST_F(NPCTest, AUnitTakenAgainKeepsNothingOfItsLastUse) {
    NPC* npc = Spawn(1, {200, 0, 0});  // off screen: it makes a marker
    npc->moveSpeed = 0.0f;
    Frames(1);
    npc->gameObject()->SendMessage("ApplyPlayDamage", 10);
    npc->ChangeAttribute(Vector3(2, 2, 2));
    Frames(1);
    ASSERT_TRUE(npc->bloodBar && npc->directionMark);
    Ref<Transform> bar = npc->bloodBar;
    Ref<Transform> mark = npc->directionMark;
    RunFor(1.0);
    ASSERT_GT(npc->bloodBarTimer, 0.5f);

    ObjectBuffer::DestroyBufferObject(npc->gameObject());
    Frames(1);
    EXPECT_FALSE(bar);
    EXPECT_FALSE(mark);

    NPC* again = Spawn(1, {0, 0, 20});
    ASSERT_EQ(again, npc);  // a pool of one
    EXPECT_FALSE(again->bloodBar);
    EXPECT_FALSE(again->directionMark);
    EXPECT_FALSE(again->bloodBarShown);
    EXPECT_EQ(again->bloodBarTimer, 0.0f);
    EXPECT_EQ(again->transform()->localScale(), Vector3::one());
    EXPECT_EQ(again->bulletFlower->paraIndex, 0);
}

// A unit comes out of its pool in the normal white tint, whatever tint it last wore.
TEST_F(NPCTest, AUnitTakenFromItsPoolIsTintedWhite) {
    NPC* npc = Spawn(1, {0, 0, 20});
    MaterialFlash* flash = npc->flash;
    ASSERT_NE(flash, nullptr);
    auto tints = [flash] {
        std::vector<Color> out;
        for (auto* r : flash->skinRender) out.push_back(r->material()->GetColor("_Color"));
        for (auto* r : flash->myRender) out.push_back(r->material()->GetColor("_Color"));
        return out;
    };
    ASSERT_FALSE(tints().empty());
    const std::vector<Color> white(tints().size(), Color(1, 1, 1, 1));
    EXPECT_EQ(tints(), white);
    flash->ChangeColor(2);
    ASSERT_EQ(tints(), std::vector<Color>(white.size(), Color(0, 0, 1, 1)));
    ObjectBuffer::DestroyBufferObject(npc->gameObject());
    Frames(1);
    ASSERT_EQ(Spawn(1, {0, 0, 20}), npc);  // a pool of one
    EXPECT_EQ(tints(), white);
}

// ---- weapons of ordinary units ---------------------------------------------------------------

TEST_F(NPCTest, TurretPatternsGoOnWithinFiftyUnitsAndOffOutsideRun) {
    NPC* npc = Spawn(1, {0, 0, 60});
    npc->moveSpeed = 0.0f;
    struct Step {
        float tankZ;  // the tank's place; the unit stands at z = 60
        UIManager::GameState state;
        bool enabled;
    };
    const Step steps[] = {
        {0, UIManager::GameState::run, false},      // 60 away
        {20, UIManager::GameState::run, true},      // 40 away
        {-40, UIManager::GameState::run, true},     // 100 away: stays on
        {-40, UIManager::GameState::Pause, false},  // off outside run
        {-40, UIManager::GameState::run, false},    // and only back on within 50
        {30, UIManager::GameState::run, true},
    };
    for (const Step& s : steps) {
        tank->SetPosition({0, 0, s.tankZ});
        UIManager::gameState = s.state;
        RunFor(0.6);
        EXPECT_EQ(npc->bulletFlower->enabled(), s.enabled)
            << s.tankZ << " " << UIManager::StateName(s.state);
    }
}

TEST_F(NPCTest, ABossNeverSwitchesItsTurretOnAndAReusedUnitStartsWithItOff) {
    NPC* boss = Spawn(101, {0, 0, 20}, 1000.0f, 5.0f, 1);
    RunFor(1.0);
    EXPECT_FALSE(boss->bulletFlower->enabled());
    ObjectBuffer::DestroyBufferObject(boss->gameObject());

    NPC* npc = Spawn(1, {0, 0, 20});
    RunFor(0.6);
    ASSERT_TRUE(npc->bulletFlower->enabled());
    ObjectBuffer::DestroyBufferObject(npc->gameObject());
    npc = Spawn(1, {0, 0, 90});
    EXPECT_FALSE(npc->bulletFlower->enabled());
    PoolProbe::taken.clear();
    RunFor(3.0);
    EXPECT_EQ(PoolProbe::taken.size(), 0u);
}

TEST_F(NPCTest, KindFourLaysBombsNearTheTankFromTenSecondsOnEveryThirty) {
    NPC* bomber = Spawn(4, {0, 0, 40});
    bomber->moveSpeed = 0.0f;
    RunFor(9.8);
    EXPECT_EQ(Taken(11), 0);
    RunFor(0.4);
    EXPECT_EQ(Taken(11), 1);
    RunFor(29.5);
    EXPECT_EQ(Taken(11), 1);
    tank->SetPosition({0, 0, -20});  // 60 away when the next one is due
    RunFor(1.0);
    EXPECT_EQ(Taken(11), 1);
    tank->SetPosition({0, 0, 0});
    RunFor(0.6);
    EXPECT_EQ(Taken(11), 2);
}

// ---- kind 5's sound --------------------------------------------------------------------------

TEST_F(NPCTest, KindFiveRestartsItsSoundEveryHalfSecondBeyondItsStopDistance) {
    NPC* npc = Spawn(5, {0, 0, 50});
    npc->moveSpeed = 0.0f;
    AudioSource* sound = npc->GetComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    Frames(1);
    const int first = sound->playCount();
    EXPECT_GE(first, 1);
    RunFor(2.0);
    EXPECT_EQ(sound->playCount() - first, 4);

    UIManager::gameState = UIManager::GameState::Pause;
    Frames(1);
    EXPECT_TRUE(sound->isPaused());

    UIManager::gameState = UIManager::GameState::run;
    UserData::Instance().setting.soundVolume = 0.0f;
    const int silent = sound->playCount();
    RunFor(2.0);
    EXPECT_EQ(sound->playCount(), silent);
}

}  // namespace
