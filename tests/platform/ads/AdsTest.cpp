#include "platform/ads/Ads.h"

#include "platform/runtime/Screen.h"
#include "platform/ui/UIRoot.h"
#include "support/EngineFixture.h"

namespace {
class AdsTest : public EngineTest {
  protected:
    void TearDown() override {
        EngineTest::TearDown();
        UIRoot::SetCoverSource({});
        Screen::SetResolution(1280, 720);
    }
};

// The screens keep clear of the strip a banner covers only while it shows: once loaded and
// until it is hidden or destroyed, at the edge it was placed at.
TEST_F(AdsTest, AShownBannerCoversItsStripOfTheScreen) {
    Screen::SetResolution(1280, 720);
    auto low =
        std::make_shared<AdBanner>("house-banner", BannerSize::FullWidth(1280), BannerEdge::Bottom);
    low->Load(AdTargeting{});
    EXPECT_EQ(UIRoot::Covered().bottom, 0.0f) << "not loaded yet";
    RunFor(0.5);
    ASSERT_EQ(AdBanner::Visible(), low.get());
    EXPECT_EQ(UIRoot::Covered().bottom, static_cast<float>(low->size().height));
    EXPECT_EQ(UIRoot::Covered().top, 0.0f);
    EXPECT_EQ(UIRoot::FreePixels().height, 720.0f - low->size().height);
    low->Hide();
    EXPECT_EQ(UIRoot::Covered().bottom, 0.0f);
    low->Show();
    EXPECT_GT(UIRoot::Covered().bottom, 0.0f);
    low->Destroy();
    EXPECT_EQ(UIRoot::Covered().bottom, 0.0f);

    auto high =
        std::make_shared<AdBanner>("house-banner", BannerSize::FullWidth(1280), BannerEdge::Top);
    high->Load(AdTargeting{});
    RunFor(0.5);
    EXPECT_EQ(UIRoot::Covered().top, static_cast<float>(high->size().height));
    EXPECT_EQ(UIRoot::Covered().bottom, 0.0f);
    high->Destroy();
}
}  // namespace
