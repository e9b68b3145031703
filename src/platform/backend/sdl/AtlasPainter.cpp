#include "platform/backend/sdl/AtlasPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/sdl/FontLibrary.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/backend/sdl/TtfLibrary.h"

namespace {
using Shape = UIAtlas::Shape;

struct Point {
    float x, y;
};

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Signed distance from p to a box given by its centre and half size (negative inside).
float BoxDistance(Point p, Point c, Point half, float radius) {
    radius = std::min(radius, std::min(half.x, half.y));
    const float qx = std::fabs(p.x - c.x) - (half.x - radius);
    const float qy = std::fabs(p.y - c.y) - (half.y - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An approximate signed distance to the ellipse inside the box.
float EllipseDistance(Point p, Point c, Point half) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    const float ax = std::max(half.x, 0.5f), ay = std::max(half.y, 0.5f);
    const float k0 = std::sqrt((dx / ax) * (dx / ax) + (dy / ay) * (dy / ay));
    const float k1 =
        std::sqrt((dx / (ax * ax)) * (dx / (ax * ax)) + (dy / (ay * ay)) * (dy / (ay * ay)));
    if (k1 <= 1e-6f) return -std::min(ax, ay);
    return k0 * (k0 - 1.0f) / k1;
}

// Signed distance to a closed polygon (negative inside, even-odd rule).
float PolygonDistance(Point p, const std::vector<Point>& poly) {
    float best = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[j], b = poly[i];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len2 = ex * ex + ey * ey;
        const float t = len2 > 0.0f ? Clamp01(((p.x - a.x) * ex + (p.y - a.y) * ey) / len2) : 0.0f;
        const float cx = a.x + ex * t - p.x, cy = a.y + ey * t - p.y;
        best = std::min(best, cx * cx + cy * cy);
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// How much of the fill a soft shape (vignette, glow, ring) lays at p, 0 to 1.
float SoftCover(const Shape& s, Point p, Point c, Point half) {
    const float dx = std::fabs(p.x - c.x), dy = std::fabs(p.y - c.y);
    if (s.kind == Shape::Kind::Vignette) {
        // How far p lies outside the box shrunk by the band, as a share of the band.
        const float ox = std::max(dx - (half.x - s.band), 0.0f);
        const float oy = std::max(dy - (half.y - s.band), 0.0f);
        return SmoothStep(0.0f, 1.0f, std::sqrt(ox * ox + oy * oy) / s.band);
    }
    const float ax = std::max(half.x, 0.5f), ay = std::max(half.y, 0.5f);
    const float r = std::sqrt((dx / ax) * (dx / ax) + (dy / ay) * (dy / ay));  // 1 at the rim
    if (s.kind == Shape::Kind::Glow) return 1.0f - SmoothStep(s.inner, 1.0f, r);
    const float middle = (s.inner + 1.0f) * 0.5f;
    return SmoothStep(s.inner, middle, r) * (1.0f - SmoothStep(middle, 1.0f, r));
}

std::vector<Point> TrianglePoints(const Shape& s) {
    const float x0 = s.x, y0 = s.y, x1 = s.x + s.w, y1 = s.y + s.h;
    const float mx = s.x + s.w * 0.5f, my = s.y + s.h * 0.5f;
    switch (s.direction) {
        case Shape::Direction::Up:
            return {{mx, y0}, {x1, y1}, {x0, y1}};
        case Shape::Direction::Down:
            return {{x0, y0}, {x1, y0}, {mx, y1}};
        case Shape::Direction::Left:
            return {{x0, my}, {x1, y0}, {x1, y1}};
        case Shape::Direction::Right:
            return {{x0, y0}, {x1, my}, {x0, y1}};
    }
    return {};
}

std::vector<Point> StarPoints(const Shape& s) {
    std::vector<Point> pts;
    const float cx = s.x + s.w * 0.5f, cy = s.y + s.h * 0.5f;
    const int n = std::max(3, s.points);
    for (int i = 0; i < n * 2; ++i) {
        // The first point straight up; the radius alternates outer and inner.
        const float angle = -1.5707963f + 3.14159265f * static_cast<float>(i) / n;
        const float r = (i % 2 == 0) ? 1.0f : s.inner;
        pts.push_back(
            {cx + std::cos(angle) * r * s.w * 0.5f, cy + std::sin(angle) * r * s.h * 0.5f});
    }
    return pts;
}

// Lays a white text surface over the image, tinted `color`, centred on (cx, cy), and frees it.
void CompositeText(SDL_Surface* text, Color color, float cx, float cy, PixelImage& image) {
    if (!text) return;
    const int ox = static_cast<int>(std::lround(cx - text->w * 0.5f));
    const int oy = static_cast<int>(std::lround(cy - text->h * 0.5f));
    const SdlLibrary& sdl = SdlLibrary::Loaded();
    sdl.LockSurface(text);
    for (int y = 0; y < text->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(text->pixels) + static_cast<size_t>(y) * text->pitch);
        for (int x = 0; x < text->w; ++x) {
            const float a = static_cast<float>(row[x] >> 24) / 255.0f;
            if (a > 0.0f) image.Blend(ox + x, oy + y, color, a);
        }
    }
    sdl.UnlockSurface(text);
    sdl.FreeSurface(text);
}

void PaintText(const Shape& s, PixelImage& image) {
    FontLibrary& fonts = FontLibrary::Instance();
    const int size = std::max(1, static_cast<int>(std::lround(s.size)));
    const float cx = s.x + s.w * 0.5f, cy = s.y + s.h * 0.5f;
    if (s.outlineWidth > 0.0f) {
        if (TTF_Font* font = fonts.Font(size)) {
            const TtfLibrary& ttf = *fonts.ttf();
            ttf.SetFontOutline(font, std::max(1, static_cast<int>(std::lround(s.outlineWidth))));
            SDL_Surface* outline = fonts.RenderLine(s.text, size);
            ttf.SetFontOutline(font, 0);
            CompositeText(outline, s.outline, cx, cy, image);
        }
    }
    if (s.filled) {
        CompositeText(fonts.RenderLine(s.text, size), s.fill, cx, cy, image);
    }
}
}  // namespace

void AtlasPainter::PaintShape(const Shape& s, PixelImage& image) {
    if (s.kind == Shape::Kind::Text) {
        PaintText(s, image);
        return;
    }
    const Point centre{s.x + s.w * 0.5f, s.y + s.h * 0.5f};
    const Point half{s.w * 0.5f, s.h * 0.5f};
    const bool soft = s.kind == Shape::Kind::Vignette || s.kind == Shape::Kind::Glow ||
                      s.kind == Shape::Kind::Ring;
    std::vector<Point> poly;
    if (s.kind == Shape::Kind::Triangle) poly = TrianglePoints(s);
    if (s.kind == Shape::Kind::Star) poly = StarPoints(s);
    auto distance = [&](Point p) {
        switch (s.kind) {
            case Shape::Kind::Rect:
                return BoxDistance(p, centre, half, 0.0f);
            case Shape::Kind::RoundRect:
                return BoxDistance(p, centre, half, s.radius);
            case Shape::Kind::Circle:
                return EllipseDistance(p, centre, half);
            default:
                return PolygonDistance(p, poly);
        }
    };
    const int x0 = std::max(0, static_cast<int>(std::floor(s.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(s.y)) - 1);
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(s.x + s.w)) + 1);
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(s.y + s.h)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (soft) {
                const bool inBox = p.x > s.x && p.y > s.y && p.x < s.x + s.w && p.y < s.y + s.h;
                if (s.filled && inBox) image.Blend(x, y, s.fill, SoftCover(s, p, centre, half));
                continue;
            }
            const float d = distance(p);
            const float inside = Clamp01(0.5f - d);
            if (inside <= 0.0f) continue;
            if (s.filled) {
                const Color fill =
                    s.gradient ? Color::Lerp(s.fill, s.fill2, s.h > 0.0f ? (p.y - s.y) / s.h : 0.0f)
                               : s.fill;
                image.Blend(x, y, fill, inside);
            }
            if (s.outlineWidth > 0.0f) {
                const float band = inside - Clamp01(0.5f - (d + s.outlineWidth));
                image.Blend(x, y, s.outline, band);
            }
        }
}

PixelImage AtlasPainter::Paint(const UIAtlas::Sprite& sprite) {
    PixelImage image(std::max(1, sprite.width), std::max(1, sprite.height), 0);
    for (const Shape& s : sprite.shapes) PaintShape(s, image);
    return image;
}
