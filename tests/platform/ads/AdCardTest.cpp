#include "platform/ads/AdCard.h"
#include "platform/ads/Ads.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIRoot.h"
#include "support/EngineFixture.h"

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
    ad->Close();
    Frames(1);
    EXPECT_TRUE(UIRoot::Screens().empty());
}
}  // namespace
