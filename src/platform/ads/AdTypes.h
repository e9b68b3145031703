#pragma once
#include <functional>
#include <string>

// The request, sizes and event payloads of the advertising stand-in. It talks to no network and
// runs no outside code: every ad is a house card that the game's own backend draws.

// An ad request without keywords or targeting.
struct AdRequest {};

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320;
    int height = 50;
    // The landscape banner size for a screen `width` pixels wide.
    static AdSize LandscapeAnchoredAdaptive(int width);
};

struct AdFailedEventArgs {
    std::string Message;
};

struct Reward {
    std::string Type;
    double Amount = 0.0;
};

// The five events banners and interstitials raise. Handlers run on the main thread.
struct AdEvents {
    std::function<void()> OnAdLoaded;
    std::function<void(const AdFailedEventArgs&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;
};
