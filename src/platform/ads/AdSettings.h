#pragma once
#include <string>

// The ad unit identifiers of this build. They are settings, read from "ads.cfg" in the
// persistent data folder (lines "banner=...", "interstitial=...", "rewarded=..."); an absent
// file or key keeps the default, which works offline with the house ads. An empty value is
// kept as empty, and a load with an empty identifier fails.
class AdSettings {
  public:
    static const std::string& bannerUnitId();
    static const std::string& interstitialUnitId();
    static const std::string& rewardedUnitId();
    // Reads the file again (a new data folder, tests).
    static void Reload();
};
