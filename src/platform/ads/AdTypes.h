#pragma once
#include <functional>
#include <string>

// The request, sizes and event payloads of the advertising stand-in. It talks to no network and
// runs no outside code: every ad is a house card that the game's own backend draws.

// An ad request without keywords or targeting.
struct AdTargeting {};

enum class BannerEdge { Top, Bottom };

struct BannerSize {
    int width = 320;
    int height = 50;
    // The landscape banner size for a screen `width` pixels wide.
    static BannerSize FullWidth(int width);
};

struct AdLoadError {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// The five events banners and interstitials raise. Handlers run on the main thread.
struct AdEvents {
    std::function<void()> onLoaded;
    std::function<void(const AdLoadError&)> onLoadFailed;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeavingGame;
};
