/*
 * Reads the gold pack table of the configured language into one map keyed by pack number, emptying
 * the map first so that a repeated load starts afresh.
 */
#include "data/MoneyGoldConfig.h"

#include "data/GameConfig.h"
#include "data/TableReader.h"

MoneyGoldConfig& MoneyGoldConfig::Instance() {
    static MoneyGoldConfig instance;
    return instance;
}

bool MoneyGoldConfig::Load() {
    moneyGolds.clear();
    const std::string path = "Config/" + GameConfig::Instance().configLanguage + "/MoneyGolds.xml";
    const TableReader reader(path);
    reader.ForEachRecord(reader.Root(), [&](const TableReader::Record& record) {
        reader.CheckLeaf(record);
        MoneyGold pack;
        pack.id = reader.Int(record, "Id");
        pack.name = reader.Text(record, "Name");
        pack.gold = reader.Int(record, "Gold", 0, kMaxGold);
        pack.money = reader.Double(record, "Money", 0.0, kMaxMoney);
        pack.moneyUnit = reader.Text(record, "MoneyUnit");
        pack.goldUnit = reader.Text(record, "GoldUnit");
        // Unlike Gold and Money, USD is given no range here.
        pack.usd = reader.Double(record, "USD");
        pack.desc = reader.Text(record, "Desc");
        // The pack is moved in last, so a fault in one of its fields leaves no half-filled pack in
        // the map.
        reader.Add(moneyGolds, pack.id, std::move(pack), record, "Id");
    });
    return true;
}
