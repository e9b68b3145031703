#pragma once
#include <cstdint>
#include <vector>

class Transform;

// One turret fire pattern of an enemy unit, set on the unit's template: how the turret part
// turns and how the unit fires.
class Parameter {
  public:
    // 0: the volley sequence (one volley, then a pause); 1: the burst sequence (shootNum
    // volleys, then a pause); any other value: the pattern never fires.
    int32_t fireType = 0;
    // 0: the turret part keeps aiming at the player tank; 1: it spins; any other: it stays.
    int32_t rotateType = 0;
    // The pool key of the bullet.
    int32_t bulletPrefab = 0;
    // The muzzles: each volley sends one bullet from each, in order, at its place and rotation.
    std::vector<Transform*> bulletPos;
    float fireTime = 0.0f;             // seconds before the first volley of each sequence
    float intervalTime = 0.0f;         // seconds after the last volley (or burst) of a sequence
    float singleIntervalTime = 0.0f;   // seconds after each volley of a burst
    int32_t shootNum = 0;              // volleys per burst
    float gunRotateSpeed = 80.0f;      // degrees per second of the spin
    Transform* gunCarriage = nullptr;  // the turret part that turns
};
