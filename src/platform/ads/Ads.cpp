/*
 * Simulates ad loading and display with a queue of delayed callbacks and a few flags on each ad.
 * Load puts a completion in the AdServiceSystem queue, and EndFrame runs it once its real-time
 * delay has passed, which sets the ad's loaded flag and raises its event. Banners are then found
 * by the backend through Visible, while a full-screen ad opens an AdCard when it is shown. The
 * system keeps only weak references to banners and full-screen ads, so the game must hold its own
 * shared_ptr to them.
 */
#include "platform/ads/Ads.h"

#include <algorithm>
#include <vector>

#include "platform/ads/AdCard.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UIRoot.h"

// Runs pending loads and the initialisation callback on the main thread, at the end of the
// frame in which their delay has passed.
class AdServiceSystem : public EngineSystem {
  public:
    // The constructor registers the system with the engine, so this first happens when some ad
    // call needs it.
    static AdServiceSystem& Instance() {
        static AdServiceSystem s;
        return s;
    }

    struct Pending {
        double due;
        std::function<void()> complete;
    };
    std::vector<Pending> pending;
    std::vector<std::weak_ptr<AdBanner>> banners;
    std::weak_ptr<FullScreenAd> showing;
    bool initialized = false;

    void Add(double delay, std::function<void()> complete) {
        pending.push_back({Time::realtimeAsDouble() + delay, std::move(complete)});
    }

    void EndFrame() override {
        // The small margin lets an entry run whose due time differs from the clock by rounding
        // alone.
        const double now = Time::realtimeAsDouble() + 1e-9;
        // Completions may queue more work; take the due ones out first.
        std::vector<Pending> due;
        // Due entries move out in queue order, which is the order they were added in and not the
        // order of their due times. Running them inside this loop would let a completion that
        // calls Add invalidate the iterator.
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
                           const std::function<void(const AdLoadError&)>& onFailed) {
        // A failure leaves `loaded` as it was. Both handlers are optional.
        if (unit.empty()) {
            if (onFailed) onFailed(AdLoadError{"no ad unit identifier is configured"});
            return;
        }
        loaded = true;
        if (onLoaded) onLoaded();
    }

    template <class Ad>
    void ScheduleLoad(const std::shared_ptr<Ad>& ad, const std::string& unit) {
        // A weak reference, so a queued load does not keep alive an ad that the game has let go.
        // The events are read when the load completes, so handlers set during the delay still
        // count.
        std::weak_ptr<Ad> weak = ad;
        Add(AdService::kLoadDelay, [weak, unit] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            FinishLoad(unit, self->loaded_, self->events.onLoaded, self->events.onLoadFailed);
        });
    }

    void Reset() override {
        pending.clear();
        banners.clear();
        showing.reset();
        initialized = false;
        // Assigning a fresh object also drops the handlers the game had set. The house text lives
        // outside this system and survives a reset.
        RewardedVideo::Instance() = RewardedVideo();
    }

  private:
    AdServiceSystem() { Engine::Instance().AddSystem(this); }
};

BannerSize BannerSize::FullWidth(int width) {
    // Landscape phones get a slim strip: about an eighth of the width tall, within limits.
    BannerSize s;
    s.width = width;
    // Integer division, then limits: a width of 1280 gives 80, 320 gives 20 and is raised to 32,
    // 1920 gives 120 and is cut to 90.
    s.height = std::clamp(width / 16, 32, 90);
    return s;
}

void AdService::Initialize(std::function<void(const Status&)> onComplete) {
    // Even with no delay the callback goes through the queue, so it runs in EndFrame and not
    // inside this call. The flag is set first, so the callback already sees initialized() as true.
    AdServiceSystem::Instance().Add(0.0, [cb = std::move(onComplete)] {
        AdServiceSystem::Instance().initialized = true;
        if (cb) cb(Status{});
    });
}

bool AdService::initialized() {
    return AdServiceSystem::Instance().initialized;
}

