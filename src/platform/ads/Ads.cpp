#include "platform/ads/Ads.h"

#include <algorithm>
#include <vector>

#include "platform/ads/AdCard.h"
#include "platform/runtime/Time.h"

// Runs pending loads and the initialisation callback on the main thread, at the end of the
// frame in which their delay has passed.
class AdsSystem : public EngineSystem {
  public:
    static AdsSystem& Instance() {
        static AdsSystem s;
        return s;
    }

    struct Pending {
        double due;
        std::function<void()> complete;
    };
    std::vector<Pending> pending;
    std::vector<std::weak_ptr<BannerView>> banners;
    std::weak_ptr<InterstitialAd> showing;
    bool initialized = false;

    void Add(double delay, std::function<void()> complete) {
        pending.push_back({Time::realtimeAsDouble() + delay, std::move(complete)});
    }

    void EndFrame() override {
        const double now = Time::realtimeAsDouble() + 1e-9;
        // Completions may queue more work; take the due ones out first.
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& p : due) p.complete();
    }

    // Completes a load: success with an identifier, a clear failure without one.
    static void FinishLoad(const std::string& unit, bool& loaded,
                           const std::function<void()>& onLoaded,
                           const std::function<void(const AdFailedEventArgs&)>& onFailed) {
        if (unit.empty()) {
            if (onFailed) onFailed(AdFailedEventArgs{"no ad unit identifier is configured"});
            return;
        }
        loaded = true;
        if (onLoaded) onLoaded();
    }

    template <class Ad>
    void ScheduleLoad(const std::shared_ptr<Ad>& ad, const std::string& unit) {
        std::weak_ptr<Ad> weak = ad;
        Add(MobileAds::kLoadDelay, [weak, unit] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            FinishLoad(unit, self->loaded_, self->events.OnAdLoaded, self->events.OnAdFailedToLoad);
        });
    }

    void Reset() override {
        pending.clear();
        banners.clear();
        showing.reset();
        initialized = false;
        RewardBasedVideoAd::Instance() = RewardBasedVideoAd();
    }

  private:
    AdsSystem() { Engine::Instance().AddSystem(this); }
};

AdSize AdSize::LandscapeAnchoredAdaptive(int width) {
    // Landscape phones get a slim strip: about an eighth of the width tall, within limits.
    AdSize s;
    s.width = width;
    s.height = std::clamp(width / 16, 32, 90);
    return s;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdsSystem::Instance().Add(0.0, [cb = std::move(onComplete)] {
        AdsSystem::Instance().initialized = true;
        if (cb) cb(InitializationStatus{});
    });
}

bool MobileAds::initialized() {
    return AdsSystem::Instance().initialized;
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
    auto self = shared_from_this();
    AdsSystem::Instance().banners.push_back(self);
    AdsSystem::Instance().ScheduleLoad(self, adUnitId_);
}

void BannerView::Show() {
    hidden_ = false;
}
void BannerView::Hide() {
    hidden_ = true;
}
void BannerView::Destroy() {
    destroyed_ = true;
}

BannerView* BannerView::Visible() {
    auto& list = AdsSystem::Instance().banners;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto b = it->lock(); b && b->visible()) return b.get();
    return nullptr;
}

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
    AdsSystem::Instance().ScheduleLoad(shared_from_this(), adUnitId_);
}

void InterstitialAd::Show() {
    if (!IsLoaded() || destroyed_) return;
    shown_ = true;
    showing_ = true;
    AdsSystem::Instance().showing = shared_from_this();
    AdCard::Open(shared_from_this());
    if (events.OnAdOpening) events.OnAdOpening();
}

void InterstitialAd::Close() {
    if (!showing_) return;
    showing_ = false;
    AdsSystem::Instance().showing.reset();
    AdCard::Dismiss();
    // Keep this ad alive while the handler replaces it.
    auto keep = shared_from_this();
    if (events.OnAdClosed) events.OnAdClosed();
}

InterstitialAd* InterstitialAd::Showing() {
    auto ad = AdsSystem::Instance().showing.lock();
    return ad && ad->showing_ ? ad.get() : nullptr;
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd ad;
    return ad;
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
    AdsSystem::Instance().Add(MobileAds::kLoadDelay, [adUnitId] {
        RewardBasedVideoAd& ad = RewardBasedVideoAd::Instance();
        AdsSystem::FinishLoad(adUnitId, ad.loaded_, ad.OnAdLoaded, ad.OnAdFailedToLoad);
    });
}

void RewardBasedVideoAd::Show() {
    if (!loaded_) return;
    loaded_ = false;
    if (OnAdOpening) OnAdOpening();
    if (OnAdStarted) OnAdStarted();
}
