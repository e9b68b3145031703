/*
 * Runs the advertising from whichever controller first claims the static control reference. Awake
 * starts the service, requests the banner and fixes the language; Start requests the first
 * interstitial. The banner and the interstitial report through the same set of handlers, which
 * mostly log, but a close event also requests the next interstitial. The rewarded-video methods do
 * nothing while their pointer is null.
 */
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
    // The match is on exact names, so an empty or unknown name falls through to "EN".
    if (systemLanguage == "Chinese" || systemLanguage == "ChineseSimplified" ||
        systemLanguage == "ChineseTraditional")
        return "CN";
    return "EN";
}

void AdControl::Awake() {
    if (!control) {
        // Claiming control comes first, so a controller that wakes later takes the other branch.
        // The claimed object is kept across scene loads, and isControl_ records the claim for
        // Start and OnDestroy.
        control = this;
        isControl_ = true;
        Object::DontDestroyOnLoad(gameObject());
        initAds();
        ShowBannerAD();
    } else {
        Object::Destroy(gameObject());
    }
    // A duplicate still reaches this line after asking for its own destruction. It fills in its
    // own Language, but the isControl_ test below keeps it from setting the shared language again.
    Language = LanguageFor(Application::systemLanguage());
    if (isControl_) {
        // The tables fix their currency words, and localised labels their texts, from it.
        DisplayLanguage::Set(Language);
        // The language must be set before Localization::Get looks up the house text, or that text
        // would come from the previous language.
        Localization::SetLanguage(Language == "CN" ? "Chinese" : "English");
        // The house ads of the stand-in speak the same language as every screen.
        AdService::SetHouseText(Localization::Get("Ads.House"));
    }
}

void AdControl::Start() {
    if (isControl_) loadInterstitialAd();
}

// The handlers hold a plain pointer to this controller, so both ads are given empty event sets
// before it goes. The isControl_ test keeps a dying duplicate from clearing the reference to the
// real controller.
void AdControl::OnDestroy() {
    // Ads outlive the controller only in tests that reset the engine; silence their events.
    if (bannerView) bannerView->events = AdEvents();
    if (interstitial) interstitial->events = AdEvents();
    if (isControl_) control.reset();
}

// Builds a fresh set on each call; the lambdas capture this, so they may be called only while the
// controller exists.
AdEvents AdControl::Handlers() {
    AdEvents e;
    e.onLoaded = [this] { HandleOnAdLoaded(); };
    e.onLoadFailed = [this](const AdLoadError& a) { HandleOnAdFailedToLoad(a); };
    e.onOpening = [this] { HandleOnAdOpened(); };
    e.onClosed = [this] { HandleOnAdClosed(); };
    e.onLeavingGame = [this] { HandleOnAdLeavingApplication(); };
    return e;
}

void AdControl::initAds() {
    AdService::Initialize([](const AdService::Status&) {});
    Debug::Log("Advertising stand-in started");
}

void AdControl::ShowBannerAD() {
    // The width is read once here; a later change of screen size does not reach this banner.
    const BannerSize size = BannerSize::FullWidth(Screen::width());
    bannerView = std::make_shared<AdBanner>(AdSettings::bannerUnitId(), size, BannerEdge::Bottom);
    // The handlers are attached before Load, so even a result reported during that call is logged.
    bannerView->events = Handlers();
    bannerView->Load(AdTargeting{});
}

void AdControl::RemoveBannerAD() {
    // bannerView still points at the destroyed banner afterwards; ShowBannerAD puts a new one in
    // its place.
    if (bannerView) bannerView->Destroy();
}

void AdControl::loadInterstitialAd() {
    // The previous interstitial is dropped, not destroyed.
    interstitial = std::make_shared<FullScreenAd>(AdSettings::interstitialUnitId());
    interstitial->events = Handlers();
    interstitial->Load(AdTargeting{});
}

void AdControl::showInterstitialAd() {
    // When nothing is ready, this call shows no ad and only requests one, replacing any
    // interstitial still held, so a later call can show it.
    if (interstitial && interstitial->IsReady())
        interstitial->Show();
    else
        loadInterstitialAd();
}

void AdControl::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->Load(AdTargeting{}, AdSettings::rewardedUnitId());
}

void AdControl::RewardAdEvent() {
    // The callbacks go straight onto the video object, so it must be assigned before this is
    // called.
    if (!rewardBasedVideo) return;
    rewardBasedVideo->onLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    rewardBasedVideo->onLoadFailed = [this](const AdLoadError& a) {
        HandleRewardBasedVideoFailedToLoad(a);
    };
    rewardBasedVideo->onOpening = [this] { HandleRewardBasedVideoOpened(); };
    rewardBasedVideo->onStarted = [this] { HandleRewardBasedVideoStarted(); };
    rewardBasedVideo->onRewarded = [this](const Reward& r) { HandleRewardBasedVideoRewarded(r); };
    rewardBasedVideo->onClosed = [this] { HandleRewardBasedVideoClosed(); };
    rewardBasedVideo->onLeavingGame = [this] { HandleRewardBasedVideoLeftApplication(); };
}

void AdControl::showRewardedAd() {
    // Unlike showInterstitialAd, a video that is not ready is not requested here;
    // RequestRewardBasedVideo does that.
    if (rewardBasedVideo && rewardBasedVideo->IsReady()) rewardBasedVideo->Show();
}

void AdControl::HandleOnAdLoaded() {
    Debug::Log("HandleAdLoaded event received");
}
void AdControl::HandleOnAdFailedToLoad(const AdLoadError& args) {
    Debug::Log("HandleFailedToReceiveAd event received with message: " + args.message);
}
void AdControl::HandleOnAdOpened() {
    Debug::Log("HandleAdOpened event received");
}
void AdControl::HandleOnAdClosed() {
    Debug::Log("HandleAdClosed event received");
    // The banner shares this handler, so its close event also replaces the interstitial.
    loadInterstitialAd();
}
void AdControl::HandleOnAdLeavingApplication() {
    Debug::Log("HandleAdLeavingApplication event received");
}
void AdControl::HandleRewardBasedVideoLoaded() {
    Debug::Log("HandleRewardBasedVideoLoaded event received");
}
void AdControl::HandleRewardBasedVideoFailedToLoad(const AdLoadError& args) {
    Debug::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}
void AdControl::HandleRewardBasedVideoOpened() {
    Debug::Log("HandleRewardBasedVideoOpened event received");
}
void AdControl::HandleRewardBasedVideoStarted() {
    Debug::Log("HandleRewardBasedVideoStarted event received");
}
void AdControl::HandleRewardBasedVideoRewarded(const Reward& reward) {
    char amount[64];
    // "%g" drops trailing zeros, so an amount of 10 is logged as "10" rather than "10.000000". Its
    // short output fits the buffer with room to spare.
    std::snprintf(amount, sizeof amount, "%g", reward.amount);
    Debug::Log(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " +
               reward.type);
}
void AdControl::HandleRewardBasedVideoClosed() {
    Debug::Log("HandleRewardBasedVideoClosed event received");
    // A shown video is used up, so the next one is requested as soon as this one closes.
    RequestRewardBasedVideo();
}
void AdControl::HandleRewardBasedVideoLeftApplication() {
    Debug::Log("HandleRewardBasedVideoLeftApplication event received");
}
