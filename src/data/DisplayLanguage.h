#pragma once
#include <string>

// The game's display language as the tables see it: "CN" or "EN". The language switch of the
// game flow fills it when it is made, before the tables load; the gold upgrade and prop offer
// loaders read it to pick the currency word of their prices ("GOLD" for "EN", "金币" for
// anything else). A word fixed at loading time stays as it is when the setting changes later.
class DisplayLanguage {
  public:
    static void Set(std::string language);
    // "CN" until the language switch sets it.
    static const std::string& Get();

    // The currency word for the current language.
    static std::string CurrencyWord();
};
