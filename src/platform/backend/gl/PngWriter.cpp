#include "platform/backend/gl/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// One chunk: length, type, data, and the CRC of type and data.
void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    Put32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
    Put32(out, static_cast<uint32_t>(crc));
}
}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    const size_t rowBytes = w * 3;
    // Each row: the filter byte (2, "up") and the differences of its RGB bytes to the row above.
    std::vector<uint8_t> raw((rowBytes + 1) * h);
    std::vector<uint8_t> previous(rowBytes, 0), current(rowBytes);
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* src = rgba.data() + (h - 1 - y) * w * 4;
        for (size_t x = 0; x < w; ++x) {
            current[x * 3] = src[x * 4];
            current[x * 3 + 1] = src[x * 4 + 1];
            current[x * 3 + 2] = src[x * 4 + 2];
        }
        uint8_t* dst = raw.data() + y * (rowBytes + 1);
        dst[0] = 2;
        for (size_t i = 0; i < rowBytes; ++i)
            dst[i + 1] = static_cast<uint8_t>(current[i] - previous[i]);
        previous.swap(current);
    }

    std::vector<uint8_t> compressed(compressBound(static_cast<uLong>(raw.size())));
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15, 9, Z_RLE);
    z.next_in = raw.data();
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = compressed.data();
    z.avail_out = static_cast<uInt>(compressed.size());
    deflate(&z, Z_FINISH);
    compressed.resize(z.total_out);
    deflateEnd(&z);

    std::vector<uint8_t> out;
    out.reserve(compressed.size() + 64);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    uint8_t header[13];
    const uint32_t dims[2] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            header[i * 4 + b] = static_cast<uint8_t>(dims[i] >> (24 - 8 * b));
    header[8] = 8;   // bits per channel
    header[9] = 2;   // RGB
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // not interlaced
    Chunk(out, "IHDR", header, sizeof header);
    Chunk(out, "IDAT", compressed.data(), compressed.size());
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngWriter::Save(const std::string& path, int width, int height,
                     const std::vector<uint8_t>& rgba, std::string* error) {
    if (path.empty()) {
        if (error) *error = "no file name";
        return false;
    }
    const std::vector<uint8_t> png = Encode(width, height, rgba);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
