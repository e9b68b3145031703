/*
 * Checks the data a drawer reads: mesh geometry, material properties and the list of live
 * renderers. Meshes and materials are tested as plain objects, while renderers need the engine
 * fixture because they sit on game objects and join or leave a global list as they are enabled and
 * disabled. A renderer refers to a shared material until its own is asked for, and takes its
 * placement from its object's transform.
 */
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace {
using Primitive = Mesh::Primitive;

TEST(MeshTest, BuiltInShapesFaceOutwardAndKeepTheirSizesCoarseOnesToo) {
    struct Case {
        Primitive shape;
        Vector3 extent;  // half sizes along x, y, z
    };
    const Case cases[] = {{Primitive::Box, {0.5f, 0.5f, 0.5f}},
                          {Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
                          {Primitive::Cylinder, {0.5f, 1.0f, 0.5f}},
                          {Primitive::Quad, {0.5f, 0.5f, 0.0f}}};
    for (const Case& c : cases)
        for (bool coarse : {false, true}) {
            // Both levels of detail must meet the same limits. For a coarse round shape this needs
            // vertices on both the x and z axes: a ring of six starting on x would reach only
            // 0.433 along z, not 0.5.
            const auto mesh = coarse ? Mesh::BuiltinCoarse(c.shape) : Mesh::Create(c.shape);
            const auto& v = mesh->vertices();
            ASSERT_EQ(v.size(), mesh->normals().size());
            ASSERT_EQ(v.size(), mesh->uv().size());
            // An assertion, not an expectation, because the loop below reads indices in threes and
            // would run past the end on a partial triangle.
            ASSERT_EQ(mesh->triangles().size() % 3, 0u);
            Vector3 hi;
            for (Vector3 p : v)
                hi = Vector3::Max(hi, Vector3(std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)));
            EXPECT_NEAR(hi.x, c.extent.x, 1e-4f) << mesh->name();
            EXPECT_NEAR(hi.y, c.extent.y, 1e-4f) << mesh->name();
            EXPECT_NEAR(hi.z, c.extent.z, 1e-4f) << mesh->name();
            const auto& t = mesh->triangles();
            for (size_t i = 0; i < t.size(); i += 3) {
                const Vector3 a = v[static_cast<size_t>(t[i])],
                              b = v[static_cast<size_t>(t[i + 1])],
                              d = v[static_cast<size_t>(t[i + 2])];
                // The cross product of two edges points to the side the winding order makes the
                // front, and its length is twice the triangle's area. A collapsed triangle has no
                // direction and would fail the strict comparisons, so it is skipped.
                const Vector3 face = Vector3::Cross(b - a, d - a);
                if (face.sqrMagnitude() < 1e-12f) continue;  // the sphere's poles
                // The solids are convex and centred on the origin, so a triangle's centroid itself
                // points outward. The quad lies in the plane z = 0, where that would give a dot
                // product of zero, so its facing direction is stated outright.
                const Vector3 out =
                    c.shape == Primitive::Quad ? Vector3(0, 0, -1) : (a + b + d) / 3.0f;
                EXPECT_GT(Vector3::Dot(face, out), 0.0f) << mesh->name() << " triangle " << i / 3;
                EXPECT_GT(Vector3::Dot(face, mesh->normals()[static_cast<size_t>(t[i])]), 0.0f)
                    << mesh->name();
            }
        }
    EXPECT_EQ(Mesh::Builtin(Primitive::Box), Mesh::Builtin(Primitive::Box));  // shared
    EXPECT_NE(Mesh::Create(Primitive::Box), Mesh::Create(Primitive::Box));    // fresh copies
}

TEST(MeshTest, StripBuiltFromVerticesUvAndTriangles) {
    // A flat strip on the ground, its texture coordinates and triangles given first (as a beam
    // sets them once), its corners each frame after.
    Mesh mesh;
    mesh.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The winding decides the normal. For the first triangle, corners 2, 0 and 3, the edges are
    // (0, 0, -10) and (-2, 0, 0), whose cross product is (0, 20, 0), pointing up. Swapping two
    // indices would turn it down.
    mesh.SetTriangles({2, 0, 3, 3, 0, 1});
    // The version must rise when only the positions change, as it is what tells a reader of the
    // mesh that its data is out of date.
    const int before = mesh.version();
    mesh.SetVertices({{1, 0, 0}, {-1, 0, 0}, {1, 0, 10}, {-1, 0, 10}});
    EXPECT_GT(mesh.version(), before);
    // Normals depend on both positions and triangles, so this comes after both are set.
    mesh.RecalculateNormals();
    for (Vector3 n : mesh.normals()) EXPECT_TRUE(n == Vector3(0, 1, 0));  // it faces up
}

TEST(MaterialTest, NamedColoursAndTexturesWithOffsetAndScale) {
    Material m("Tank", "Diffuse");
    EXPECT_TRUE(m.color() == Color::white());  // unset colours read as white
    EXPECT_FALSE(m.HasColor("_Color1"));
    m.SetColor("_Color1", Color(0.6f, 0.6f, 0.6f, 1));
    // Without a name, the colour goes to "_Color" and leaves "_Color1" alone.
    m.SetColor(Color::red());
    EXPECT_TRUE(m.GetColor("_Color1") == Color(0.6f, 0.6f, 0.6f, 1));
    EXPECT_TRUE(m.GetColor("_Color") == Color::red());
    EXPECT_EQ(m.colors().size(), 2u);

    EXPECT_EQ(m.mainTexture(), "");
    EXPECT_TRUE(m.mainTextureScale() == Vector2(1, 1));
    m.SetMainTexture("projectiles");
    // A cell of a 4 × 8 sheet: column 2, row 1 from the top.
    m.SetTextureScale("_MainTex", {0.25f, 0.125f});
    // Texture coordinates count up from the bottom, so a row counted from the top is turned round:
    // 1 - 0.125 - 0.125 = 0.75 is the cell's lower edge. Column 2 starts at 0.5.
    m.SetTextureOffset("_MainTex", {0.25f * 2, 1 - 0.125f - 0.125f * 1});
    EXPECT_EQ(m.GetTexture("_MainTex"), "projectiles");
    EXPECT_TRUE(m.mainTextureOffset() == Vector2(0.5f, 0.75f));
    EXPECT_TRUE(m.mainTextureScale() == Vector2(0.25f, 0.125f));
    // Texture, scale and offset share one entry per name, whether set through the main-texture
    // call or by name.
    ASSERT_EQ(m.textures().size(), 1u);
    EXPECT_EQ(m.textures()[0].name, "_MainTex");
}

class RendererTest : public EngineTest {};

TEST_F(RendererTest, OwnMaterialIsACopyTheSharedOneStaysShared) {
    auto shared = std::make_shared<Material>("Glow");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<SkinnedMeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    shared->SetMainTextureOffset({-1, 0});  // a scrolling glow reaches both
    EXPECT_TRUE(ra->sharedMaterial()->mainTextureOffset() == Vector2(-1, 0));
    EXPECT_TRUE(rb->sharedMaterial()->mainTextureOffset() == Vector2(-1, 0));

    // The first call to material() copies the shared material and later calls return that same
    // copy. From then on this renderer's changes no longer reach the shared one, which the other
    // renderer still holds.
    Material* own = ra->material();  // a hit flash changes this renderer only
    own->SetColor("_Color1", Color::white());
    EXPECT_EQ(ra->material(), own);  // made once
    EXPECT_EQ(own->name(), "Glow (Instance)");
    EXPECT_FALSE(shared->HasColor("_Color1"));
    EXPECT_EQ(rb->sharedMaterial(), shared);
}

TEST_F(RendererTest, LiveListAndWorldPlacementForTheDrawer) {
    GameObject* parent = GameObject::Create("tank");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("turret", parent->transform());
    child->transform()->SetLocalPosition({0, 1, 1});
    auto* r = child->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Builtin(Primitive::Box));
    ASSERT_EQ(Renderer::all().size(), 1u);
    const Vector3 corner(0.5f, 0.5f, 0.5f);
    // The corner is (0.5, 1.5, 1.5) in the parent's space and (1, 3, 3) after its scale of 2,
    // before the parent's turn and shift. The matrix must therefore include the whole chain of
    // parents.
    const Vector3 placed = r->localToWorldMatrix().MultiplyPoint3x4(corner);
    EXPECT_TRUE(placed == child->transform()->TransformPoint(corner));
    r->SetEnabled(false);
    EXPECT_TRUE(Renderer::all().empty());
    // Enabled again first, so that the list can only be emptied by the parent's deactivation,
    // which reaches the child's renderer too.
    r->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_TRUE(Renderer::all().empty());
}

TEST_F(RendererTest, TheLiveListKeepsTheOrderOfEnablingWhenOneLeavesIt) {
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 4; ++i)
        renderers.push_back(GameObject::Create("box")->AddComponent<MeshRenderer>());
    // By index the list goes from 0, 1, 2, 3 to 0, 2, 3, then to 0, 2, 3, 1, since a renderer
    // enabled again joins at the back instead of its old place. Deactivating the object of 2
    // leaves 0, 3, 1.
    renderers[1]->SetEnabled(false);
    renderers[1]->SetEnabled(true);
    renderers[2]->gameObject()->SetActive(false);
    const std::vector<Renderer*> expected = {renderers[0], renderers[3], renderers[1]};
    EXPECT_EQ(Renderer::all(), expected);
}
}  // namespace
