/*
 * Looks texts up in one table shared by the whole process, filled on the first lookup from the
 * packaged XML or earlier by a direct LoadText. Get and Has both go through LoadPackaged, which
 * hands the file's text to LoadText for parsing. The language is kept apart from the table, which
 * holds both texts of a key, so switching language needs no reload.
 */
#include "platform/ui/Localization.h"

#include <pugixml.hpp>

#include <map>

#include "platform/runtime/Debug.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIAtlas.h"

namespace {
struct Entry {
    std::string english;
    std::string chinese;
};
std::map<std::string, Entry, std::less<>>& table() {
    static std::map<std::string, Entry, std::less<>> t;
    return t;
}
std::string& currentLanguage() {
    static std::string language;
    return language;
}
// Set by both loaders, so texts given directly to LoadText are not replaced by the packaged ones
// at the next lookup.
bool packagedLoaded = false;
}  // namespace

void Localization::SetLanguage(std::string language) {
    currentLanguage() = std::move(language);
    // Sprites that carry a localised text follow the language too.
    UIAtlas::LocaliseTexts();
}
const std::string& Localization::language() {
    return currentLanguage();
}
bool Localization::isChinese() {
    return currentLanguage() == "Chinese";
}

std::string Localization::Get(std::string_view key) {
    return Get(key, isChinese());
}

std::string Localization::Get(std::string_view key, bool chinese) {
    LoadPackaged();
    auto it = table().find(key);
    if (it == table().end()) {
        Debug::LogOnce("Localization: no text for key \"" + std::string(key) + "\"");
        return std::string(key);
    }
    // A missing Chinese attribute is stored as an empty string, so this one test covers both
    // absent and empty texts.
    if (chinese && !it->second.chinese.empty()) return it->second.chinese;
    return it->second.english;
}

bool Localization::Has(std::string_view key) {
    LoadPackaged();
    return table().find(key) != table().end();
}

bool Localization::LoadPackaged() {
    static bool ok = false;
    if (packagedLoaded) return ok;
    // Set before the read, so a missing or faulty file is tried and logged once, not at every
    // lookup.
    packagedLoaded = true;
    const auto text = Resources::LoadText("ui/Localization");
    if (!text) {
        Debug::LogError("ui/Localization.xml: the localised texts are missing");
        return ok = false;
    }
    std::string errors;
    ok = LoadText(*text, "ui/Localization.xml", &errors);
    if (!ok) Debug::LogError(errors);
    return ok;
}

bool Localization::LoadText(std::string_view xml, const std::string& source, std::string* errors) {
    packagedLoaded = true;
    std::string faults;
    auto fault = [&](const std::string& f) {
        faults += (faults.empty() ? "" : "\n") + source + ": " + f;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = doc.child("localization");
    if (!result || !root) {
        fault(result ? std::string("no <localization> element")
                     : std::string("not readable XML: ") + result.description());
    } else {
        // Entries are gathered apart from the live table, so a document that cannot be parsed
        // leaves the earlier texts in place.
        std::map<std::string, Entry, std::less<>> loaded;
        for (const pugi::xml_node& node : root.children("text")) {
            const std::string key = node.attribute("key").as_string();
            const pugi::xml_attribute english = node.attribute("English");
            // A faulty entry is skipped and the rest still load, though the result is then false.
            // With "Menu.Start" listed twice, emplace keeps the first and the second becomes a
            // fault.
            if (key.empty()) {
                fault("a text without a key");
            } else if (!english) {
                fault("text \"" + key + "\" has no English");
            } else if (!loaded
                            .emplace(key, Entry{english.as_string(),
                                                node.attribute("Chinese").as_string()})
                            .second) {
                fault("text \"" + key + "\" is listed twice");
            }
        }
        table() = std::move(loaded);
    }
    if (errors) *errors = faults;
    return faults.empty();
}
