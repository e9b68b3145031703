/*
 * Gives the data folder and loads packaged texts, leaving both to the platform layer.
 */
#include "data/Utils.h"

#include "platform/storage/Application.h"
#include "platform/storage/Resources.h"

std::string Utils::getDataPath() {
    return Application::persistentDataPath();
}

std::optional<std::string> Utils::LoadConfig(const std::string& path, std::string* error) {
    constexpr std::string_view kEnding = ".xml";
    std::string name = path;
    if (name.size() >= kEnding.size() &&
        name.compare(name.size() - kEnding.size(), kEnding.size(), kEnding) == 0) {
        // The search resumes at the cut, where the following text has moved up, so "a.xml.xml"
        // ends as "a".
        for (size_t at = name.find(kEnding); at != std::string::npos; at = name.find(kEnding, at))
            name.erase(at, kEnding.size());
    }
    return Resources::LoadText(name, error);
}
