#pragma once
#include <array>
#include <string>

#include "platform/runtime/SteppedBehaviour.h"

class NPC;

// The steering of an enemy unit, on the unit's root object beside its NPC. While the battle
// runs it picks a movement order from the distance to the player tank and the five blocked
// flags, turns the unit toward the point the order names and drives it forward at the unit's
// speed. Orders: "FM" (head for the tank), "LF" / "RF" (head for the left-front / right-front
// steer point), "Stop"; empty until the first order, so a unit moves only after one.
//
// The flags come from the sensors of the units around: a sensor is a child object named
// "front", "left", "right", "leftfront" or "rightfront" with a trigger volume; when it touches
// the body of a unit that carries an NPCAI, that unit's contact handler raises the flag of the
// sensor's owner (the sensor's parent), and lowers it when the contact ends.
class NPCAI : public SteppedBehaviour {
  public:
    // The sensor names, by flag index.
    static constexpr std::array<const char*, 5> kSensorNames{"front", "left", "right", "leftfront",
                                                             "rightfront"};

    NPCAI();

    NPC* npc = nullptr;                  // the unit's own NPC, set on the template
    std::string npcMovement;             // the current order; kept when the unit is reused
    std::array<bool, 5> direction{};     // blocked: front, left, right, leftfront, rightfront
    std::array<Transform*, 2> target{};  // steer points: [0] left front, [1] right front
    Transform* cachedTransform = nullptr;

    // Chooses npcMovement from the distance to the tank and the blocked flags.
    void ChangeDirection();
    // Clears the five flags (a repeating call by name every 5 s, and on disabling).
    void ResetDirection();

    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

  protected:
    void Awake() override;
    // Starts the repeating flag reset: at once, then every 5 s of game time.
    void OnEnable() override;
    // Cancels the reset and clears the flags.
    void OnDisable() override;
    // Each frame in run: the order, then the turn and the move toward its point.
    void Update() override;

  private:
    // Sets the flag that the sensor `other` stands for on its owner's NPCAI.
    static void SetSensorFlag(Collider* other, bool blocked);
};
