// The twelve enemy kinds in the real battle scene: what their templates promise the rest of the
// battle, and that each one, put in front of the tank, is chosen as the target and shot dead.
#include <string>

#include "battle/Layers.h"
#include "battle/effects/MaterialFlash.h"
#include "battle/effects/MuzzleFlashAnimate.h"
#include "battle/enemies/BulletFlower.h"
#include "battle/enemies/NPC.h"
#include "battle/enemies/NPCAI.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIWidget.h"
#include "support/BattleFixture.h"

namespace {

// The ids have a gap, 1 to 5 and then 101 to 107, so the tests loop over this list and not over a
// range.
constexpr int kKinds[] = {1, 2, 3, 4, 5, 101, 102, 103, 104, 105, 106, 107};

// Puts chosen units into the real scene while the wave director is held, so the score and the
// targets depend on the units a test adds itself.
class EnemiesInBattleTest : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        director = GameObject::FindObjectOfType<NPCManager>();
        ASSERT_NE(director, nullptr);
        Frames(2);  // the tank is born
        ASSERT_NE(Tank(), nullptr);
        // Comes after the frames above, so timed calls the director set up during them are dropped
        // too.
        Hold();
    }
    // The director past its waves, choosing targets only.
    void Hold() {
        // Pending timed calls go first, so that none of them can run later and disturb the state
        // set below.
        director->CancelInvoke();
        NPCManager::enemyState = NPCManager::EnemyState::WaitResult;
        UIManager::gameState = UIManager::GameState::run;
    }
    // A unit of `kind` in play at `pos`, facing the tank, as the spawn step puts it there.
    NPC* Put(int kind, Vector3 pos, float blood, int boss = 0) {
        // The height difference is left out of the facing, so the unit stands upright. The place
        // must differ from the tank's in x or z, or there is no direction to look along.
        const Vector3 to = Tank()->transform()->position() - pos;
        GameObject* go =
            ObjectBuffer::InstantiateObject(NPCManager::NpcIdToObjectBufferId(kind), pos,
                                            Quaternion::LookRotation({to.x, 0, to.z}));
        NPC* npc = go->GetComponent<NPC>();
        // The slot has to exist before InitData, which takes it as an argument. The two counters
        // are raised by hand because a death lowers them again.
        const int slot = NPCManager::AddSceneNpc(npc);
        npc->InitData(slot, kind, blood, 1.0f, boss);
        ++NPCManager::currentSceneNpcSum;
        ++NPCManager::leftNpcNum[kind];
        return npc;
    }
    NPCManager* director = nullptr;
};

