#pragma once
#include <vector>

#include "battle/player/Attribute.h"
#include "platform/ui/RealTimeBehaviour.h"

// The rotating showcase model of a tank on the tank upgrade screen. It turns about its own
// vertical axis on real time, so it keeps turning while the game is paused, and shows the
// weapon and armour stage of the tank's upgrade levels.
class Show : public RealTimeBehaviour {
  public:
    static constexpr float kDegreesPerSecond = 40.0f;

    // One look stage per entry, 0 to 3, with its weapon and armour renderers.
    std::vector<Attribute> attribute;
    Transform* weapons = nullptr;  // the weapon group
    Transform* armors = nullptr;   // the armour group
    Transform* modelTransform = nullptr;
    int weaponStage = 0;
    int armorStage = 0;

    // The stage for `level` (0-3: 0, 4-7: 1, 8-11: 2, from 12: 3; a negative level keeps the
    // stage), shown; without `useGiven` the level is the saved weapons (armour) level instead.
    void WeaponsChange(int level, bool useGiven);
    // The armour stage as above; stages 2 and 3 show both groups at full size, 0 and 1 at 0.8.
    void ArmorsChange(int level, bool useGiven);

  protected:
    void Start() override;
    void Update() override;

  private:
    // Shows the renderers of the current stage only.
    void ChangeWeapons();
    void ChangeArmor();
};
