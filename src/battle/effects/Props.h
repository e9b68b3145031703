#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/runtime/SteppedBehaviour.h"

class MaterialFlash;

// Everything that lies on the battlefield to be collected or to blow up, one component for
// every kind; `type`, set on the template, selects the kind:
//   "PC_Coin"         +10 gold            "PC_FixBox"       +10 health for the tank
//   "Prop_Magnet"     magnet timer        "Prop_Shield"     shield timer
//   "Prop_Speed"      speed timer         "Prop_FirePower"  fire power timer
//   "PC_Bomb"         the player's bomb: explodes on touching an enemy and deals it 50
//   "NPC_Bomb"        the enemy bomb: has health and a bar; explodes on touching the tank (30)
//                     or when shot to 0
// The six collectables lie still, fly to the tank at 30 units a second once it is within their
// attraction range, are collected within 5 units and go back to their pool 20 s of game time
// after they were taken out. An enemy bomb has no lifetime: it lies until it is set off or the
// stage ends, and while it lies with its bar down its frame step is off (switched off in its
// first frame, on again by a hit), so that a field of lying bombs costs no frame work. Every
// kind is pooled and hands itself back.
class Props : public SteppedBehaviour {
  public:
    Props();

    // ---- set on the template ---------------------------------------------------------------
    // Glow objects of the four prop kinds: on while the prop lies still, off while it flies;
    // propEffect[0] tells which state they are in.
    std::vector<Ref<GameObject>> propEffect;
    float maxBlood = 0.0f;                 // the enemy bomb's full health
    Ref<Transform> childTransform;         // the model that spins (coin and repair box)
    const Template* explosion = nullptr;   // created where a bomb goes off
    const Template* textEffect = nullptr;  // the floating text of a collection (SpecialEffect)
    std::string type;
    Ref<MaterialFlash> flash;  // the enemy bomb's hit flash

    // ---- working state (bloodBarPrefab is set on the template too) ----------------------------
    float currentBlood = 0.0f;  // the enemy bomb's health, maxBlood at every activation
    Ref<Transform> cachedTransform;
    int32_t spinSpeed = 0;  // degrees a second, -100 or +100, drawn at every activation
    const Template* bloodBarPrefab = nullptr;  // the enemy bomb's health bar (template)
    Ref<Transform> bloodBar;                   // the bar made from it, or none
    bool bloodBarShown = false;                // the bar is up (after a hit)
    float bloodBarTimer = 0.0f;                // seconds since the last hit while it is up
    float playerDistance = 0.0f;               // to the tank at the last check
    float attractRange = 0.0f;                 // at the last check
    std::string attractState;                  // "move" or "stop"; empty until the first check

    // The enemy bomb's damage intake (the hit message, sent by name); other kinds ignore it.
    void ApplyPlayDamage(float damage);
    // Hands the object back to its pool (the delayed call 20 s after a collectable appears).
    void DestroyThis();
    // Distance to the tank, attraction state and collection (each frame in run).
    void DistanceAndPlayer();
    // Places and sizes the enemy bomb's health bar, making it on first need; or hides it.
    void ShowBloodBar();
    void CloseBloodBar();
    // The floating text over a collected pick-up.
    void TextSpecialEffect();

    // A contact begins, in any game state and also with the frame step off: a player bomb that
    // touches an object tagged "Enemy" goes back to its pool, sends it ApplyPlayDamage(50) and
    // explodes; an enemy bomb that touches the object tagged "PC" goes back, costs the tank 30
    // and explodes. Other contacts change nothing.
    void OnTriggerEnter(Collider* other) override;

  protected:
    // First activation: caches the transform; a player bomb switches its frame step off.
    void Start() override;
    // Every activation: draws the spin, schedules a collectable's 20 s expiry, refills the bomb's
    // health. (The enemy bomb's frame step coming back on is no activation.)
    void OnEnable() override;
    // Handing back: cancels the expiry; the bomb drops its bar. (The enemy bomb's frame step
    // going off is no handing back.)
    void OnDisable() override;
    void OnDestroy() override;
    // Each frame in run: collection and flight, or the bomb's bar upkeep; a bomb with its bar
    // down switches its frame step off instead.
    void Update() override;

  private:
    // The kinds `type` names, read from it at every activation (the frame step then compares no
    // names).
    enum class Kind { Other, Spinner, Prop, EnemyBomb };
    static Kind KindOf(const std::string& type);
    bool IsCollectable() const;
    bool IsSpinner() const;
    bool IsProp() const;
    void Explode();
    void FlyToPlayer(Transform* player);
    // The enemy bomb's frame step on again (a hit, or before it is handed back, so that its
    // hand-back and its next activation run their hooks).
    void WakeUp();

    bool asleep_ = false;  // the enemy bomb's frame step is off while it lies
    Kind kind_ = Kind::Other;
};
