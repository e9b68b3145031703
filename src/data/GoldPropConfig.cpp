/*
 * Loads the gold upgrade table into nested maps, upgrade id to upgrade and level to price and
 * value, and looks up single rows in it. The language settings must be in place before Load, since
 * they choose the file and the currency word. Until Load has run, the lookup returns null.
 */
#include "data/GoldPropConfig.h"

#include "data/DisplayLanguage.h"
#include "data/GameConfig.h"
#include "data/PlayerAttribute.h"
#include "data/TableReader.h"

GoldPropConfig& GoldPropConfig::Instance() {
    static GoldPropConfig instance;
    return instance;
}

bool GoldPropConfig::Load() {
    goldProps.clear();
    const std::string path = "Config/" + GameConfig::Instance().configLanguage + "/GoldProps.xml";
    const TableReader reader(path);
    reader.ForEachRecord(reader.Root(), [&](const TableReader::Record& propRecord) {
        GoldProp prop;
        prop.propId = reader.Int(propRecord, "PropId");
        prop.maxLevel = reader.Int(propRecord, "MaxLevel", 0, PlayerAttribute::kTopLevel);
        prop.maxRatio = reader.Float(propRecord, "MaxRatio");
        prop.name = reader.Text(propRecord, "Name");
        prop.costUnit = DisplayLanguage::CurrencyWord();
        // The level rows go into the local prop first, so an upgrade enters goldProps only once
        // all its rows are read.
        reader.ForEachRecord(propRecord, [&](const TableReader::Record& levelRecord) {
            reader.CheckLeaf(levelRecord);
            PropLevel row;
            row.level = reader.Int(levelRecord, "Level");
            row.cost = reader.Int(levelRecord, "Cost", 0, kMaxPrice);
            row.ratio = reader.Float(levelRecord, "Ratio");
            reader.Add(prop.propLevels, row.level, std::move(row), levelRecord, "Level");
        });
        reader.Add(goldProps, prop.propId, std::move(prop), propRecord, "PropId");
    });
    return true;
}

// The row lives inside the map, so the pointer holds only until the next Load clears the table.
const PropLevel* GoldPropConfig::GetGoldPropByPropAndLevel(int propId, int level) const {
    const auto prop = goldProps.find(propId);
    if (prop == goldProps.end()) return nullptr;
    const auto row = prop->second.propLevels.find(level);
    return row == prop->second.propLevels.end() ? nullptr : &row->second;
}
