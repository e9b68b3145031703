/*
 * Takes a full-screen ad through load, show and close and reads the result from the UI root's list
 * of screens. The tests create the UI root first, then give the ad half a second to load before
 * Show. Clicks go by object name through UIKit or as queued touches.
 */
#include "platform/ads/AdCard.h"
#include "platform/ads/Ads.h"
#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIRoot.h"

namespace {
class AdCardTest : public EngineTest {};

TEST_F(AdCardTest, ShownInterstitialPutsUpACardWhoseCloseButtonClosesTheAd) {
    UIRoot::Create();
    auto ad = std::make_shared<FullScreenAd>("house-interstitial");
    int closed = 0;
    ad->events.onClosed = [&] { ++closed; };
    ad->Load(AdTargeting{});
    RunFor(0.5);
    ad->Show();
    Frames(1);
    ASSERT_FALSE(UIRoot::Screens().empty());
    EXPECT_EQ(UIRoot::Screens().front()->name(), "AdCard");  // in front of everything

    std::string error;
    ASSERT_TRUE(UIKit::Click("AdClose", &error)) << error;
    Frames(1);
    // Exactly one: the click must not report the close twice.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(FullScreenAd::Showing(), nullptr);
    EXPECT_TRUE(UIRoot::Screens().empty());
    EXPECT_FALSE(UIKit::Click("AdClose", &error));
}

TEST_F(AdCardTest, AnAdClosedInCodeTakesItsCardDown) {
    UIRoot::Create();
    auto ad = std::make_shared<FullScreenAd>("house-interstitial");
    ad->Load(AdTargeting{});
    RunFor(0.5);
    ad->Show();
    // No frame runs between Show and Close, so the single frame after them must leave no card
    // behind.
    ad->Close();
    Frames(1);
    EXPECT_TRUE(UIRoot::Screens().empty());
}

// While the card is up the game behind it is stopped: game time stands still whatever scale is
// set meanwhile, and nothing behind the card takes a touch; closing it puts the scale last set
// in force.
TEST_F(AdCardTest, TheCardHoldsGameTimeAndTheInputUntilItCloses) {
    UIRoot* root = UIRoot::Create();
    GameObject* screen = GameObject::Create("Screen", root->uiParent.get());
    screen->transform()->SetLocalPosition({0, 0, -1});
    GameObject* button = GameObject::Create("Behind", screen->transform());
    button->AddComponent<UIBoxCollider>()->size = Vector3(100, 50, 0);
    button->AddComponent<UIButtonMessage>()->functionName = "ButtonMessage";
    const std::vector<std::string>& presses = button->AddComponent<UIRecorder>()->log;

    auto ad = std::make_shared<FullScreenAd>("house-interstitial");
    ad->Load(AdTargeting{});
    RunFor(0.5);
    // The scale is 0 at Show and 1 afterwards, so a card that put back the scale it found would
    // leave 0 at the end instead of 1.
    Time::SetTimeScale(0.0f);
    ad->Show();
    Time::SetTimeScale(1.0f);  // what the game asks for while the card is up
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Compared for equality later, so even one frame's advance of game time fails the test.
    const double before = Time::timeAsDouble();
    Input::QueueTouchDown(0, {640, 360});
    Input::QueueTouchUp(0, {640, 360});
    RunFor(1.0);
    EXPECT_EQ(Time::timeAsDouble(), before);
    EXPECT_TRUE(presses.empty());
    std::string error;
    EXPECT_FALSE(UIKit::Click("Behind", &error));

    ASSERT_TRUE(UIKit::Click("AdClose", &error)) << error;
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_GT(Time::timeAsDouble(), before);
    Input::QueueTouchDown(0, {640, 360});
    Input::QueueTouchUp(0, {640, 360});
    Frames(2);
    // One press, not two: the touch made while the card was up is dropped, not delivered late.
    EXPECT_EQ(presses.size(), 1u);
}
}  // namespace
