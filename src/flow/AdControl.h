#pragma once
#include <memory>
#include <string>

#include "platform/ads/Ads.h"
#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

// The one advertising controller, on an object of its own that survives scene loads. It starts
// the advertising SDK, shows a banner at the bottom of the screen, keeps an interstitial loaded
// for the breaks between stages and logs every advertising event. It also holds the game's
// display language switch, fixed from the system language when the controller is made.
class AdControl : public SteppedBehaviour {
  public:
    AdControl();

    // The single controller; none until the first one is created.
    static Ref<AdControl> control;

    std::shared_ptr<AdBanner> bannerView;
    std::shared_ptr<FullScreenAd> interstitial;
    RewardedVideo* rewardBasedVideo = nullptr;  // never assigned
    // "CN" for a Chinese system language (any variety), "EN" for every other.
    std::string Language;

    // "CN" or "EN" for a system language name.
    static std::string LanguageFor(const std::string& systemLanguage);

    void initAds();
    void ShowBannerAD();
    void RemoveBannerAD();
    void loadInterstitialAd();
    void showInterstitialAd();
    void RequestRewardBasedVideo();
    void RewardAdEvent();
    void showRewardedAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const AdLoadError& args);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const AdLoadError& args);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

  protected:
    // Creation: the single-instance set-up, the language, then (first controller only) the SDK
    // and the banner.
    void Awake() override;
    // First activation: the first interstitial.
    void Start() override;
    void OnDestroy() override;

  private:
    AdEvents Handlers();
    bool isControl_ = false;
};
