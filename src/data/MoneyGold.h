#pragma once
#include <string>

// One pack of the gold pack shop.
class MoneyGold {
  public:
    int id = 0;             // pack number, from 2: the gold pack shop's slot; the key in moneyGolds
    std::string name;       // the pack's display name
    int gold = 0;           // gold the pack adds
    double money = 0;       // the price, shown as a number
    std::string moneyUnit;  // the currency text shown with the price
    std::string goldUnit;   // kept, not shown
    double usd = 0;         // kept, not shown
    std::string desc;       // kept, not shown
};
