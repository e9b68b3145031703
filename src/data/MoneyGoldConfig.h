#pragma once
#include <map>

#include "data/MoneyGold.h"

// The gold pack table ("MoneyGolds.xml"). Loaded once at start-up, last of the five tables
// (see GameConfig).
class MoneyGoldConfig {
  public:
    static MoneyGoldConfig& Instance();

    // Reads the whole table; true when done. A fault throws ConfigError (see TableReader).
    bool Load();

    std::map<int, MoneyGold> moneyGolds;  // by pack number

  private:
    MoneyGoldConfig() = default;
};
