/*
 * Reads whole files and replaces them through a temporary file that is renamed into place.
 * ReadStoredFile reports a missing file apart from an unreadable one and bounds the memory it
 * takes, while ReadFile gives just the content or nothing. WriteFileAtomic and IsTemporaryName
 * share the mark and the length of the random ending, so names made by one are recognised by the
 * other; a change to the pattern must keep both in step. The remaining helpers turn file system
 * errors into a plain false or an empty string.
 */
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

namespace fs = std::filesystem;

namespace {
bool failBeforeRename = false;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
}  // namespace

namespace FileSystem {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    // An empty file sets the fail bit on `buffer`, not on `in`, so it still comes back as an empty
    // string and not as nothing.
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

StoredFile ReadStoredFile(const std::string& path, size_t maxBytes) {
    StoredFile file;
    // Every failure after the file was found leaves through here; clearing the bytes keeps a
    // partly read file from reaching the caller.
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
        // The status keeps its initial value Missing, so only the text is set.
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
    // The file may have vanished since the stat above, so ENOENT means missing here as well.
    if (fd < 0) {
        const int why = errno;
        if (why == ENOENT) {
            file.error = "there is no such file";
            return file;
        }
        return unreadable(std::string("cannot open it: ") + std::strerror(why));
    }
    // Closes the descriptor on every way out below, the out-of-memory one included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asked again through the descriptor, since the path may by now name another file than the one
    // looked at before. The size used below comes from this call.
    if (::fstat(fd, &st) != 0) {
        const int why = errno;
        return unreadable(std::string("cannot look at it: ") + std::strerror(why));
    }
    if (!S_ISREG(st.st_mode)) return unreadable("it is not a regular file");
    try {
        // Read up to one byte past the bound, so that a file that grew is seen as too large.
        file.bytes.resize(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1);
        // Counts the bytes read so far. A file of 10 bytes with a large bound gets a buffer of 11:
        // the first read can bring all 10, the next finds the end with one byte of room, and the
        // buffer is cut to 10 without ever growing.
        size_t have = 0;
        while (true) {
            // A full buffer must grow before the next read, because a read with no room returns 0
            // and would pass for the end of the file. Growth stops at one byte past the bound:
            // with a bound of 100, a full buffer of 11 grows to 101, not 4118, and filling that
            // proves the file too large.
            if (have == file.bytes.size()) {
                if (have > maxBytes)
                    return unreadable("it is larger than " + std::to_string(maxBytes) + " bytes");
                file.bytes.resize(std::min(maxBytes + 1, have * 2 + 4096));
            }
            const ssize_t n = ::read(fd, file.bytes.data() + have, file.bytes.size() - have);
            if (n < 0) {
                const int why = errno;
                // A signal interrupted the read before it brought anything, so it is simply
                // repeated.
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

// Creates a temporary file of a fresh name beside `path`; -1 (with `error` set) when it cannot.
int createTemporary(const std::string& path, std::string& temp, std::string* error) {
    static constexpr char kLetters[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Its own random source: the game's random sequence must not depend on saving. The
    // process id goes into every name, so that even processes that share a start state (a
    // fork) draw different names.
    static std::mt19937_64 names(std::random_device{}());
    // The product wraps at 64 bits, but as the factor is odd, different process ids still give
    // different values.
    const uint64_t process = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull;
    int why = EEXIST;
    // Only a name already in use is worth another draw; any other error ends the loop at once.
    // O_EXCL makes the test for an existing file and its creation one step, so two writers cannot
    // get the same file.
    for (int attempt = 0; attempt < 100 && why == EEXIST; ++attempt) {
        temp = path + std::string(kTemporaryMark);
        uint64_t draw = names() ^ process;
        // Takes the draw apart in base 62, lowest digit first; the array's size less its closing
        // null is 62. A draw of 3906 gives the digits 0, 1, 1, 0, 0, 0 and so the ending "011000".
        for (size_t i = 0; i < kTemporaryLetters; ++i, draw /= sizeof kLetters - 1)
            temp += kLetters[draw % (sizeof kLetters - 1)];
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) return fd;
        why = errno;
    }
    setError(error, "cannot create a temporary file beside " + path + ": " + std::strerror(why));
    return -1;
}
}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    // 1. The bytes go whole to a new temporary file.
    std::string temp;
    const int fd = createTemporary(path, temp, error);
    if (fd < 0) return false;
    // For failures up to and including the rename, when `path` still holds the old file. It does
    // not close the descriptor, so a caller that still has it open closes it first.
    auto abandon = [&](const std::string& why) {
        setError(error, why);
        ::unlink(temp.c_str());
        return false;
    };
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part of the bytes, so the next one goes on from where it stopped.
        // With no bytes at all the loop is skipped and the result is an empty file.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            const int why = errno;
            if (why == EINTR) continue;
            ::close(fd);
            return abandon("cannot write " + temp + ": " + std::strerror(why));
        }
        written += static_cast<size_t>(n);
    }
    // 2. It is flushed to disk and closed; either can report a failed write.
    if (::fsync(fd) != 0) {
        const int why = errno;
        ::close(fd);
        return abandon("cannot flush " + temp + ": " + std::strerror(why));
    }
    // The descriptor is not closed again after a failure: Linux has already released it, and its
    // number might belong to another file by then.
    if (::close(fd) != 0) {
        const int why = errno;
        return abandon("cannot close " + temp + ": " + std::strerror(why));
    }
    if (failBeforeRename) return abandon("simulated failure before renaming " + temp);

    // 3. It takes the place of the old file in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int why = errno;
        return abandon("cannot replace " + path + ": " + std::strerror(why));
    }

