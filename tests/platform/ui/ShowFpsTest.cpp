/*
 * Checks that adding ShowFps sets the global target frame rate to 60 at once, and that disabling
 * it removes its label but leaves its own object alive.
 */
#include "platform/ui/ShowFps.h"

#include "platform/storage/Application.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UILabel.h"

namespace {
using UIShowFpsTest = UITest;

TEST_F(UIShowFpsTest, AsksFor60FramesAndDropsItsTextWhenDisabled) {
    const int before = Application::targetFrameRate;
    // Any value but 60 would do: the check then passes only if AddComponent itself sets the rate.
    Application::targetFrameRate = -1;
    GameObject* go = GameObject::Create("Fps", uiParent->transform());
    UILabel* text = GameObject::Create("Text", go->transform())->AddComponent<UILabel>();
    ShowFps* fps = go->AddComponent<ShowFps>();
    fps->gui = text;
    EXPECT_EQ(Application::targetFrameRate, 60);
    Frames(1);
    fps->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(fps->gui) << "the text element is gone";
    EXPECT_TRUE(go->alive());
    Application::targetFrameRate = before;
}
}  // namespace
