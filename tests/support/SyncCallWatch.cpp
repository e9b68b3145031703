/*
 * Defines fsync, fdatasync and rename in the test binary itself, so that the program's calls land
 * here and are passed on to the next definition found by the dynamic linker. While a watch is
 * alive, a call from the thread that constructed it is also appended to that watch's list, with
 * its result. Steps reads the list afterwards and names the calls by comparing them with the
 * target file as it stands at that moment.
 */
#include "support/SyncCallWatch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
SyncCallWatch* current = nullptr;
std::thread::id watchingThread;

// The next definition of a call after this binary's own: the C library's (or a sanitizer's).
template <typename Function>
Function next(const char* name) {
    // RTLD_NEXT skips this binary's own definition; calling the function by name would enter the
    // wrapper again without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target);
    // readlink writes no terminating null, so the length comes from its result; a failure gives an
    // empty path.
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// What a regular file open at `fd` holds, read through a descriptor of its own.
std::string bytesOf(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    // A fresh open has its own file offset, so reading leaves the caller's position alone, and it
    // works even when `fd` is write-only.
    const int own = ::open(pathOf(fd).c_str(), O_RDONLY | O_CLOEXEC);
    if (own < 0) return {};
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(own, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    ::close(own);
    return bytes;
}

bool watching() {
    return current && std::this_thread::get_id() == watchingThread;
}
}  // namespace

// Add uses `current` unchecked: call it only after watching() has returned true.
struct SyncCallRecorder {
    static void Add(SyncCallWatch::Call call) { current->calls_.push_back(std::move(call)); }
};

SyncCallWatch::SyncCallWatch() {
    current = this;
    watchingThread = std::this_thread::get_id();
}

SyncCallWatch::~SyncCallWatch() {
    current = nullptr;
}

std::vector<std::string> SyncCallWatch::Steps(const std::string& target) const {
    namespace fs = std::filesystem;
    // Paths as the system resolves them: a synced descriptor's path comes resolved.
    const auto resolved = [](const std::string& path) {
        // weakly_canonical accepts a path whose last part is gone, as a temporary name is after
        // its rename.
        std::error_code ec;
        return fs::weakly_canonical(path, ec);
    };
    const fs::path file = resolved(target);
    const fs::path folder = file.parent_path();
    std::ifstream in(target, std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The rename comes later in the list than the sync it explains, so the whole list is searched.
    const auto renamedOverTarget = [&](const std::string& path) {
        for (const Call& call : calls_)
            if (call.name == "rename" && resolved(call.to) == file && resolved(call.path) == path)
                return true;
        return false;
    };
    std::vector<std::string> steps;
    // For target /d/a, syncing /d/a.tmp, renaming it to /d/a and syncing /d gives "sync temporary
    // file whole" (if the bytes match), "rename over target", "sync folder".
    for (const Call& call : calls_) {
        std::string step;
        if (call.name == "rename")
            step = resolved(call.to) == file ? "rename over target" : "rename " + call.path;
        else if (resolved(call.path) == folder)
            step = "sync folder";
        else if (renamedOverTarget(resolved(call.path)))
            step = call.bytes == now ? "sync temporary file whole" : "sync temporary file";
        else
            step = call.name + " " + call.path;
        if (call.result != 0) step += " (failed)";
        steps.push_back(step);
    }
    return steps;
}

namespace {
// Records a call made, its result and error number kept as the system left them.
int record(SyncCallWatch::Call call, int result) {
    // Storing the call may allocate and change errno, which the wrapper's caller still has to
    // read.
    const int why = errno;
    call.result = result;
    SyncCallRecorder::Add(std::move(call));
    errno = why;
    return result;
}

int watchedSync(const char* name, int (*real)(int), int fd) {
    if (!watching()) return real(fd);
    // Path and contents are taken before the real sync runs.
    SyncCallWatch::Call call{name, pathOf(fd), "", bytesOf(fd)};
    return record(std::move(call), real(fd));
}
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    return watchedSync("fsync", real, fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    return watchedSync("fdatasync", real, fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    if (!watching()) return real(from, to);
    return record({"rename", from, to, ""}, real(from, to));
}
