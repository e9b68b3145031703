/*
 * Checks which material a ground object gets from the current level. Materials repeat every four
 * levels, counted from 1: level 5 gives (5 - 1) % 4 = 0, the first one, and level 10 gives the
 * second. Level 0 leaves the renderer's material as it was.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/Ground.h"
#include "flow/GameLevel.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {
class GroundTest : public EngineTest {
  protected:
    void TearDown() override {
        EngineTest::TearDown();
        // The level number is class-wide and would otherwise carry over into later tests.
        GameLevel::ResetClassState();
    }
};

TEST_F(GroundTest, TheGroundTakesTheMaterialOfItsLevelInTurnsOfFour) {
    struct Case {
        int level;
        const char* material;
    };
    const std::vector<Case> cases = {{1, "ground1"}, {2, "ground2"},  {4, "ground4"},
                                     {5, "ground1"}, {10, "ground2"}, {0, "before"}};
    for (const Case& c : cases) {
        GameLevel::current_level_id = c.level;
        GameObject* go = GameObject::Create("Ground");
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>("before"));
        // The component's list must be filled before the frame below, in which it picks its
        // material.
        auto* ground = go->AddComponent<Ground>();
        for (int i = 1; i <= 4; ++i)
            ground->mats.push_back(std::make_shared<Material>("ground" + std::to_string(i)));
        Frames(1);  // creation and first activation
        EXPECT_EQ(r->sharedMaterial()->name(), c.material) << "level " << c.level;
    }
}
}  // namespace
