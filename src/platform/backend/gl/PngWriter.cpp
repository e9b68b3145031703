#include "platform/backend/gl/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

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

namespace {
// Rows are compressed in this many strips at once, each by a thread of its own; the strips'
// deflate streams end on a byte boundary (a sync flush) and follow each other in one zlib
// stream, so any PNG reader reads the file as one.
constexpr int kStrips = 8;

// Filters rows [y0, y1) of the picture (top row first) into `raw`: per row the filter byte
// (2, "up") and the RGB bytes less those of the row above.
void FilterRows(int width, int height, const std::vector<uint8_t>& rgba, size_t y0, size_t y1,
                uint8_t* raw) {
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    const size_t rowBytes = w * 3;
    for (size_t y = y0; y < y1; ++y) {
        const uint8_t* src = rgba.data() + (h - 1 - y) * w * 4;
        const uint8_t* above = y > 0 ? rgba.data() + (h - y) * w * 4 : nullptr;
        uint8_t* dst = raw + y * (rowBytes + 1);
        *dst++ = 2;
        for (size_t x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c)
                dst[x * 3 + c] =
                    static_cast<uint8_t>(src[x * 4 + c] - (above ? above[x * 4 + c] : 0));
        }
    }
}

// Raw deflate of one strip; the last strip finishes the stream.
std::vector<uint8_t> Deflate(const uint8_t* data, size_t size, bool last) {
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_RLE);
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(size)) + 16);
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}
}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    const size_t h = static_cast<size_t>(height);
    const size_t stride = static_cast<size_t>(width) * 3 + 1;
    std::vector<uint8_t> raw(stride * h);
    const size_t strips = std::min<size_t>(kStrips, std::max<size_t>(h, 1));
    std::vector<std::vector<uint8_t>> parts(strips);
    std::vector<uLong> sums(strips);
    auto work = [&](size_t i) {
        const size_t y0 = h * i / strips, y1 = h * (i + 1) / strips;
        FilterRows(width, height, rgba, y0, y1, raw.data());
        const uint8_t* data = raw.data() + y0 * stride;
        const size_t size = (y1 - y0) * stride;
        parts[i] = Deflate(data, size, i + 1 == strips);
        sums[i] = adler32(adler32(0L, nullptr, 0), data, static_cast<uInt>(size));
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < strips; ++i) threads.emplace_back(work, i);
    work(0);
    for (std::thread& t : threads) t.join();

    std::vector<uint8_t> compressed = {0x78, 0x01};  // zlib: deflate, 32K window, fastest
    uLong sum = sums[0];
    for (size_t i = 0; i < strips; ++i) {
        compressed.insert(compressed.end(), parts[i].begin(), parts[i].end());
        if (i > 0) {
            const size_t y0 = h * i / strips, y1 = h * (i + 1) / strips;
            sum = adler32_combine(sum, sums[i], static_cast<z_off_t>((y1 - y0) * stride));
        }
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        compressed.push_back(static_cast<uint8_t>(sum >> shift));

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
        if (error) *error = "cannot write " + path + " completely: " + std::strerror(errno);
        return false;
    }
    return true;
}
