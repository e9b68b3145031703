#pragma once
#include <cstdint>
#include <vector>

class Animation;
class MeshRenderer;
class MuzzleFlashAnimate;
class Transform;
class TweenPosition;

// One tier of the player tank's look and armament, set on the tank template. Weapons indexes
// its tiers by the weapon tier and the armour tier (0, 1 or 3).
class Attribute {
  public:
    std::vector<MeshRenderer*> weapons;            // the turret meshes of this tier
    std::vector<MeshRenderer*> armors;             // the hull meshes of this tier
    std::vector<Animation*> speedEffectAnima;      // the speed-prop effect's animations
    std::vector<MeshRenderer*> speedEffectRender;  // the speed-prop effect's meshes
    MeshRenderer* weaponsFireRender = nullptr;     // the fire-power glow of this tier's turret
    MeshRenderer* armorsFireRender = nullptr;      // the fire-power glow of this tier's hull
    int32_t bullet = 0;                            // pool key of this tier's bullet
    std::vector<Transform*> bulletPos;             // the muzzles: one bullet at each per volley
    std::vector<TweenPosition*> gunTP;             // the guns' recoil, on for the length of a burst
    std::vector<MuzzleFlashAnimate*> muzzle;       // the muzzle flashes, shown during a burst
};
