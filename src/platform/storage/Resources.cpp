#include "platform/storage/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/runtime/Debug.h"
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
// (nothing, a folder, or something that is not a plain file). Only up to the bound: a larger
// file is `Unreadable`, with `error` saying so, and costs no more than the bound to find out.
Lookup readPackaged(const std::string& path, std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int why = errno;
        if (why == ENOENT || why == ENOTDIR) return Lookup::Absent;
        error = std::string("it cannot be opened: ") + std::strerror(why);
        return Lookup::Unreadable;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = std::string("it cannot be looked at: ") + std::strerror(errno);
        return Lookup::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) return Lookup::Absent;
    constexpr size_t kMost = Resources::kMaxFileBytes;
    const auto tooLarge = [&] {
        error = "it is larger than " + Debug::Number(kMost) +
                " bytes, the most a packaged file may hold";
        return Lookup::Unreadable;
    };
    if (static_cast<unsigned long long>(st.st_size) > kMost) return tooLarge();
    try {
        // One byte past the size read so far, so that a file that grew is seen for what it is.
        text.resize(static_cast<size_t>(st.st_size) + 1);
        size_t have = 0;
        while (true) {
            if (have == text.size()) {
                if (have > kMost) return tooLarge();
                text.resize(std::min(kMost + 1, have * 2));
            }
            const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
            if (n < 0) {
                if (errno == EINTR) continue;
                error = std::string("it cannot be read: ") + std::strerror(errno);
                return Lookup::Unreadable;
            }
            if (n == 0) break;
            have += static_cast<size_t>(n);
        }
        if (have > kMost) return tooLarge();
        text.resize(have);
    } catch (const std::bad_alloc&) {
        error = "there is not enough memory to read it";
        return Lookup::Unreadable;
    }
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

std::optional<std::string> Resources::LoadText(const std::string& name, std::string* error) {
    if (!isSafeRelative(name)) return std::nullopt;
    std::string path;
    std::string text;
    std::string why;
    for (const auto& root : Roots()) {
        for (const char* ending : kEndings) {
            path.assign(root).append("/").append(name).append(ending);
            switch (readPackaged(path, text, why)) {
                case Lookup::Read:
                    return text;
                case Lookup::Unreadable:
                    if (error)
                        *error = why;
                    else
                        Debug::LogError("the packaged file " + path + " cannot be read: " + why);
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
