#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/runtime/Engine.h"

// The advertising SDK stand-in. A load completes on the main thread a short real-time delay
// after it was asked for: it succeeds when the ad unit identifier is set and fails with a
// clear message when it is empty. Nothing leaves the machine.
class MobileAds {
  public:
    struct InitializationStatus {};
    // Starts the SDK; the callback runs on a later frame.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool initialized();

    // Real seconds a load takes.
    static constexpr double kLoadDelay = 0.25;
};

// A banner strip. Once loaded it shows, unless it was hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    AdEvents events;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool loaded() const { return loaded_; }
    // On screen: loaded, not hidden, not destroyed.
    bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    const std::string& adUnitId() const { return adUnitId_; }

    // The banner the backend draws (the newest one that is visible), or none.
    static BannerView* Visible();

  private:
    friend class AdsSystem;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

// A full-screen card between stages, with a close button.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
  public:
    explicit InterstitialAd(std::string adUnitId);
    AdEvents events;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !shown_; }
    // Opens the card (raises opening); does nothing unless it has loaded.
    void Show();
    // The card's close button: closes the card (raises closed).
    void Close();
    void Destroy() { destroyed_ = true; }
    bool showing() const { return showing_; }

    // The card that is open, or none.
    static InterstitialAd* Showing();

  private:
    friend class AdsSystem;
    std::string adUnitId_;
    bool loaded_ = false;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

// The rewarded video. The game declares it but never loads or shows one.
class RewardBasedVideoAd {
  public:
    static RewardBasedVideoAd& Instance();
    std::function<void()> OnAdLoaded;
    std::function<void(const AdFailedEventArgs&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdStarted;
    std::function<void(const Reward&)> OnAdRewarded;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    void Show();

  private:
    friend class AdsSystem;
    bool loaded_ = false;
};