namespace {
std::string& houseLine() {
    static std::string line = "Tank \xE2\x80\x94 house ad";
    return line;
}
}  // namespace

const std::string& AdService::houseText() {
    return houseLine();
}

void AdService::SetHouseText(std::string text) {
    houseLine() = std::move(text);
}

AdBanner::AdBanner(std::string adUnitId, BannerSize size, BannerEdge position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void AdBanner::Load(const AdTargeting&) {
    // The screens keep clear of the strip that a shown banner covers (as the backend draws it:
    // full width, at most the screen's height).
    UIRoot::SetCoverSource([] {
        UIRoot::Cover cover;
        if (const AdBanner* banner = Visible()) {
            const float h = static_cast<float>(std::min(banner->size().height, Screen::height()));
            (banner->position() == BannerEdge::Top ? cover.top : cover.bottom) = h;
        }
        return cover;
    });
    // Needs a banner owned by a shared_ptr; shared_from_this throws on one that is not.
    auto self = shared_from_this();
    AdServiceSystem::Instance().banners.push_back(self);
    AdServiceSystem::Instance().ScheduleLoad(self, adUnitId_);
}

void AdBanner::Show() {
    // Changes the flag only: a banner that has not loaded yet appears when its load completes,
    // unless it is hidden again before then.
    hidden_ = false;
}
void AdBanner::Hide() {
    hidden_ = true;
}
void AdBanner::Destroy() {
    // A load still in the queue sees this flag and ends without raising an event.
    destroyed_ = true;
}

AdBanner* AdBanner::Visible() {
    // Walks from the latest Load call backwards, so a newer visible banner wins over an older one.
    // The result is a plain pointer that lives only as long as the game's own shared_ptr.
    auto& list = AdServiceSystem::Instance().banners;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto b = it->lock(); b && b->visible()) return b.get();
    return nullptr;
}

FullScreenAd::FullScreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

void FullScreenAd::Load(const AdTargeting&) {
    AdServiceSystem::Instance().ScheduleLoad(shared_from_this(), adUnitId_);
}

void FullScreenAd::Show() {
    // Neither Load nor Close clears shown_, so one object opens at most once and the next ad needs
    // a new FullScreenAd.
    if (!IsReady() || destroyed_) return;
    shown_ = true;
    showing_ = true;
    AdServiceSystem::Instance().showing = shared_from_this();
    AdCard::Open(shared_from_this());
    if (events.onOpening) events.onOpening();
}

void FullScreenAd::Close() {
    // Makes a second close do nothing, so the closed event is raised once. The state is cleared
    // and the card dismissed before the handler runs, so the handler can show another ad at once.
    if (!showing_) return;
    showing_ = false;
    AdServiceSystem::Instance().showing.reset();
    AdCard::Dismiss();
    // Keep this ad alive while the handler replaces it.
    auto keep = shared_from_this();
    if (events.onClosed) events.onClosed();
}

FullScreenAd* FullScreenAd::Showing() {
    auto ad = AdServiceSystem::Instance().showing.lock();
    return ad && ad->showing_ ? ad.get() : nullptr;
}

RewardedVideo& RewardedVideo::Instance() {
    static RewardedVideo ad;
    return ad;
}

void RewardedVideo::Load(const AdTargeting&, const std::string& adUnitId) {
    AdServiceSystem::Instance().Add(AdService::kLoadDelay, [adUnitId] {
        // Looked up on completion, so a handler assigned after Load is still called.
        RewardedVideo& ad = RewardedVideo::Instance();
        AdServiceSystem::FinishLoad(adUnitId, ad.loaded_, ad.onLoaded, ad.onLoadFailed);
    });
}

void RewardedVideo::Show() {
    if (!loaded_) return;
    // One load pays for one showing; IsReady is false again before the handlers run, so they may
    // ask for the next load.
    loaded_ = false;
    if (onOpening) onOpening();
    if (onStarted) onStarted();
}
