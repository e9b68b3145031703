/*
 * Pins down the conventions of the vector, quaternion and transform code with small cases whose
 * answers can be worked out by hand. The plain math tests need no engine, while the transform
 * tests use the engine fixture because they create objects and parent them. Results in floating
 * point are compared within a tolerance, axis by axis. In the transform tests the steps build on
 * each other, so their order matters.
 */
#include <gtest/gtest.h>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "support/EngineFixture.h"

namespace {
// The tolerance is absolute and applies to each axis on its own. The checks do not stop the test,
// so one call can report several wrong axes.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Forward is +z, right is +x and up is +y. The single-axis rows fix the sign of each turn, and the
// last two fix the order in which the turns combine.
TEST(MathTest, EulerTurnsInTheLeftHandedFrame) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw: forward toward right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch: forward toward down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll: right toward up
        // z first, then x, then y: roll then pitch then yaw.
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
    };
    // For {90, 90, 0}, pitch takes up to forward and yaw then takes forward to right. With yaw
    // first, up would stay up and pitch would leave it at forward, so the row fails if the order
    // changes.
    for (const auto& c : cases) expectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(MathTest, EulerAnglesReadBackWhatEulerMade) {
    const Vector3 angles[] = {{10, 20, 30}, {350, 180, 5}, {45, 300, 270}, {0, 0, 0}, {89, 10, 0}};
    for (Vector3 a : angles) {
        const Quaternion q = Quaternion::Euler(a);
        // Rotations are compared instead of angles, because different angle triples can describe
        // the same turn.
        const Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_TRUE(q == back) << a.x << "," << a.y << "," << a.z;
    }
    expectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30});
    // Angles read back as positive turns: -10 becomes 350 and -20 becomes 340.
    expectNear(Quaternion::Euler(-10, -20, 0).eulerAngles(), {350, 340, 0});
}

TEST(MathTest, LookRotationSlerpAndAngleAxis) {
    // The direction need not have unit length. Equal parts of x and z lie halfway from forward to
    // right, a yaw of 45 degrees.
    const Quaternion q = Quaternion::LookRotation(Vector3(1, 0, 1));
    expectNear(q * Vector3::forward(), Vector3(1, 0, 1).normalized());
    EXPECT_NEAR(q.eulerAngles().y, 45.0f, 1e-3f);
    // A zero vector has no direction to look in; the answer is then no rotation.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_NEAR(Quaternion::Slerp(a, b, 0.5f).eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);  // fraction clamped
    EXPECT_TRUE(Quaternion::Slerp(a, b, -1.0f) == a);
}

TEST(MathTest, SmoothDampReachesWithoutOvershoot) {
    // Declared outside the loop so that every step is handed the same variable, carrying the
    // motion on from the step before.
    Vector3 velocity;
    Vector3 p(0, 0, 0);
    const Vector3 target(10, 0, 0);
    float maxX = 0;
    // 600 steps of 1/60 make ten seconds, long against the smoothing time of 0.3.
    for (int i = 0; i < 600; ++i) {
        p = Vector3::SmoothDamp(p, target, velocity, 0.3f, 1.0f / 60.0f);
        // The highest point is kept because the end position alone would not show a swing past the
        // target and back.
        maxX = std::max(maxX, p.x);
    }
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_LE(maxX, 10.0f + 1e-4f);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldAndLocalPlacementThroughParents) {
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalPosition({0, 0, 1});
    // The parent's scale makes the local (0, 0, 1) into (0, 0, 2), its yaw turns that to (2, 0,
    // 0), and its position adds 10 to x.
    expectNear(child->transform()->position(), {12, 0, 0});
    child->transform()->SetPosition({10, 0, 4});
    // The way back: the world offset (0, 0, 4) turned by -90 degrees is (-4, 0, 0), and dividing
    // by the scale of 2 gives (-2, 0, 0).
    expectNear(child->transform()->localPosition(), {-2, 0, 0});
    // The step is turned by the rotation but not stretched by the parent's scale: x goes from 10
    // to 11, not to 12.
    child->transform()->Translate({0, 0, 1});  // own forward is world +x
    expectNear(child->transform()->position(), {11, 0, 4});
    child->transform()->SetParent(nullptr);  // world placement stays
    expectNear(child->transform()->position(), {11, 0, 4});
    // The target is straight along +z from (11, 0, 4), so the yaw kept from the former parent must
    // be gone afterwards.
    child->transform()->LookAt(Vector3(11, 0, 10));
    expectNear(child->transform()->forward(), Vector3::forward());
}

