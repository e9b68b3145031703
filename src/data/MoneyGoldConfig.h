#pragma once
#include <map>

#include "data/MoneyGold.h"

// The gold pack table ("MoneyGolds.xml"). Loaded once at start-up, last of the five tables
// (see GameConfig).
class MoneyGoldConfig {
  public:
    // Bounds of the table's numbers; a value outside them is a load error, like a value that
    // is not a number.
    static constexpr int kMaxGold = 100000000;    // "Gold" (gold a pack adds): 0 to this
    static constexpr double kMaxMoney = 1000000;  // "Money" (the price): 0 to this

    static MoneyGoldConfig& Instance();

    // Reads the whole table; true when done. A fault throws ConfigError (see TableReader).
    bool Load();

    std::map<int, MoneyGold> moneyGolds;  // by pack number

  private:
    MoneyGoldConfig() = default;
};
