#include "platform/storage/Resources.h"

#include <unistd.h>

#include <filesystem>

#include "platform/storage/FileSystem.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string>& roots() {
    static std::vector<std::string> r;
    return r;
}

bool isSafeRelative(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// Endings tried for a name given without one.
constexpr const char* kEndings[] = {".xml", ".txt", ".json", ""};
}  // namespace

void Resources::SetRoots(std::vector<std::string> r) {
    roots() = std::move(r);
}
const std::vector<std::string>& Resources::Roots() {
    if (roots().empty()) {
        std::string def = DefaultRoot();
        if (!def.empty()) roots().push_back(def);
    }
    return roots();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!isSafeRelative(name)) return std::nullopt;
    for (const auto& root : Roots()) {
        for (const char* ending : kEndings) {
            const std::string path = root + "/" + name + ending;
            if (FileSystem::Exists(path) && !FileSystem::IsDirectory(path))
                return FileSystem::ReadFile(path);
        }
    }
    return std::nullopt;
}

std::string Resources::FindFile(const std::string& relativePath) {
    if (!isSafeRelative(relativePath)) return {};
    for (const auto& root : Roots()) {
        const std::string path = root + "/" + relativePath;
        if (FileSystem::Exists(path)) return path;
    }
    return {};
}

std::string Resources::DefaultRoot() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside the executable (a copied build), or the install prefix (bin/../share/...).
        for (const fs::path& candidate :
             {exe.parent_path() / "assets",
              exe.parent_path().parent_path() / "share/tankgame/assets"}) {
            if (fs::is_directory(candidate / "Config", ec)) return candidate.string();
        }
    }
#ifdef TANK_DEFAULT_ASSETS
    if (fs::is_directory(fs::path(TANK_DEFAULT_ASSETS) / "Config", ec)) return TANK_DEFAULT_ASSETS;
#endif
#ifdef TANK_INSTALL_ASSETS
    if (fs::is_directory(fs::path(TANK_INSTALL_ASSETS) / "Config", ec)) return TANK_INSTALL_ASSETS;
#endif
    return {};
}
