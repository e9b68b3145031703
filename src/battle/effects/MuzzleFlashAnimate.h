#pragma once
#include <cstdint>
#include <string>

#include "platform/runtime/SteppedBehaviour.h"

class Renderer;

// Makes a gun's muzzle flash flicker while the gun fires. The shooter switches `fireRender`
// on while it fires and off when it stops; while it is on (and the battle runs) the flash
// gets a new random size and a new random turn every frame. Off, or outside run, the flash
// keeps the size and angles of its last step.
class MuzzleFlashAnimate : public SteppedBehaviour {
  public:
    // ---- set on the template ---------------------------------------------------------------
    // 1: the flash turns to face the main camera every frame; any other value: it keeps its
    // orientation.
    int32_t tankType = 0;
    // The flash; the component works only while it is enabled.
    Renderer* fireRender = nullptr;
    // The local axis of the random turn: "z" or "x"; any other text: no turn.
    std::string rotationAxis = "z";

    Transform* cachedTransform = nullptr;

  protected:
    // First activation: caches the transform.
    void Start() override;
    // Each frame in run while fireRender is enabled: faces the camera (tankType 1), a random
    // size from 0.5 to 1.5 and a random turn from 0 to 90 degrees about rotationAxis.
    void Update() override;
};
