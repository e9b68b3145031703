#pragma once
#include <memory>

#include "platform/runtime/SteppedBehaviour.h"

class FullScreenAd;

// The full-screen house card of an interstitial: a UI screen in front of everything, named
// "AdCard", with a close button named "AdClose". Closing it closes the ad (which raises the
// ad's closed event). While it is up it owns the input (a modal screen: every touch and the
// back key) and holds game time still, as a phone stops the game behind a full-screen ad:
// the time scale reads 0, and the scale the game sets meanwhile takes effect once the card
// is gone. Frames, scene loads and real-time waits go on under it.
class AdCard : public SteppedBehaviour {
  public:
    AdCard();
    // Puts the card up for `ad` under the UI root; does nothing without a UI root.
    static void Open(const std::shared_ptr<FullScreenAd>& ad);
    // Takes the card down (the ad was closed).
    static void Dismiss();

    static constexpr float kDepth = -5000.0f;  // in front of every screen

  protected:
    void OnDestroy() override;

  private:
    void ButtonMessage(GameObject* button);
    // Lets game time run again, once, if this card holds it.
    void ReleaseTime();
    std::weak_ptr<FullScreenAd> ad_;
    bool holdsTime_ = false;
};