// Takes one unit of each kind from its pool and checks its parts and links. The ASSERT lines guard
// pointers that the lines after them follow, so a missing part ends the test with a message and
// not a crash.
TEST_F(EnemiesInBattleTest, EveryKindCarriesWhatTheBattleReliesOn) {
    const char* clips[] = {"walk", "fly", "attack", "stop", "explode"};
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        NPC* npc = Put(kind, {0, 0, 80}, 100.0f);
        GameObject* go = npc->gameObject();
        EXPECT_EQ(npc->npc_id, kind);
        EXPECT_EQ(go->tag(), "Enemy");
        EXPECT_EQ(go->layer(), Layers::Enemy);
        ASSERT_NE(go->GetComponent<Collider>(), nullptr);
        EXPECT_NE(npc->npcAI, nullptr);
        // The link must run both ways: the unit holds its AI, and the AI points back to the same
        // unit.
        EXPECT_EQ(npc->npcAI->npc, npc);
        EXPECT_TRUE(npc->npcAI->target[0] && npc->npcAI->target[1]);
        // Sensors are looked up by name below the unit. As triggers they report contacts without
        // pushing anything, and their own layer and tag keep them distinct from the unit's body.
        for (const char* sensor : NPCAI::kSensorNames) {
            Transform* s = go->transform()->Find(sensor);
            ASSERT_NE(s, nullptr) << sensor;
            EXPECT_EQ(s->gameObject()->layer(), Layers::Sensor);
            EXPECT_NE(s->gameObject()->tag(), "Enemy");
            EXPECT_TRUE(s->gameObject()->GetComponent<Collider>()->isTrigger());
        }
        for (const char* clip : clips) EXPECT_NE(npc->mAnima->GetClip(clip), nullptr) << clip;
        EXPECT_FALSE(npc->flash->myRender.empty());
        EXPECT_FALSE(npc->bulletPosL.empty());
        // Left and right muzzles are paired by index, so lists of unequal length would leave a
        // muzzle without its partner.
        EXPECT_EQ(npc->bulletPosL.size(), npc->bulletPosR.size());
        EXPECT_FALSE(npc->guidePosL.empty());
        EXPECT_EQ(npc->guidePosL.size(), npc->guidePosR.size());
        ASSERT_EQ(npc->muzzle.size(), 2u);
        EXPECT_NE(npc->muzzle[0]->fireRender, nullptr);
        EXPECT_TRUE(npc->explosions && npc->deadlySpecialEffect[0] && npc->deadlySpecialEffect[1]);
        EXPECT_TRUE(npc->bloodBarPrefab && npc->npcDirePrefab);
        // Kind 5 blows up and carries no gun, so it needs the explosion and a sound with a clip
        // where the other kinds need a turret.
        if (kind == 5) {
            EXPECT_EQ(npc->bulletFlower, nullptr);
            EXPECT_TRUE(npc->tntExplode);
            ASSERT_NE(go->GetComponent<AudioSource>(), nullptr);
            EXPECT_NE(go->GetComponent<AudioSource>()->clip, nullptr);
        } else {
            ASSERT_NE(npc->bulletFlower, nullptr);
            const Parameter& p = npc->bulletFlower->parameter.at(0);
            EXPECT_FALSE(p.bulletPos.empty());
            // bulletPrefab is a pool key, and bullets come from keys 24 to 26.
            EXPECT_GE(p.bulletPrefab, 24);
            EXPECT_LE(p.bulletPrefab, 26);
            EXPECT_NE(p.gunCarriage, nullptr);
        }
        ObjectBuffer::DestroyBufferObject(go);
    }
}

TEST_F(EnemiesInBattleTest, EveryKindInFrontOfTheTankIsShotDead) {
    for (int kind : kKinds) {
        SCOPED_TRACE(kind);
        // Set again for each kind, since the frames and the death of the previous round may have
        // changed the state.
        Hold();
        const int score = PlayerManager::playerScoreNum;
        NPC* npc = Put(kind, Tank()->transform()->position() + Vector3(0, 0, 12), 20.0f);
        npc->moveSpeed = 0.0f;
        // Waits at most 600 frames. A dead unit is switched off and returned to its pool, so
        // activeSelf is what tells of its death.
        for (int i = 0; i < 600 && npc->gameObject()->activeSelf(); ++i) Frames(1);
        EXPECT_FALSE(npc->gameObject()->activeSelf());
        // Exactly ten points means one counted kill. For kind 5 it also shows that the tank shot
        // it in time, because a unit that detonates by itself adds no score.
        EXPECT_EQ(PlayerManager::playerScoreNum, score + 10);
        Frames(1);
    }
}

// The marker of a unit out of view is drawn under the HUD, so it never hides a button.
TEST_F(EnemiesInBattleTest, AnOffScreenUnitsMarkerIsDrawnUnderTheHud) {
    UIManager::UIManagerScript->ShowGameScene(-1.0f);
    // 400 units to the side is well out of view, and the huge health keeps the unit alive under
    // fire.
    NPC* npc = Put(1, Tank()->transform()->position() + Vector3(400, 0, 40), 1.0e6f);
    npc->moveSpeed = 0.0f;
    Frames(2);
    ASSERT_FALSE(npc->inScreen);
    ASSERT_TRUE(npc->directionMark);
    const GameObject* hud = UIManager::UIManagerScript->gameScene.get();
    ASSERT_NE(hud, nullptr);
    const std::vector<UIWidget*> order = UIWidget::DrawList();
    // Both indices start at the list's size, which stands for "not found"; the ASSERT_LT lines
    // below rely on that.
    size_t marker = order.size(), firstHud = order.size();
    for (size_t i = 0; i < order.size(); ++i) {
        const Transform* t = order[i]->transform();
        // Climbs through the parents, so a widget nested at any depth counts for the marker or the
        // HUD. Only the first index of each is kept.
        for (const Transform* p = t; p; p = p->parent()) {
            if (p == npc->directionMark.get() && marker == order.size()) marker = i;
            if (p == hud->transform() && firstHud == order.size()) firstHud = i;
        }
    }
    ASSERT_LT(marker, order.size());
    ASSERT_LT(firstHud, order.size());
    // A lower index is drawn earlier and so lies underneath: a marker at 2 and a HUD starting at 5
    // would pass.
    EXPECT_LT(marker, firstHud);
}

