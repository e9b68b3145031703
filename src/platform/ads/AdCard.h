#pragma once
#include <memory>

#include "platform/runtime/SteppedBehaviour.h"

class FullScreenAd;

// The full-screen house card of an interstitial: a UI screen in front of everything, named
// "AdCard", with a close button named "AdClose". Closing it closes the ad (which raises the
// ad's closed event). It takes the pointer while it is up but stops nothing else: the game's
// frames, scene loads and timed sequences go on under it.
class AdCard : public SteppedBehaviour {
  public:
    AdCard();
    // Puts the card up for `ad` under the UI root; does nothing without a UI root.
    static void Open(const std::shared_ptr<FullScreenAd>& ad);
    // Takes the card down (the ad was closed).
    static void Dismiss();

    static constexpr float kDepth = -5000.0f;  // in front of every screen

  private:
    void ButtonMessage(GameObject* button);
    std::weak_ptr<FullScreenAd> ad_;
};
