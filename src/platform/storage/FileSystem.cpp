#include "platform/storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace {
FileSystem::WriteStepHook writeStepHook;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
}  // namespace

namespace FileSystem {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

StoredFile ReadStoredFile(const std::string& path, size_t maxBytes) {
    StoredFile file;
    auto unreadable = [&](const std::string& why) {
        file.status = StoredFile::Status::Unreadable;
        file.bytes.clear();
        file.error = why;
        return file;
    };
    // Looked at before it is opened: opening some devices already does something.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        const int why = errno;
        if (why == ENOENT) {
            file.error = "there is no such file";
            return file;
        }
        return unreadable(std::string("cannot look at it: ") + std::strerror(why));
    }
    if (!S_ISREG(st.st_mode)) return unreadable("it is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return unreadable("it is larger than " + std::to_string(maxBytes) + " bytes");

    // Non-blocking, so that a FIFO put in its place meanwhile cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int why = errno;
        if (why == ENOENT) {
            file.error = "there is no such file";
            return file;
        }
        return unreadable(std::string("cannot open it: ") + std::strerror(why));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) {
        const int why = errno;
        return unreadable(std::string("cannot look at it: ") + std::strerror(why));
    }
    if (!S_ISREG(st.st_mode)) return unreadable("it is not a regular file");
    try {
        // Read up to one byte past the bound, so that a file that grew is seen as too large.
        file.bytes.resize(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1);
        size_t have = 0;
        while (true) {
            if (have == file.bytes.size()) {
                if (have > maxBytes)
                    return unreadable("it is larger than " + std::to_string(maxBytes) + " bytes");
                file.bytes.resize(std::min(maxBytes + 1, have * 2 + 4096));
            }
            const ssize_t n = ::read(fd, file.bytes.data() + have, file.bytes.size() - have);
            if (n < 0) {
                const int why = errno;
                if (why == EINTR) continue;
                return unreadable(std::string("cannot read it: ") + std::strerror(why));
            }
            if (n == 0) break;
            have += static_cast<size_t>(n);
        }
        if (have > maxBytes)
            return unreadable("it is larger than " + std::to_string(maxBytes) + " bytes");
        file.bytes.resize(have);
    } catch (const std::bad_alloc&) {
        return unreadable("there is not enough memory to read it");
    }
    file.status = StoredFile::Status::Read;
    return file;
}

namespace {
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryLetters = 6;

bool isNameLetter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Takes one step of a write: the test hook, when there is one, sees it first and may fail it;
// otherwise `call` takes it, a system call that answers a negative number and sets errno when
// it fails. Returns 0, or the error number of the failure.
template <class Call>
int takeStep(FileSystem::WriteStep step, const std::string& path, Call&& call) {
    if (writeStepHook)
        if (const int why = writeStepHook(step, path)) return why;
    return call() < 0 ? errno : 0;
}

// Creates a temporary file of a fresh name beside `path`; -1 (with `error` set) when it cannot.
int createTemporary(const std::string& path, std::string& temp, std::string* error) {
    static constexpr char kLetters[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Its own random source: the game's random sequence must not depend on saving. The
    // process id goes into every name, so that even processes that share a start state (a
    // fork) draw different names.
    static std::mt19937_64 names(std::random_device{}());
    const uint64_t process = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull;
    int why = EEXIST;
    for (int attempt = 0; attempt < 100 && why == EEXIST; ++attempt) {
        temp = path + std::string(kTemporaryMark);
        uint64_t draw = names() ^ process;
        for (size_t i = 0; i < kTemporaryLetters; ++i, draw /= sizeof kLetters - 1)
            temp += kLetters[draw % (sizeof kLetters - 1)];
        int fd = -1;
        why = takeStep(FileSystem::WriteStep::CreateTemporary, temp, [&] {
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            return fd;
        });
        if (why == 0) return fd;
    }
    setError(error, "cannot create a temporary file beside " + path + ": " + std::strerror(why));
    return -1;
}
}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    using Step = WriteStep;
    // 1. The bytes go whole to a new temporary file.
    std::string temp;
    const int fd = createTemporary(path, temp, error);
    if (fd < 0) return false;
    auto abandon = [&](const std::string& why) {
        setError(error, why);
        ::unlink(temp.c_str());
        return false;
    };
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = 0;
        const int why = takeStep(Step::WriteBytes, temp, [&] {
            n = ::write(fd, bytes.data() + written, bytes.size() - written);
            return n;
        });
        if (why == EINTR) continue;
        if (why != 0) {
            ::close(fd);
            return abandon("cannot write " + temp + ": " + std::strerror(why));
        }
        written += static_cast<size_t>(n);
    }
    // 2. It is flushed to disk and closed; either can report a failed write.
    if (const int why = takeStep(Step::SyncFile, temp, [&] { return ::fsync(fd); })) {
        ::close(fd);
        return abandon("cannot flush " + temp + ": " + std::strerror(why));
    }
    bool closed = false;
    const int closeError = takeStep(Step::CloseFile, temp, [&] {
        closed = true;
        return ::close(fd);
    });
    if (!closed) ::close(fd);  // a close that the test hook failed still frees the descriptor
    if (closeError != 0) return abandon("cannot close " + temp + ": " + std::strerror(closeError));

    // 3. It takes the place of the old file in one step.
    if (const int why =
            takeStep(Step::Rename, temp, [&] { return ::rename(temp.c_str(), path.c_str()); }))
        return abandon("cannot replace " + path + ": " + std::strerror(why));

    // 4. The folder is flushed, so that the rename itself lasts.
    const std::string parent = fs::path(path).parent_path().string();
    const std::string dir = parent.empty() ? "." : parent;
    int dfd = -1;
    if (const int why = takeStep(Step::OpenFolder, dir, [&] {
            dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            return dfd;
        })) {
        setError(error, path + " was replaced, but its folder cannot be opened to flush it: " +
                            std::strerror(why));
        return false;
    }
    const int flushError = takeStep(Step::SyncFolder, dir, [&] { return ::fsync(dfd); });
    ::close(dfd);
    if (flushError != 0) {
        setError(error, path + " was replaced, but its folder cannot be flushed: " +
                            std::strerror(flushError));
        return false;
    }
    return true;
}

bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view kOldEnding = ".xml.tmp";
    if (name.size() > kOldEnding.size() &&
        name.substr(name.size() - kOldEnding.size()) == kOldEnding)
        return true;
    if (name.size() <= kTemporaryMark.size() + kTemporaryLetters) return false;
    const std::string_view tail = name.substr(name.size() - kTemporaryLetters);
    const std::string_view mark =
        name.substr(name.size() - kTemporaryLetters - kTemporaryMark.size(), kTemporaryMark.size());
    return mark == kTemporaryMark && std::all_of(tail.begin(), tail.end(), isNameLetter);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool IsWritableDirectory(const std::string& path) {
    if (!IsDirectory(path)) return false;
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string MoveAside(const std::string& path) {
    std::string target = path + ".corrupt";
    for (int i = 1; Exists(target); ++i) target = path + ".corrupt." + std::to_string(i);
    std::error_code ec;
    fs::rename(path, target, ec);
    return ec ? std::string() : target;
}

void SetWriteStepHook(WriteStepHook hook) {
    writeStepHook = std::move(hook);
}

void SimulateFailureBeforeRename(bool fail) {
    if (fail)
        SetWriteStepHook(
            [](WriteStep step, const std::string&) { return step == WriteStep::Rename ? EIO : 0; });
    else
        SetWriteStepHook(nullptr);
}

}  // namespace FileSystem
