#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes finished frames as PNG files, quickly: 8-bit RGB (a frame on screen is opaque), each
// row filtered by its difference to the row above, and zlib's fastest run-length compression.
// The files are for tests and players to look at, not for archives.
class PngWriter {
  public:
    // `rgba`: width x height pixels of 4 bytes, the bottom row first (as GL reads a frame). The
    // file shows the top row first. False with `error` naming the file when it cannot be written.
    static bool Save(const std::string& path, int width, int height,
                     const std::vector<uint8_t>& rgba, std::string* error);
    // The same into memory.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
};
