#pragma once
#include <cstdint>
#include <vector>

#include "battle/player/Boundary.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/runtime/SteppedBehaviour.h"

class ScreenImage;

// The on-screen stick the player drives with. It turns the touches into `position`, each axis
// from -1 to 1. Stick mode: the image on its object (the knob) follows the finger within half
// its size around its resting place, and the output is the knob's offset. Touch-pad mode: a
// screen rectangle accepts a finger and the output is the finger's travel from where it went
// down, relative to half the rectangle. All positions are screen pixels from the lower-left
// corner. The stick follows one finger at a time; the newest finger on it wins.
class Joystick : public SteppedBehaviour {
  public:
    // ---- set on the template ---------------------------------------------------------------
    bool touchPad = false;
    // Touch-pad mode: the rectangle that accepts a finger; the resting rectangle replaces it at
    // activation when the image has a texture.
    Rect touchZone;
    // Per axis, the output magnitude below which the axis reads 0 (from 0 up to, not
    // including, 1).
    Vector2 deadZone;
    // Rescale each axis outside the dead zone so that it spans 0 to 1 again.
    bool normalize = false;

    // ---- output and inner state ------------------------------------------------------------
    Vector2 position;
    int32_t tapCount = 0;          // catches within the tap window
    int32_t trackedFingerId = -1;  // -1: none
    float tapTimeLeft = 0.0f;
    Vector2 touchStartPos;
    ScreenImage* stickTexture = nullptr;
    Rect restRect;
    Boundary stickBounds;
    Vector2 halfStickSize;
    Vector2 stickCenter;

    // ---- class-wide ------------------------------------------------------------------------
    // Every stick of the scene, listed once (sticks that are gone read as none).
    static inline std::vector<Ref<Joystick>> allJoysticks;
    static inline bool joysticksListed = false;
    static inline float tapInterval = 0.3f;  // seconds

    // The knob back at rest, no finger followed, output (0, 0).
    void ResetJoystick();
    bool IsFingerDown() const { return trackedFingerId != -1; }
    // Lets go of `fingerId` if the stick follows it.
    void LatchedFinger(int fingerId);
    // Switches the stick's object off and has the list of sticks built again.
    void Disable();

  protected:
    // First activation: the resting rectangle from the image (moved by the object's position
    // in screen fractions), the object put at the origin, and the knob's range.
    void Start() override;
    // Each frame in run: the tap window, the touches, then the output with its dead zone.
    // Outside run the output keeps its last value.
    void Update() override;

  private:
    void ApplyDeadZone();
};
