/*
 * Holds one language code in a function-local static, built on first use, and derives the currency
 * word from it.
 */
#include "data/DisplayLanguage.h"

namespace {
std::string& language() {
    static std::string value = "CN";
    return value;
}
}  // namespace

void DisplayLanguage::Set(std::string value) {
    language() = std::move(value);
}

const std::string& DisplayLanguage::Get() {
    return language();
}

std::string DisplayLanguage::CurrencyWord() {
    return language() == "EN" ? "GOLD" : "金币";
}
