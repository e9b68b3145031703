#pragma once
#include <map>
#include <string>

#include "data/PropLevel.h"

// One gold upgrade: 11 pick-up attraction, 12 move speed, 13 turret speed, 14 armour,
// 15 weapons, 16 attack speed.
class GoldProp {
  public:
    int propId = 0;                       // the key in GoldPropConfig::goldProps
    std::string name;                     // kept, not shown
    int maxLevel = 0;                     // the highest level that can be bought
    float maxRatio = 0;                   // the value once all six upgrades are at level 15
    std::string costUnit;                 // the currency word shown after a price, fixed at loading
    std::map<int, PropLevel> propLevels;  // by level
};
