// The shots of both sides as the GL renderer draws them through the battle camera, measured on
// the picture over the field: every kind of shot is a streak at least 4 pixels long on a 16:9 and
// on a 4:3 screen, even flying straight away from the camera, where its length is foreshortened.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/ObjectBuffer.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UIRoot.h"
#include "support/BattleDrawFixture.h"
#include "support/ScreenSizeName.h"

namespace {

class ProjectilesDrawTest : public BattleDrawTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        Screen::SetResolution(GetParam().first, GetParam().second);
        BattleDrawTest::SetUp();
        UIManager::gameState = UIManager::GameState::Pause;  // shots stay where they are put
        // The field alone, without the HUD over it.
        if (UIRoot* root = UIRoot::Instance()) root->gameObject()->SetActive(false);
    }
    void TearDown() override {
        BattleDrawTest::TearDown();
        Screen::SetResolution(1280, 720);
    }

    struct Streak {
        int w = 0, h = 0;  // the box of the pixels it changes
    };
    // Draws a shot of pool `key` put 20 units to the tank's right, flying toward `heading`
    // (degrees; 0 straight away from the camera), and measures the pixels it changes against
    // the same frame without it.
    Streak Measure(int key, float heading) {
        const Vector3 at = Tank()->transform()->position() + Vector3(20, 1, 0);
        GameObject* shot =
            ObjectBuffer::InstantiateObject(key, at, Quaternion::Euler(0, heading, 0));
        EXPECT_NE(shot, nullptr);
        if (!shot) return {};
        Frames(1);  // the shot takes its cell of the sheet
        frame.DrawAndRead();
        const std::vector<uint8_t> with = frame.pixels();
        ObjectBuffer::DestroyBufferObject(shot);
        frame.DrawAndRead();
        const std::vector<uint8_t>& without = frame.pixels();
        int x0 = frame.width(), y0 = frame.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const size_t i = (static_cast<size_t>(y) * frame.width() + x) * 4;
                int d = 0;
                for (size_t c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(with[i + c] - without[i + c]));
                if (d < 40) continue;  // a change that shows, not a faint tint
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        if (x1 < 0) return {};
        return {x1 - x0 + 1, y1 - y0 + 1};
    }
};

TEST_P(ProjectilesDrawTest, EveryShotIsAStreakAtLeastFourPixelsLong) {
    struct Kind {
        int key;
        const char* name;
    };
    const Kind kinds[] = {{13, "tier 0 shell"},   {14, "tier 1 shell"},  {15, "electricity shot"},
                          {16, "guided missile"}, {24, "enemy missile"}, {25, "enemy rocket"},
                          {26, "enemy shell"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Straight away from the camera its length runs up the screen; across the field, along it.
        const Streak away = Measure(k.key, 0.0f);
        EXPECT_GE(away.h, 4) << "flying away, " << away.w << " x " << away.h;
        EXPECT_GE(away.w, 2) << "flying away, " << away.w << " x " << away.h;
        const Streak across = Measure(k.key, 90.0f);
        EXPECT_GE(across.w, 8) << "flying across, " << across.w << " x " << across.h;
        EXPECT_GE(across.h, 2) << "flying across, " << across.w << " x " << across.h;
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ProjectilesDrawTest,
                         ::testing::Values(std::pair<int, int>(1280, 720),
                                           std::pair<int, int>(1024, 768)),
                         ScreenSizeName);

}  // namespace
