#pragma once

// The player's upgrade state: one level per gold upgrade (prop ids 11 to 16) and the value the
// battle uses for it, taken from the gold upgrade table. Level 15 is the top level.
//
//   id  level field            value field            the value is
//   11  propsAdsorptionLevel   propsAdsorptionValue   distance (units) within which pick-ups fly in
//   12  moveSpeedLevel         moveSpeedValue         the tank's driving speed (units per second)
//   13  turretSpeedLevel       turretSpeedValue       factor on the turret's turning step
//   14  armorLevel             armorValue             subtracted from each enemy hit
//   15  weaponsLevel           weaponsValue           damage of the player's shots
//   16  attackSpeedLevel       attackSpeedValue       seconds between volleys
//
// The values are a cache of the table: after a level changes they are right once
// RefreshAttributes has run. The field order is the order of the save file.
class PlayerAttribute {
  public:
    static constexpr int kTopLevel = 15;

    int propsAdsorptionLevel = 0;
    int moveSpeedLevel = 0;
    int turretSpeedLevel = 0;
    int armorLevel = 0;
    int weaponsLevel = 0;
    int attackSpeedLevel = 0;
    float propsAdsorptionValue = 0;
    float moveSpeedValue = 0;
    float turretSpeedValue = 0;
    float armorValue = 0;
    float weaponsValue = 0;
    float attackSpeedValue = 0;

    // Sets the level and value of upgrade 11 to 16; any other id changes nothing.
    void setAttributeByPropId(int propId, int level, float value);
    // The level or value of upgrade 11 to 16; -1 for any other id.
    int getAttributeLevelByPropId(int propId) const;
    float getAttributeValueByPropId(int propId) const;

    // Recomputes every value from the levels through the gold upgrade table: each value is the
    // ratio of its current level's row; once all six levels are at least 15, every level
    // becomes 15 and every value its upgrade's maxRatio. An upgrade whose current level has no
    // row keeps its value (logged as a warning).
    void RefreshAttributes();

    // True when each of the six levels is at least maxLevel.
    bool isAllReachMaxLevel(int maxLevel) const;
    // The lowest of the six levels, but never more than 15.
    int minReachedLevel() const;
};
