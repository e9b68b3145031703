/*
 * Keeps each picture as a file made of a fixed header and the raw 32-bit pixels, written by Store
 * and checked by Load before the caller sees any of it. Both find the file through PathOf, so the
 * key alone decides the name. Header and pixels go to disk as they lie in memory, which makes the
 * struct layout and the machine's byte order part of the format.
 */
#include "platform/backend/gl/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/backend/CacheFolder.h"

namespace {
constexpr char kMagic[8] = {'T', 'K', 'P', 'I', 'C', 'T', '0', '1'};

// The order of the fields leaves no padding with the usual alignment: 8 + 8 + 4 + 4 + 8 = 32 bytes
// at the start of the file.
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t width;
    uint32_t height;
    uint64_t checksum;
};

// Mixes in one whole pixel per step, wrapping at 64 bits. Changing the arithmetic turns files
// already stored into misses.
uint64_t Checksum(const std::vector<uint32_t>& pixels) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t p : pixels) h = (h ^ p) * 1099511628211ull;
    return h;
}

// Reads or writes all of `size` bytes; false at an error or the end of the file.
bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        // One call may return fewer bytes than asked for, so the loop goes on from where it
        // stopped.
        const ssize_t n = read(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::string PictureCache::DefaultFolder() {
    return CacheFolder("pictures");
}

PictureCache::PictureCache(std::string folder) : folder_(std::move(folder)) {}

std::string PictureCache::PathOf(uint64_t key) const {
    // The slash, 16 hex digits, extension and closing null take 22 bytes; key 255 gives
    // "/00000000000000ff.pic".
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx.pic", static_cast<unsigned long long>(key));
    return folder_ + name;
}

bool PictureCache::Load(uint64_t key, int width, int height, PixelImage& picture) const {
    if (folder_.empty() || width < 0 || height < 0) return false;
    const int fd = open(PathOf(key).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    Header header{};
    bool whole = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                 ReadAll(fd, &header, sizeof header) &&
                 std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.key == key;
    // For 0 x 0 the header supplies the size. Capping it at kLargest + 1 = 8193 keeps a huge value
    // from turning negative as an int, yet still fails the limit below.
    if (whole && width == 0 && height == 0) {
        width = static_cast<int>(std::min<uint32_t>(header.width, kLargest + 1));
        height = static_cast<int>(std::min<uint32_t>(header.height, kLargest + 1));
    }
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // The file length must match exactly before any pixels are allocated: a 2 x 3 picture needs 32
    // + 24 = 56 bytes.
    whole = whole && width > 0 && height > 0 && width <= kLargest && height <= kLargest &&
            header.width == static_cast<uint32_t>(width) &&
            header.height == static_cast<uint32_t>(height) &&
            static_cast<size_t>(info.st_size) == sizeof header + bytes;
    PixelImage read;
    if (whole) {
        read = PixelImage(width, height);
        whole = ReadAll(fd, read.pixels.data(), bytes) && Checksum(read.pixels) == header.checksum;
    }
    close(fd);
    if (!whole) return false;
    // Assigned only after every check, so a miss leaves the caller's picture as it was.
    picture = std::move(read);
    return true;
}

void PictureCache::Store(uint64_t key, const PixelImage& picture) const {
    if (folder_.empty() || picture.width <= 0 || picture.height <= 0) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    const std::string path = PathOf(key);
    std::string temporary = path + ".tmp-XXXXXX";
    // Fills in the X's with a unique name, so two writers of the same key never share a temporary
    // file.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.width = static_cast<uint32_t>(picture.width);
    header.height = static_cast<uint32_t>(picture.height);
    header.checksum = Checksum(picture.pixels);
    const bool written =
        WriteAll(fd, &header, sizeof header) &&
        WriteAll(fd, picture.pixels.data(), picture.pixels.size() * sizeof(uint32_t));
    // Closing can report a late write error, so it too must succeed before the rename is tried.
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0)
        std::remove(temporary.c_str());
}
