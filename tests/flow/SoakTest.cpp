#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "support/GameFixture.h"

namespace {
// Twenty stages back to back: each is chosen from level selection, won, and left through the
// result screen's "Return". Between stages the number of live objects must not grow.
class SoakTest : public GameTest {
  protected:
    void SetUp() override {
        packaged_ = Resources::DefaultRoot();
        Resources::SetRoots({std::string(TANK_SCENARIOS) + "/road_win", packaged_});
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        Resources::SetRoots({packaged_});
    }
    void Click(const std::string& name) {
        std::string error;
        ASSERT_TRUE(UIKit::Click(name, &error)) << name << ": " << error;
        Frames(1);
    }
    // Runs frames until the game is in `state`, at most `seconds` of real time.
    bool RunUntil(UIManager::GameState state, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && UIManager::gameState != state; ++i)
            Frames(1);
        return UIManager::gameState == state;
    }
    std::string packaged_;
};

TEST_F(SoakTest, TwentyStagesBackToBackKeepTheObjectCount) {
    Launch();
    Click("StartGame");
    std::vector<int> counts;
    for (int stage = 0; stage < 20; ++stage) {
        SCOPED_TRACE(stage);
        Click("Level_1/SubLevel_1");
        ASSERT_TRUE(RunUntil(UIManager::GameState::run, 10));
        ASSERT_TRUE(RunUntil(UIManager::GameState::GameWin, 120));
        RunFor(0.5);
        Click("Return");
        ASSERT_TRUE(RunUntil(UIManager::GameState::SelectLevel, 5));
        std::string error;
        if (UIKit::Click("AdClose", &error)) Frames(1);
        RunFor(0.5);
        counts.push_back(World::Instance().objectCount());
    }
    for (size_t i = 1; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], counts[0]) << "after stage " << i;
}
}  // namespace
