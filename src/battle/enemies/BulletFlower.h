#pragma once
#include <cstdint>
#include <vector>

#include "battle/enemies/Parameter.h"
#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

// The turret gun of an enemy unit: a list of fire patterns of which `paraIndex` is active. The
// active pattern turns the turret part (aiming at the player tank or spinning) and fires single
// volleys or bursts from its muzzles, each followed by a pause, for as long as the unit lives.
// Bullets come from the pools and carry the damage of the unit that fired them.
//
// The enemy unit drives it from outside: it disables it in every frame outside the game state
// run and enables it in a frame of run within 50 units of the tank; the component has no test
// of the game state of its own. A sequence under way keeps running while the component is
// disabled and ends when the unit's object is deactivated.
class BulletFlower : public SteppedBehaviour {
  public:
    BulletFlower();

    std::vector<Parameter> parameter;  // the patterns, set on the template
    int32_t paraIndex = 0;             // the active pattern
    bool canFire = true;               // no sequence under way: the next one may start
    Ref<Transform> target;             // the player tank as it was at first activation
    Ref<GameObject> ownerObject;       // the unit's own object, whose NPC gives the damage

    // The timed volley sequence: wait fireTime, one volley, wait intervalTime, canFire.
    Coroutine Shoot1();
    // The timed burst sequence: wait fireTime, shootNum volleys each followed by
    // singleIntervalTime, wait intervalTime, canFire.
    Coroutine Shoot2();
    // One frame of aiming the turret part at the tank (yaw only, factor 2 x the frame's step).
    void GunCarriageRotate1();
    // One frame of spinning the turret part about its own up axis.
    void GunCarriageRotate2();

    // Sequences started and not yet ended in the object's present period of activity.
    int sequencesUnderWay() const { return sequencesUnderWay_; }
    // Volleys fired since the component was made (over every period of activity).
    int volleysFired() const { return volleysFired_; }

  protected:
    // First activation: takes the tank and the unit's object.
    void Start() override;
    // Each enabling: the next sequence may start, unless one is still under way.
    void OnEnable() override;
    // Deactivation ends every sequence under way.
    void OnDisable() override;
    // Each frame while enabled: starts the next sequence when allowed, then turns the turret.
    void Update() override;

  private:
    // The active pattern, or none when paraIndex names no pattern.
    const Parameter* Active() const;
    // One bullet from each muzzle of the active pattern, while the unit's object is active.
    void Volley();
    int sequencesUnderWay_ = 0;
    int volleysFired_ = 0;
};