// The untouched unit is the closer one, about 14 units from the tank against about 22, so choosing
// by distance alone would not give the touched unit.
TEST_F(EnemiesInBattleTest, ATouchOnAUnitSelectsItWithTheBattleCamera) {
    NPC* near = Put(1, Tank()->transform()->position() + Vector3(-10, 0, 10), 1.0e6f);
    NPC* far = Put(2, Tank()->transform()->position() + Vector3(12, 0, 18), 1.0e6f);
    near->moveSpeed = far->moveSpeed = 0.0f;
    Frames(2);
    Camera* cam = Camera::main();
    // Aims 1.5 above the unit's origin, at its body and not at the ground under it.
    const Vector3 p = cam->WorldToScreenPoint(far->transform()->position() + Vector3(0, 1.5f, 0));
    Input::QueueTouchDown(0, {p.x, p.y});
    Frames(1);
    // One frame must be enough for the touch to set both the selection and the player's target.
    EXPECT_EQ(UIManager::selectPlayerTarget.get(), far->transform());
    EXPECT_EQ(PlayerManager::playerTarget.get(), far->transform());
    Input::QueueTouchUp(0, {p.x, p.y});
    Frames(1);
}

// The marker over a touched unit stands just over its body on the screen, for a low scout as
// for a tall walker, not far above it.
TEST_F(EnemiesInBattleTest, TheTouchMarkerStandsJustOverItsUnit) {
    for (int kind : {1, 5, 104}) {
        SCOPED_TRACE(kind);
        NPC* npc = Put(kind, Tank()->transform()->position() + Vector3(8, 0, 20), 1.0e6f);
        npc->moveSpeed = 0.0f;
        Frames(2);
        Camera* cam = Camera::main();
        const Vector3 at = cam->WorldToScreenPoint(npc->transform()->position() + Vector3(0, 1, 0));
        Input::QueueTouchDown(0, {at.x, at.y});
        Frames(1);
        Input::QueueTouchUp(0, {at.x, at.y});
        Frames(1);
        ASSERT_EQ(UIManager::selectPlayerTarget.get(), npc->transform());
        const Transform* marker = director->targetMarker.get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->parent(), npc->transform());
        // The marker's own offset is the same for every kind, so the fit to a unit's height is
        // measured on its child, the arrow.
        EXPECT_EQ(marker->localPosition(), Vector3(0, 9, 0));
        const Transform* arrow = marker->Find("Spin");
        ASSERT_NE(arrow, nullptr);
        // The body's top and the arrow's point, in screen pixels.
        const BoxCollider* body = npc->GetComponent<BoxCollider>();
        // The top of the box is its centre plus half its height: a centre at 1.5 and a height of 3
        // would give 3.
        const Vector3 top = cam->WorldToScreenPoint(
            npc->transform()->position() + Vector3(0, body->center().y + body->size().y * 0.5f, 0));
        const Vector3 point = cam->WorldToScreenPoint(arrow->position());
        EXPECT_NEAR(point.x, top.x, 1.0f);
        EXPECT_GT(point.y, top.y);
        // Together with the line above, the arrow's point must lie more than 0 and less than 12
        // pixels over the body's top.
        EXPECT_LT(point.y - top.y, 12.0f);
        // Handed back so that the next kind, put at the same spot, is the one under the touch.
        ObjectBuffer::DestroyBufferObject(npc->gameObject());
        Frames(2);
    }
}

}  // namespace