    // 4. The folder is flushed, so that the rename itself lasts.
    const std::string dir = fs::path(path).parent_path().string();
    // A bare name such as "save.xml" has no parent part, so the current folder is flushed.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) {
        const int why = errno;
        // From here on false no longer means that the old content is still there: `path` already
        // holds the new bytes, and no temporary file is left to remove.
        setError(error, path + " was replaced, but its folder cannot be opened to flush it: " +
                            std::strerror(why));
        return false;
    }
    const bool flushed = ::fsync(dfd) == 0;
    // Taken before the close can change errno; it has a meaning only when the flush failed.
    const int flushError = errno;
    ::close(dfd);
    if (!flushed) {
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
    // Something must stand before the mark, so 11 characters or fewer cannot match; this also
    // keeps the subtractions below from wrapping. "save.tmp-a1B2c3" matches, while
    // "save.tmp-a1B2c" does not: its last six characters are "-a1B2c", and "e.tmp" before them is
    // not the mark.
    if (name.size() <= kTemporaryMark.size() + kTemporaryLetters) return false;
    const std::string_view tail = name.substr(name.size() - kTemporaryLetters);
    const std::string_view mark =
        name.substr(name.size() - kTemporaryLetters - kTemporaryMark.size(), kTemporaryMark.size());
    return mark == kTemporaryMark && std::all_of(tail.begin(), tail.end(), isNameLetter);
}

bool Exists(const std::string& path) {
    // With an error code the library does not throw, and a path that cannot be examined counts as
    // absent.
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
    // The folder itself is asked, because create_directories also returns false when the folder
    // was there already.
    return fs::is_directory(path, ec);
}

bool IsWritableDirectory(const std::string& path) {
    if (!IsDirectory(path)) return false;
    // Adding an entry to a folder takes both write and search permission.
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string MoveAside(const std::string& path) {
    std::string target = path + ".corrupt";
    // A rename would silently replace an existing target, so a free name is sought first.
    for (int i = 1; Exists(target); ++i) target = path + ".corrupt." + std::to_string(i);
    std::error_code ec;
    fs::rename(path, target, ec);
    return ec ? std::string() : target;
}

void SimulateFailureBeforeRename(bool fail) {
    failBeforeRename = fail;
}

}  // namespace FileSystem
