/*
 * Maps upgrade ids 11 to 16 onto the named level and value fields, and refills the values from the
 * gold upgrade table. The switch statements tie ids to fields; the refresh and the loops over
 * levels go through them instead of naming fields. Levels are the input and values are derived
 * from them, so a level written directly to its field shows in its value only after the next
 * RefreshAttributes.
 */
#include "data/PlayerAttribute.h"

#include <string>

#include "data/GoldPropConfig.h"
#include "platform/runtime/Debug.h"

void PlayerAttribute::setAttributeByPropId(int propId, int level, float value) {
    switch (propId) {
        case 11:
            propsAdsorptionLevel = level, propsAdsorptionValue = value;
            break;
        case 12:
            moveSpeedLevel = level, moveSpeedValue = value;
            break;
        case 13:
            turretSpeedLevel = level, turretSpeedValue = value;
            break;
        case 14:
            armorLevel = level, armorValue = value;
            break;
        case 15:
            weaponsLevel = level, weaponsValue = value;
            break;
        case 16:
            attackSpeedLevel = level, attackSpeedValue = value;
            break;
        default:
            break;
    }
}

int PlayerAttribute::getAttributeLevelByPropId(int propId) const {
    switch (propId) {
        case 11:
            return propsAdsorptionLevel;
        case 12:
            return moveSpeedLevel;
        case 13:
            return turretSpeedLevel;
        case 14:
            return armorLevel;
        case 15:
            return weaponsLevel;
        case 16:
            return attackSpeedLevel;
        default:
            return -1;
    }
}

float PlayerAttribute::getAttributeValueByPropId(int propId) const {
    switch (propId) {
        case 11:
            return propsAdsorptionValue;
        case 12:
            return moveSpeedValue;
        case 13:
            return turretSpeedValue;
        case 14:
            return armorValue;
        case 15:
            return weaponsValue;
        case 16:
            return attackSpeedValue;
        default:
            return -1;
    }
}

void PlayerAttribute::RefreshAttributes() {
    const GoldPropConfig& table = GoldPropConfig::Instance();
    // This case comes first because it uses maxRatio in place of a row's ratio. With levels 15,
    // 15, 15, 15, 15 and 14 it does not apply: the five upgrades at 15 take the ratio of their
    // level 15 row, and only when the sixth gets there do all switch to maxRatio. Levels above 15
    // are brought down to 15 here.
    if (isAllReachMaxLevel(kTopLevel)) {
        for (const auto& [propId, prop] : table.goldProps)
            setAttributeByPropId(prop.propId, kTopLevel, prop.maxRatio);
        return;
    }
    for (const auto& [propId, prop] : table.goldProps) {
        const int level = getAttributeLevelByPropId(prop.propId);
        const PropLevel* row = table.GetGoldPropByPropAndLevel(prop.propId, level);
        if (!row) {
            // The packaged table has a row for every level; a hole keeps the old value.
            Debug::LogWarning("RefreshAttributes: the gold upgrade table has no row for level " +
                              std::to_string(level) + " of upgrade " + std::to_string(prop.propId));
            continue;
        }
        // The level is written back unchanged; only the value is new.
        setAttributeByPropId(prop.propId, level, row->ratio);
    }
}

bool PlayerAttribute::isAllReachMaxLevel(int maxLevel) const {
    for (int propId = 11; propId <= 16; ++propId)
        if (getAttributeLevelByPropId(propId) < maxLevel) return false;
    return true;
}

int PlayerAttribute::minReachedLevel() const {
    // Starting at the top level caps the result: six levels of 17 give 15.
    int lowest = kTopLevel;
    for (int propId = 11; propId <= 16; ++propId)
        if (getAttributeLevelByPropId(propId) < lowest) lowest = getAttributeLevelByPropId(propId);
    return lowest;
}
