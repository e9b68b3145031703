#pragma once
#include <map>

#include "data/GoldProp.h"

// The gold upgrade table ("GoldProps.xml"): the six upgrades bought with gold and the price
// and value of each of their levels, from 0 to maxLevel. Loaded once at start-up, third of the
// five tables (see GameConfig), after the display language is set.
class GoldPropConfig {
  public:
    // Bounds of the table's numbers; a value outside them is a load error, like a value that
    // is not a number.
    static constexpr int kMaxPrice = 100000000;  // "Cost" (gold): 0 to this
    // "MaxLevel": 0 to PlayerAttribute::kTopLevel, the top level the attributes know.

    static GoldPropConfig& Instance();

    // Reads the whole table; true when done. A fault throws ConfigError (see TableReader).
    bool Load();

    // The row of `level` of the upgrade `propId`, or null when there is none.
    const PropLevel* GetGoldPropByPropAndLevel(int propId, int level) const;

    std::map<int, GoldProp> goldProps;  // by upgrade prop id

  private:
    GoldPropConfig() = default;
};
