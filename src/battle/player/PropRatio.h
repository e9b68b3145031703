#pragma once
#include <string_view>

#include "data/MoneyProp.h"
#include "data/MoneyPropConfig.h"

// The effect factor of a consumable prop by its offer name ("Speed", "FirePower") from the
// prop offer table; 1 (no effect) when the table has no such offer.
inline float PropRatio(std::string_view propName) {
    const MoneyProp* offer = MoneyPropConfig::Instance().getMoneyPropByPropName(propName);
    return offer ? offer->ratio : 1.0f;
}
