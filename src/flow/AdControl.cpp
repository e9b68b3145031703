#include "flow/AdControl.h"

#include <cstdio>

#include "data/DisplayLanguage.h"
#include "platform/ads/AdSettings.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/Application.h"
#include "platform/ui/Localization.h"

Ref<AdControl> AdControl::control;

AdControl::AdControl() = default;

std::string AdControl::LanguageFor(const std::string& systemLanguage) {
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified" ||
        systemLanguage == "ChineseTraditional")
        return "CN";
    return "EN";
}

void AdControl::Awake() {
    if (!control) {
        control = this;
        isControl_ = true;
        Object::DontDestroyOnLoad(gameObject());
        initAds();
        ShowBannerAD();
    } else {
        Object::Destroy(gameObject());
    }
    Language = LanguageFor(Application::systemLanguage());
    if (isControl_) {
        // The tables fix their currency words, and localised labels their texts, from it.
        DisplayLanguage::Set(Language);
        Localization::SetLanguage(Language == "CN" ? "Chinese" : "English");
    }
}

void AdControl::Start() {
    if (isControl_) loadInterstitialAd();
}

void AdControl::OnDestroy() {
    // Ads outlive the controller only in tests that reset the engine; silence their events.
    if (bannerView) bannerView->events = AdEvents();
    if (interstitial) interstitial->events = AdEvents();
    if (isControl_) control.reset();
}

AdEvents AdControl::Handlers() {
    AdEvents e;
    e.OnAdLoaded = [this] { HandleOnAdLoaded(); };
    e.OnAdFailedToLoad = [this](const AdFailedEventArgs& a) { HandleOnAdFailedToLoad(a); };
    e.OnAdOpening = [this] { HandleOnAdOpened(); };
    e.OnAdClosed = [this] { HandleOnAdClosed(); };
    e.OnAdLeavingApplication = [this] { HandleOnAdLeavingApplication(); };
    return e;
}

void AdControl::initAds() {
    MobileAds::Initialize([](const MobileAds::InitializationStatus&) {});
    Debug::Log("MobileAds initialized");
}

void AdControl::ShowBannerAD() {
    const AdSize size = AdSize::LandscapeAnchoredAdaptive(Screen::width());
    bannerView = std::make_shared<BannerView>(AdSettings::bannerUnitId(), size, AdPosition::Bottom);
    bannerView->events = Handlers();
    bannerView->LoadAd(AdRequest{});
}

void AdControl::RemoveBannerAD() {
    if (bannerView) bannerView->Destroy();
}

void AdControl::loadInterstitialAd() {
    // The previous interstitial is dropped, not destroyed.
    interstitial = std::make_shared<InterstitialAd>(AdSettings::interstitialUnitId());
    interstitial->events = Handlers();
    interstitial->LoadAd(AdRequest{});
}

void AdControl::showInterstitialAd() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        loadInterstitialAd();
}

void AdControl::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AdRequest{}, AdSettings::rewardedUnitId());
}

void AdControl::RewardAdEvent() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->OnAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    rewardBasedVideo->OnAdFailedToLoad = [this](const AdFailedEventArgs& a) {
        HandleRewardBasedVideoFailedToLoad(a);
    };
    rewardBasedVideo->OnAdOpening = [this] { HandleRewardBasedVideoOpened(); };
    rewardBasedVideo->OnAdStarted = [this] { HandleRewardBasedVideoStarted(); };
    rewardBasedVideo->OnAdRewarded = [this](const Reward& r) { HandleRewardBasedVideoRewarded(r); };
    rewardBasedVideo->OnAdClosed = [this] { HandleRewardBasedVideoClosed(); };
    rewardBasedVideo->OnAdLeavingApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
}

void AdControl::showRewardedAd() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}

void AdControl::HandleOnAdLoaded() {
    Debug::Log("HandleAdLoaded event received");
}
void AdControl::HandleOnAdFailedToLoad(const AdFailedEventArgs& args) {
    Debug::Log("HandleFailedToReceiveAd event received with message: " + args.Message);
}
void AdControl::HandleOnAdOpened() {
    Debug::Log("HandleAdOpened event received");
}
void AdControl::HandleOnAdClosed() {
    Debug::Log("HandleAdClosed event received");
    loadInterstitialAd();
}
void AdControl::HandleOnAdLeavingApplication() {
    Debug::Log("HandleAdLeavingApplication event received");
}
void AdControl::HandleRewardBasedVideoLoaded() {
    Debug::Log("HandleRewardBasedVideoLoaded event received");
}
void AdControl::HandleRewardBasedVideoFailedToLoad(const AdFailedEventArgs& args) {
    Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
}
void AdControl::HandleRewardBasedVideoOpened() {
    Debug::Log("HandleRewardBasedVideoOpened event received");
}
void AdControl::HandleRewardBasedVideoStarted() {
    Debug::Log("HandleRewardBasedVideoStarted event received");
}
void AdControl::HandleRewardBasedVideoRewarded(const Reward& reward) {
    char amount[64];
    std::snprintf(amount, sizeof amount, "%g", reward.Amount);
    Debug::Log(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " +
               reward.Type);
}
void AdControl::HandleRewardBasedVideoClosed() {
    Debug::Log("HandleRewardBasedVideoClosed event received");
    RequestRewardBasedVideo();
}
void AdControl::HandleRewardBasedVideoLeftApplication() {
    Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}
