#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/player/Attribute.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class AudioSource;
class Material;
class MaterialFlash;
struct AudioClip;

// The player tank's armament, on the tank template beside the steering and the drive. It aims
// the turret at PlayerManager::playerTarget and fires on its own: bursts of five volleys from
// the muzzles of the present weapon tier, and guided missiles from two launchers once the
// weapons upgrade reaches level 12. It also shows the tier looks chosen from the saved upgrade
// levels, keeps the prop effects (shield bubble, magnet, fire-power glow, speed effect) in step
// with the prop timers, and runs the skill strike after a revive.
class Weapons : public SteppedBehaviour {
  public:
    Weapons();

    // ---- set on the template ---------------------------------------------------------------
    // The tiers, indexed by weaponIndex and armorIndex (0, 1 or 3): four entries; entry 2 is
    // never chosen, but its meshes are hidden with the others.
    std::vector<Attribute> attribute;
    Transform* weapons = nullptr;       // the turret: aimed here, scaled by the tier
    Transform* armors = nullptr;        // the hull: scaled by the tier (the drive turns it)
    std::vector<Transform*> bulletPos;  // the two guided-missile launchers
    // Entries 0 to 3: fire sounds by attack-speed band (3 also while fire power runs);
    // entry 4: the missile launch.
    std::vector<const AudioClip*> bulletClip;
    int32_t guide = 0;                        // pool key of the guided missile
    int32_t bomb = 0;                         // nothing reads it
    std::vector<Transform*> skillPos;         // the eight skill strike points
    MeshRenderer* shield = nullptr;           // the shield bubble
    Animation* magnetAnima = nullptr;         // the magnet effect's animation ("idle")
    std::vector<MeshRenderer*> magnetRender;  // the magnet effect's meshes
    std::shared_ptr<Material> fireMat;        // the fire-power glow's material (it scrolls)

    // ---- working state ---------------------------------------------------------------------
    bool canShoot = true;                  // no burst is running; a new one may start
    const AudioClip* shootClip = nullptr;  // the normal fire sound of the attack-speed band
    Transform* cachedTransform = nullptr;
    MaterialFlash* _flash = nullptr;          // the tank's hit flash, on the own object
    std::array<Vector3, 8> skillPositions{};  // the strike points captured by the skill
    float nextGuideTime0 = 0.0f;              // game time at which launcher 0 may fire next
    float nextGuideTime1 = 0.0f;              // and launcher 1
    int32_t weaponIndex = 0;
    int32_t armorIndex = 0;
    bool speedEffectHidden = false;
    bool fireEffectHidden = true;

    // ---- the tiers -------------------------------------------------------------------------
    // Weapon tier by the lowest upgrade level (12 or more: 3, 6 to 11: 1, 0 to 5: 0, below 0
    // unchanged), then the fire-power glow and the turret meshes.
    void WeaponsChange();
    // Armour tier and the scale of turret and hull by the same table (1 from tier 3, else
    // 0.8), then the speed effect, the fire-power glow and the hull meshes.
    void ArmorsChange();
    // The normal fire sound by the attack-speed level (12 or more: 3, 8 to 11: 2, 4 to 7: 1,
    // 0 to 3: 0, below 0 unchanged).
    void AttackSpeedChange();
    // Show the meshes and effects of the present tiers and hide those of the others; the two
    // prop looks only while their prop runs.
    void ChangeWeapons();
    void ChangeArmor();
    void ChangeFireProp();
    void ChangeSpeedProp();

    // ---- firing ----------------------------------------------------------------------------
    // The burst sequence. One runs from each enabling of the component and carries out the
    // bursts the fire control asks for, each with its interval (seconds of game time between
    // volleys), bullet pool key and weapon tier: a frame, then five volleys `interval` apart
    // from every muzzle of that tier (while the tank is still at that tier), then 0.2 s before
    // canShoot is set again (none when the tier changed meanwhile). A burst runs to its end in
    // every game state; deactivation cancels it. Keeping one sequence alive means a burst
    // allocates nothing. `runner` tells a sequence left from an earlier enabling to end.
    Coroutine Shoot1(uint32_t runner);
    // The guided launches: launcher 0 every 2 s, launcher 1 one second after it.
    void SendGuided();

    // ---- the prop effects (each frame in run, in this order) --------------------------------
    void Shield();
    void GoldAdsorb();
    void FireProp();
    void SpeedProp();

    // ---- the skill strike ------------------------------------------------------------------
    // Starts SendSkill.
    void Skill();
    // Clears the enemy bullets while it runs; one bomb at each of the eight strike points
    // 0.15 s apart, then one onto every enemy on screen (0.2 s apart after each that is not a
    // boss).
    Coroutine SendSkill();

  protected:
    // First activation: caches the transform, the hit flash and the fire sound source, then
    // chooses the tiers and the fire sound.
    void Start() override;
    // Each enabling: a new burst may start (the looks of a burst cut off by deactivation are
    // switched off) and the burst sequence starts.
    void OnEnable() override;
    // Each frame: in run the turret aim, the fire control and the prop effects; otherwise the
    // fire sound pauses.
    void Update() override;

  private:
    void TurretAim();
    void FireControl();
    // The tier of the table for the lowest upgrade level, or -1 to keep the present one.
    static int32_t TierForLevel(int minLevel);
    // Switches the burst looks (recoil tweens, muzzle flashes) of one tier on or off.
    void SetBurstLooks(int32_t tier, bool on);
    Attribute* Tier(int32_t index);

    AudioSource* audio_ = nullptr;
    // The burst the fire control asked Shoot1 for.
    struct BurstRequest {
        bool pending = false;
        float interval = 0.0f;
        int32_t bulletKey = -1;
        int32_t tier = 0;
    };
    BurstRequest burst_;
    uint32_t burstRunner_ = 0;  // the Shoot1 of the present enabling
};
