/*
 * Checks a beam stretched between two transforms: its life, its texture animation and its mesh.
 * MakeBeam sets up both ends and the component, and the tests then step frames and read the
 * component's public state. The beam passes through two states, a head running toward the far end
 * ("move1") and a fade ("move2"), after which it destroys itself. It also goes, along with its two
 * marker objects, when an end is switched off.
 */
#include <cmath>
#include <vector>

#include "battle/effects/Line.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {
class LineTest : public EngineTest {
  protected:
    // A beam from `from` toward `to` at the world origin, as the chain makes it.
    Line* MakeBeam(Vector3 from, Vector3 to) {
        a_ = GameObject::Create("A");
        a_->transform()->SetPosition(from);
        b_ = GameObject::Create("B");
        b_->transform()->SetPosition(to);
        GameObject* go = GameObject::Create("Beam");
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>("Beam", "Additive"));
        Line* line = go->AddComponent<Line>();
        line->point[0] = a_->transform();
        line->point[1] = b_->transform();
        return line;
    }
    static Material* Mat(Line* l) { return l->lineRender->material(); }
    // Skips objects that are no longer alive but may still be listed in the world.
    static bool Exists(const char* name) {
        for (GameObject* go : World::Instance().Objects())
            if (go->alive() && go->name() == name) return true;
        return false;
    }
    GameObject* a_ = nullptr;
    GameObject* b_ = nullptr;
};

TEST_F(LineTest, ABeamWhoseEndIsSwitchedOffGoesWithItsMarkers) {
    // A Ref, since the beam destroys itself during the test and the pointer must then read as
    // false.
    Ref<Line> line = MakeBeam({0, 0, 0}, {30, 0, 0});
    Frames(2);
    ASSERT_TRUE(Exists("point1"));
    ASSERT_TRUE(Exists("point2"));
    a_->SetActive(false);
    Frames(1);
    EXPECT_FALSE(line);
    EXPECT_FALSE(Exists("point1"));
    EXPECT_FALSE(Exists("point2"));
}

TEST_F(LineTest, TheHeadRunsAt180UnitsASecondThenTheBeamFadesInTwoThirdsOfASecond) {
    Ref<Line> line = MakeBeam({0, 0, 0}, {60, 0, 0});
    Frames(1);  // first activation: the head starts 2 units above point[0]
    double reached = -1, gone = -1;
    // The beam should be gone after about one second; the frame limit stops the loop if it never
    // goes.
    for (int f = 0; f < 120 && line; ++f) {
        Frames(1);
        // The beam may have gone in the frame just run, so it is tested before its state is read.
        if (reached < 0 && line && line->moveState == "move2") reached = Time::time();
        if (!line) gone = Time::time();
    }
    ASSERT_GT(reached, 0);
    ASSERT_GT(gone, 0);
    // One frame of start-up plus 57 units at 180 a second gives about 0.33 s. The run ends 3 units
    // short of the full 60.
    EXPECT_NEAR(reached, 1.0 / 60 + (60.0 - 3.0) / 180.0, 2.0 / 60);
    EXPECT_NEAR(gone - reached, 2.0 / 3.0, 2.0 / 60);
}

TEST_F(LineTest, TheTextureStripStepsThroughSixFramesFromTheTop) {
    Line* line = MakeBeam({0, 0, 0}, {600, 0, 0});  // long enough to stay in "move1"
    Frames(1);
    // The material's own offset must stay in place until the strip makes its first step.
    const Vector2 own = Mat(line)->mainTextureOffset();
    std::vector<int> frames;
    int last = line->frameIndex;
    for (int f = 0; f < 50; ++f) {
        Frames(1);
        if (line->frameIndex != last) frames.push_back(last = line->frameIndex);
        if (frames.empty()) {
            EXPECT_EQ(Mat(line)->mainTextureOffset(), own);
        }
    }
    // Seven steps are needed to see the index wrap from 5 to 0 and go on to 1.
    ASSERT_GE(frames.size(), 7u);
    const std::vector<int> expected = {1, 2, 3, 4, 5, 0, 1};
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 7), expected);
    EXPECT_EQ(Mat(line)->mainTextureScale(), Vector2(1, 1.0f / 6));
    const float k = static_cast<float>(line->frameIndex);
    // Frame 0 sits at the top with an offset of 5/6, and frame 5 at the bottom with 0.
    EXPECT_NEAR(Mat(line)->mainTextureOffset().y, 1 - 1.0f / 6 - k / 6, 1e-5f);
}

TEST_F(LineTest, TheStripSpansBothEndsAcrossTheDirectionOfTheHead) {
    Line* line = MakeBeam({0, 0, 0}, {0, 0, 40});
    Frames(3);
    const std::vector<Vector3>& v = line->lineRender->mesh()->vertices();
    ASSERT_EQ(v.size(), 4u);
    // The head runs along +z (2 units up), so the width lies along x.
    EXPECT_NEAR(v[0].z, 0.0f, 1e-4f);
    EXPECT_NEAR(v[2].z, 40.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(v[0].x - v[1].x), 2.0f, 0.1f);
    // Two triangles that share the edge from vertex 0 to vertex 3.
    EXPECT_EQ(line->lineRender->mesh()->triangles(), (std::vector<int>{2, 0, 3, 3, 0, 1}));
}
}  // namespace
