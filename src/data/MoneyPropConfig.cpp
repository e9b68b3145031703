/*
 * Loads the prop shop's offers into a map keyed by offer number and finds an offer by prop id or,
 * through the id, by prop name. Until Load has run, both searches return null.
 */
#include "data/MoneyPropConfig.h"

#include "data/DisplayLanguage.h"
#include "data/GameConfig.h"
#include "data/TableReader.h"

MoneyPropConfig& MoneyPropConfig::Instance() {
    static MoneyPropConfig instance;
    return instance;
}

bool MoneyPropConfig::Load() {
    moneyProps.clear();
    const std::string path = "Config/" + GameConfig::Instance().configLanguage + "/MoneyProps.xml";
    const TableReader reader(path);
    reader.ForEachRecord(reader.Root(), [&](const TableReader::Record& record) {
        reader.CheckLeaf(record);
        MoneyProp offer;
        offer.itemId = reader.Int(record, "ItemId");
        offer.propId = reader.Int(record, "PropId");
        offer.name = reader.Text(record, "Name");
        offer.desc = reader.Text(record, "Desc");
        offer.num = reader.Int(record, "Num", 0, kMaxPackSize);
        offer.ratio = reader.Float(record, "Ratio");
        offer.cost = reader.Int(record, "Cost", 0, kMaxPrice);
        offer.costUnit = DisplayLanguage::CurrencyWord();
        reader.Add(moneyProps, offer.itemId, std::move(offer), record, "ItemId");
    });
    return true;
}

int MoneyPropConfig::StringToPropId(std::string_view name) {
    if (name == "FirePower") return 15;
    if (name == "FixBox") return 11;
    if (name == "Shield") return 14;
    if (name == "Speed") return 12;
    return -1;
}

const MoneyProp* MoneyPropConfig::getMoneyPropByPropId(int propId) const {
    // The map is keyed by offer number, so finding a prop id takes a scan. It runs in ascending
    // key order: if offers 2 and 5 sell the same prop, 2 is returned.
    for (const auto& [itemId, offer] : moneyProps)
        if (offer.propId == propId) return &offer;
    return nullptr;
}

const MoneyProp* MoneyPropConfig::getMoneyPropByPropName(std::string_view name) const {
    // An unknown name searches for -1, which gives null as long as no offer has that prop id.
    return getMoneyPropByPropId(StringToPropId(name));
}
