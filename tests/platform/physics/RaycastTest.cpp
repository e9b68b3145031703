/*
 * Places colliders and asks Physics for rays and sphere overlaps, checking which collider is
 * found, how far off, and how layer masks narrow the answer. No test runs a frame, so the queries
 * must see objects as just created, moved or deactivated, without a physics step in between.
 */
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace {
class RaycastTest : public EngineTest {
  protected:
    // Edges of 2 put each face 1 from the centre, which the expected distances rely on.
    static GameObject* Box(const char* name, Vector3 at, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        return go;
    }
};

TEST_F(RaycastTest, LayerMaskPicksTheBoxBehind) {
    Box("front", {0, 0, 10}, 0);
    GameObject* enemy = Box("enemy", {0, 0, 20}, 15);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, 1 << 15));
    EXPECT_EQ(hit.collider->gameObject(), enemy);
    // The enemy's near face is at 20 - 1 = 19. The front box, hit at 9 without a mask, is skipped
    // here.
    EXPECT_NEAR(hit.distance, 19.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 19.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(ray, hit));  // default layers: the nearer box
    EXPECT_EQ(hit.collider->name(), "front");

    // A length of 15 ends 4 short of that face.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 15, 1 << 15));  // too short to reach it

    enemy->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit, 100, 1 << 15));  // only layer 0 on the ray
}

TEST_F(RaycastTest, SeesObjectsWhereTheyAreNowAndNamesTheBody) {
    // A unit whose layer-15 trigger sits on a child; the hit names the unit.
    GameObject* unit = GameObject::Create("unit");
    unit->SetLayer(15);
    unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* part = GameObject::Create("hull", unit->transform());
    part->AddComponent<SphereCollider>()->SetIsTrigger(true);
    unit->transform()->SetPosition({0, 0, 30});  // moved after the last physics step
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, 1 << 15));
    EXPECT_EQ(hit.collider->gameObject(), part);
    // The collider is the child's, but transform() and rigidbody() give the unit that carries the
    // body.
    EXPECT_EQ(hit.transform(), unit->transform());
    EXPECT_EQ(hit.rigidbody(), unit->GetComponent<Rigidbody>());
    // The child sits at the unit's centre, so the ball of radius 0.5 is met at 30 - 0.5.
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
}

TEST_F(RaycastTest, OverlapSphereFindsWhatIsWithinReach) {
    Box("a", {0, 0, 5}, 15);
    Box("b", {0, 0, 50}, 15);
    Box("c", {3, 0, 0}, 0);
    std::vector<Collider*> found;
    // "b" is out of reach and "c" is on layer 0, which leaves "a". Without the mask below, "c"
    // counts too.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10, found, 1 << 15), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "a");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 10, found), 2);
}
}  // namespace
