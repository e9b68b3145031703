#pragma once
#include <string>

// One offer of the prop shop: a pack of a consumable prop sold for gold, with the prop's
// effect factor that the battle reads.
class MoneyProp {
  public:
    int itemId = 0;        // offer number, from 1: the prop shop's slot; the key in moneyProps
    int propId = 0;        // consumable prop id: 11 fix box, 12 speed, 14 shield, 15 fire power
    std::string name;      // the prop's display name
    std::string desc;      // kept, not shown
    int num = 0;           // props the pack adds
    float ratio = 0;       // the prop's effect factor
    int cost = 0;          // price in gold
    std::string costUnit;  // the currency word shown after the price, fixed at loading
};
