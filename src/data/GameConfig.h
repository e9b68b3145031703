#pragma once
#include <string>

// Where the configuration tables come from: every table is loaded from "Config/", the language
// folder `configLanguage`, then its own file name ("/Levels.xml", "/NpcProps.xml",
// "/GoldProps.xml", "/MoneyProps.xml", "/MoneyGolds.xml").
//
// The start-up loads the five tables once, in this order, and catches nothing:
//   LevelConfig::Instance().Load();
//   NpcPropConfig::Instance().Load();
//   GoldPropConfig::Instance().Load();    // after DisplayLanguage::Set: currency words
//   MoneyPropConfig::Instance().Load();   // likewise
//   MoneyGoldConfig::Instance().Load();
// A faulty table throws ConfigError (already logged), which ends the start-up sequence there:
// the later tables stay empty and the saved progress is neither created nor read. The saved
// progress comes next: see GameData.
class GameConfig {
  public:
    static GameConfig& Instance();

    std::string configLanguage = "cn";

  private:
    GameConfig() = default;
};
