#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/runtime/Engine.h"

// The advertising SDK stand-in. A load completes on the main thread a short real-time delay
// after it was asked for: it succeeds when the ad unit identifier is set and fails with a
// clear message when it is empty. Nothing leaves the machine.
class AdService {
  public:
    struct Status {};
    // Starts the SDK; the callback runs on a later frame.
    static void Initialize(std::function<void(const Status&)> onComplete);
    static bool initialized();

    // Real seconds a load takes.
    static constexpr double kLoadDelay = 0.25;

    // The line that the stand-in's house ads show, on the banner strip and on the full-screen
    // card alike; the game gives it in the player's language.
    static const std::string& houseText();
    static void SetHouseText(std::string text);
};

// A banner strip. Once loaded it shows, unless it was hidden; while it shows, the screens keep
// clear of the strip it covers (UIRoot::Covered).
class AdBanner : public std::enable_shared_from_this<AdBanner> {
  public:
    AdBanner(std::string adUnitId, BannerSize size, BannerEdge position);
    AdEvents events;

    void Load(const AdTargeting& request);
    void Show();
    void Hide();
    void Destroy();

    bool loaded() const { return loaded_; }
    // On screen: loaded, not hidden, not destroyed.
    bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
    BannerSize size() const { return size_; }
    BannerEdge position() const { return position_; }
    const std::string& adUnitId() const { return adUnitId_; }

    // The banner the backend draws (the newest one that is visible), or none.
    static AdBanner* Visible();

  private:
    friend class AdServiceSystem;
    std::string adUnitId_;
    BannerSize size_;
    BannerEdge position_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
};

// A full-screen card between stages, with a close button.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    explicit FullScreenAd(std::string adUnitId);
    AdEvents events;

    void Load(const AdTargeting& request);
    bool IsReady() const { return loaded_ && !shown_; }
    // Opens the card (raises opening); does nothing unless it has loaded.
    void Show();
    // The card's close button: closes the card (raises closed).
    void Close();
    void Destroy() { destroyed_ = true; }
    bool showing() const { return showing_; }

    // The card that is open, or none.
    static FullScreenAd* Showing();

  private:
    friend class AdServiceSystem;
    std::string adUnitId_;
    bool loaded_ = false;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
};

// The rewarded video. The game declares it but never loads or shows one.
class RewardedVideo {
  public:
    static RewardedVideo& Instance();
    std::function<void()> onLoaded;
    std::function<void(const AdLoadError&)> onLoadFailed;
    std::function<void()> onOpening;
    std::function<void()> onStarted;
    std::function<void(const Reward&)> onRewarded;
    std::function<void()> onClosed;
    std::function<void()> onLeavingGame;

    void Load(const AdTargeting& request, const std::string& adUnitId);
    bool IsReady() const { return loaded_; }
    void Show();

  private:
    friend class AdServiceSystem;
    bool loaded_ = false;
};
