/*
 * Keeps the three ad unit identifiers in one static object that is filled from ads.cfg on first
 * use. The getters go through ids(), so no start-up call is needed. Reload swaps in an unloaded
 * object, which makes the next getter read the file again.
 */
#include "platform/ads/AdSettings.h"

#include <sstream>

#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"

namespace {
struct Ids {
    bool loaded = false;
    std::string banner = "house-banner";
    std::string interstitial = "house-interstitial";
    std::string rewarded = "house-rewarded";
};
Ids& ids() {
    static Ids i;
    if (!i.loaded) {
        // Set before the read, so a missing or unreadable file is tried once and not at each
        // getter call.
        i.loaded = true;
        const std::string path = Application::persistentDataPath() + "/ads.cfg";
        // A FIFO or device of that name is never opened, nor a file of unbounded size.
        const FileSystem::StoredFile file = FileSystem::ReadStoredFile(path);
        if (file.status == FileSystem::StoredFile::Status::Unreadable)
            Debug::LogWarning(path + " cannot be read: " + file.error +
                              "; the built-in ad units are used");
        if (file.status == FileSystem::StoredFile::Status::Read) {
            std::istringstream in(file.bytes);
            std::string line;
            while (std::getline(in, line)) {
                // getline cuts at the newline only; with CRLF line ends the carriage return would
                // become part of the identifier.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.empty() || line[0] == '#') continue;
                // Splits at the first '=', so "banner=a=b" gives the value "a=b". Spaces are kept,
                // so "banner =x" is an unknown key.
                const size_t eq = line.find('=');
                if (eq == std::string::npos) {
                    Debug::LogWarning(path + ": ignored a line without '='");
                    continue;
                }
                const std::string key = line.substr(0, eq);
                const std::string value = line.substr(eq + 1);
                if (key == "banner")
                    i.banner = value;
                else if (key == "interstitial")
                    i.interstitial = value;
                else if (key == "rewarded")
                    i.rewarded = value;
                else
                    Debug::LogWarning(path + ": unknown key " + key);
            }
        }
    }
    return i;
}
}  // namespace

const std::string& AdSettings::bannerUnitId() {
    return ids().banner;
}
const std::string& AdSettings::interstitialUnitId() {
    return ids().interstitial;
}
const std::string& AdSettings::rewardedUnitId() {
    return ids().rewarded;
}
void AdSettings::Reload() {
    // References handed out earlier stay valid, as the same object is assigned, but their text
    // changes.
    ids() = Ids();
}