// The stamp by which the physics world knows that a collider stands where it stood: any change
// of placement of the transform or of one of its ancestors, or of a parent, changes it; a change
// elsewhere (a sibling, a child), or a placement set again to the value it has, does not.
TEST_F(TransformTest, ThePoseStampChangesWithThePlacementOfItselfAndItsAncestorsOnly) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* sibling = GameObject::Create("sibling", mid->transform());
    GameObject* below = GameObject::Create("below", leaf->transform());
    GameObject* other = GameObject::Create("other");
    Transform* t = leaf->transform();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changes;
    };
    // The cases share one scene and run from top to bottom. The rows after "another parent" rely
    // on the leaf having moved from mid to other, which is why moving mid no longer counts.
    const Case cases[] = {
        {"own local position",
         [&] {
             t->SetLocalPosition({1, 0, 0});
         },
         true},
        {"own local rotation",
         [&] {
             t->SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"own local scale",
         [&] {
             t->SetLocalScale({2, 2, 2});
         },
         true},
        {"own world position",
         [&] {
             t->SetPosition({0, 0, 5});
         },
         true},
        {"own turn", [&] { t->Rotate(Vector3::up(), 10.0f); }, true},
        {"parent moved",
         [&] {
             mid->transform()->Translate({1, 0, 0});
         },
         true},
        {"root turned",
         [&] {
             root->transform()->SetRotation(Quaternion::Euler({0, 45, 0}));
         },
         true},
        {"root scaled",
         [&] {
             root->transform()->SetLocalScale({3, 3, 3});
         },
         true},
        {"another parent", [&] { t->SetParent(other->transform()); }, true},
        {"new parent moved",
         [&] {
             other->transform()->SetPosition({4, 0, 0});
         },
         true},
        {"old parent moved",
         [&] {
             mid->transform()->SetPosition({9, 0, 0});
         },
         false},
        {"sibling moved",
         [&] {
             sibling->transform()->SetPosition({7, 0, 0});
         },
         false},
        {"child moved",
         [&] {
             below->transform()->SetLocalPosition({0, 1, 0});
         },
         false},
        {"only read", [&] { (void)t->position(); }, false},
        {"the same values set again",
         [&] {
             t->SetLocalPosition(t->localPosition());
             t->SetLocalRotation(t->localRotation());
             t->SetLocalScale(t->localScale());
             mid->transform()->SetLocalPosition(mid->transform()->localPosition());
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case: only a difference across this one change matters, not the
        // stamp's value.
        const uint64_t before = t->poseStamp();
        c.change();
        EXPECT_EQ(t->poseStamp() != before, c.changes);
    }
}

TEST_F(TransformTest, FindByNameAndPath) {
    GameObject* root = GameObject::Create("Root");
    GameObject* cam = GameObject::Create("Camera", root->transform());
    GameObject* anchor = GameObject::Create("Anchor", cam->transform());
    GameObject* label = GameObject::Create("Label", anchor->transform());
    label->SetActive(false);
    // Each part of the path names a direct child of the one before, starting below the root. The
    // label is inactive, and this search finds it all the same.
    EXPECT_EQ(root->transform()->Find("Camera/Anchor/Label"), label->transform());
    EXPECT_EQ(root->transform()->Find("Camera"), cam->transform());
    // Anchor is a grandchild, and a bare name is not searched for at deeper levels.
    EXPECT_EQ(root->transform()->Find("Anchor"), nullptr);
    EXPECT_EQ(root->transform()->Find("Camera/Nope"), nullptr);
    EXPECT_EQ(label->transform()->path(), "Root/Camera/Anchor/Label");
    EXPECT_EQ(GameObject::Find("Label"), nullptr);  // inactive objects are not found globally
    // The global search starts from the top, so here the path includes the root's own name, as
    // path() does.
    EXPECT_EQ(GameObject::Find("Root/Camera"), cam);
}
}  // namespace
