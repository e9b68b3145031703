#include "platform/storage/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// What looking for one resource file came to.
enum class Lookup { Read, Absent, Unreadable };

// Reads a packaged file with one open: `Absent` when there is no regular file of that name
// (nothing, a folder, or something that is not a plain file).
Lookup readPackaged(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Lookup::Absent : Lookup::Unreadable;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) return Lookup::Unreadable;
    if (!S_ISREG(st.st_mode)) return Lookup::Absent;
    // A packaged file does not change while it is read: its size is all there is to read.
    const auto size = static_cast<size_t>(st.st_size);
    text.resize(size);
    size_t have = 0;
    while (have < size) {
        const ssize_t n = ::read(fd, text.data() + have, size - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Lookup::Unreadable;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    text.resize(have);
    return Lookup::Read;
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
    std::string path;
    std::string text;
    for (const auto& root : Roots()) {
        for (const char* ending : kEndings) {
            path.assign(root).append("/").append(name).append(ending);
            switch (readPackaged(path, text)) {
                case Lookup::Read:
                    return text;
                case Lookup::Unreadable:
                    return std::nullopt;
                case Lookup::Absent:
                    break;
            }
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
