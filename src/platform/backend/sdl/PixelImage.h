#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"

// A picture in memory: `width` x `height` pixels, row 0 at the top, each pixel 0xAARRGGBB with
// straight (not premultiplied) alpha, the layout of SDL_PIXELFORMAT_ARGB8888.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    PixelImage() = default;
    PixelImage(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // True when every pixel is fully opaque.
    bool opaque() const {
        for (uint32_t p : pixels)
            if ((p >> 24) != 0xFF) return false;
        return true;
    }

    // A colour (components 0 to 1, clamped) as a pixel.
    static uint32_t Pack(Color c) {
        auto byte = [](float v) {
            v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
            return static_cast<uint32_t>(v * 255.0f + 0.5f);
        };
        return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
    }
    static Color Unpack(uint32_t p) {
        return {static_cast<float>((p >> 16) & 0xFF) / 255.0f,
                static_cast<float>((p >> 8) & 0xFF) / 255.0f, static_cast<float>(p & 0xFF) / 255.0f,
                static_cast<float>(p >> 24) / 255.0f};
    }

    // Paints `c` over the pixel at (x, y) with `coverage` (0 to 1) of its alpha ("over").
    void Blend(int x, int y, Color c, float coverage) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        const float a = c.a * (coverage < 0.0f ? 0.0f : (coverage > 1.0f ? 1.0f : coverage));
        if (a <= 0.0f) return;
        uint32_t& p = at(x, y);
        const Color d = Unpack(p);
        const float outA = a + d.a * (1.0f - a);
        if (outA <= 0.0f) {
            p = 0;
            return;
        }
        const float k = d.a * (1.0f - a);
        p = Pack({(c.r * a + d.r * k) / outA, (c.g * a + d.g * k) / outA,
                  (c.b * a + d.b * k) / outA, outA});
    }
};
