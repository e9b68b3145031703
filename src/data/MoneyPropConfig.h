#pragma once
#include <map>
#include <string_view>

#include "data/MoneyProp.h"

// The prop offer table ("MoneyProps.xml"). Loaded once at start-up, fourth of the five tables
// (see GameConfig), after the display language is set.
class MoneyPropConfig {
  public:
    // Bounds of the table's numbers; a value outside them is a load error, like a value that
    // is not a number.
    static constexpr int kMaxPackSize = 1000;    // "Num" (props a pack adds): 0 to this
    static constexpr int kMaxPrice = 100000000;  // "Cost" (gold): 0 to this

    static MoneyPropConfig& Instance();

    // Reads the whole table; true when done. A fault throws ConfigError (see TableReader).
    bool Load();

    // The consumable prop id of a name: "FirePower" 15, "FixBox" 11, "Shield" 14, "Speed" 12;
    // -1 for any other text (names match exactly, case included).
    static int StringToPropId(std::string_view name);

    // The first offer (by offer number) for that prop id, or null.
    const MoneyProp* getMoneyPropByPropId(int propId) const;
    // getMoneyPropByPropId(StringToPropId(name)).
    const MoneyProp* getMoneyPropByPropName(std::string_view name) const;

    std::map<int, MoneyProp> moneyProps;  // by offer number

  private:
    MoneyPropConfig() = default;
};
