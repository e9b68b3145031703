#pragma once

// One level of a gold upgrade: its price and the value the upgrade has at that level.
class PropLevel {
  public:
    int level = 0;    // the key in GoldProp::propLevels
    int cost = 0;     // gold paid to reach this level
    float ratio = 0;  // the upgrade's value at this level
};
