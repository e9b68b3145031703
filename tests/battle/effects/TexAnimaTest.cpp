/*
 * Checks a decal that picks one cell of a 3 by 3 atlas, fades out over ten seconds of game time
 * and then switches itself off. SetUp registers a decal template under pool 12, Take draws it from
 * the ObjectBuffer, and the tests compare the component's alpha and cellIndex with the material on
 * the child quad.
 */
#include "battle/effects/TexAnima.h"

#include <set>

#include "battle/effects/EffectFixture.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

class TexAnimaTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Registered with a count of 1, so a decal that is given back comes out again at the next
        // Take. The reuse test depends on getting the same object.
        Registry({{12,
                   {Tmpl("Decal",
                         [] {
                             GameObject* go = GameObject::Create("Decal");
                             go->AddComponent<TexAnima>();
                             GameObject* quad = GameObject::Create("Quad", go->transform());
                             auto* r = quad->AddComponent<MeshRenderer>();
                             r->SetMesh(Mesh::Builtin(Mesh::Primitive::Quad));
                             r->SetSharedMaterial(std::make_shared<Material>("Decals"));
                             return go;
                         }),
                    1}}});
    }
    static TexAnima* Take() {
        GameObject* go = ObjectBuffer::InstantiateObject(12, {}, Quaternion::Euler(-90, 0, 0));
        return go ? go->GetComponent<TexAnima>() : nullptr;
    }
    static Material* MaterialOf(const TexAnima* decal) {
        return decal->GetComponentInChildren<MeshRenderer>(true)->material();
    }
};

TEST_F(TexAnimaTest, AFrameOfHalfASecondLeavesNinetyFivePercent) {
    TexAnima* decal = Take();
    Time::SetTimeScale(1.5f);
    Frames(1, 1.0 / 3.0);  // the longest frame (1/3 s) at time scale 1.5: 0.5 s of game time
    // Alpha falls by 0.1 per second of game time: 0.5 s takes 0.05 off 1.
    EXPECT_NEAR(decal->alpha, 0.95f, 1e-5f);
    EXPECT_NEAR(MaterialOf(decal)->color().a, 0.95f, 1e-5f);
}

TEST_F(TexAnimaTest, TheDecalShowsOneAtlasCellAndKeepsItWhenReused) {
    TexAnima* decal = Take();
    Frames(1);
    const int cell = decal->cellIndex;
    ASSERT_GE(cell, 0);
    ASSERT_LE(cell, 8);
    const Material* m = MaterialOf(decal);
    EXPECT_EQ(m->mainTextureScale(), Vector2(0.33f, 0.33f));
    // Column is cell % 3 and row is cell / 3 in integers, counted from the top. Cell 5 is column
    // 2, row 1, so the offset is (0.66, 0.34).
    EXPECT_EQ(m->mainTextureOffset(),
              Vector2(0.33f * static_cast<float>(cell % 3), 1.0f - 0.33f - 0.33f * (cell / 3)));
    ObjectBuffer::DestroyBufferObject(decal->gameObject());
    ASSERT_EQ(Take(), decal);
    Frames(1);
    EXPECT_EQ(decal->cellIndex, cell);
    EXPECT_GT(decal->alpha, 0.99f);  // full again at each use
}

TEST_F(TexAnimaTest, EveryCellComesUp) {
    std::set<int> cells;
    // Stops as soon as nine cells have been seen. If the cells are equally likely, the chance of
    // missing one in 200 draws is below one in a billion.
    for (int i = 0; i < 200 && cells.size() < 9; ++i) {
        GameObject* go = GameObject::Create("Decal");
        // Built directly, because a pooled decal keeps its first cell. It has no renderer beneath
        // it, so the cell must be chosen without one.
        auto* decal = go->AddComponent<TexAnima>();
        Frames(1);
        cells.insert(decal->cellIndex);
        Object::Destroy(go);
    }
    EXPECT_EQ(cells, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(TexAnimaTest, TheDecalFadesInTenSecondsInAnyStateAndStandsStillAtTimeScaleZero) {
    UIManager::gameState = UIManager::GameState::Pause;
    TexAnima* decal = Take();
    RunFor(4.0);
    Time::SetTimeScale(0.0f);
    RunFor(20.0);
    // 4 s of fading takes off 0.4, and the 20 s at time scale zero add nothing.
    EXPECT_NEAR(decal->alpha, 0.6f, 0.01f);
    Time::SetTimeScale(1.0f);
    RunFor(5.9);
    EXPECT_TRUE(decal->gameObject()->activeSelf());
    // Brings the running time from 9.9 s, where about 0.01 of alpha is left, to 10.1 s, past the
    // end of the fade.
    RunFor(0.2);
    EXPECT_FALSE(decal->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(decal->alpha, 0.0f);
}

}  // namespace
