/*
 * Computes textures pixel by pixel from hashed noise, distances and blended colours, and finds
 * them by name in one table of painters. Make runs the matching painter anew on each call and
 * keeps no result. All irregularity comes from LatticeValue, mostly by way of TileNoise and Fbm,
 * and depends only on coordinates and fixed seeds, so a name gives the same picture every time.
 * Colours stay in floats until PixelImage::Pack clamps and stores them.
 */
#include "platform/backend/sdl/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/runtime/Debug.h"

namespace {
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
// The edges must differ, or this divides by zero. The curve is flat at both ends; halfway between
// the edges it gives 0.5, a quarter of the way about 0.16. Falling ramps are written as 1 minus
// this.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// A repeatable pseudo-random value 0 to 1 for a lattice point.
float LatticeValue(int x, int y, uint32_t seed) {
    // Unsigned arithmetic makes overflow wrap in a defined way, also for negative coordinates.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    // The shifts carry high bits down into the low ones, which are the only ones kept below.
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result stays strictly below 1; MakeGround relies on this
    // when it scales the value to a pixel position.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// Smooth value noise at (x, y) in lattice units; the lattice repeats every `periodX` cells
// across and `periodY` cells down, so a texture built from it tiles.
float TileNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
    // floor, not a plain cast, keeps the fraction positive below zero: -0.25 lies in cell -1 at
    // fraction 0.75.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    // Easing the fraction makes the slope zero at cell borders, which hides the lattice lines.
    const float fx = SmoothStep(0.0f, 1.0f, x - static_cast<float>(x0));
    const float fy = SmoothStep(0.0f, 1.0f, y - static_cast<float>(y0));
    auto at = [&](int i, int j) {
        // The remainder of a negative number is negative in C++, hence the second step: with a
        // period of 4, index -1 becomes 3, and index 4 becomes 0, so opposite edges share values.
        return LatticeValue(((i % periodX) + periodX) % periodX,
                            ((j % periodY) + periodY) % periodY, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    // Blends along x on the upper and the lower lattice row, then between the two rows by fy.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Several octaves of tiling noise at (u, v) in 0 to 1, 0 to 1 overall.
float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
    // Each octave doubles the frequency and halves the weight. Three octaves weigh 1, 0.5 and
    // 0.25, and dividing by their total of 1.75 brings the sum back to 0 to 1.
    float sum = 0.0f, amp = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * TileNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                               period, period, seed + static_cast<uint32_t>(o) * 101u);
        total += amp;
        amp *= 0.5f;
        // The period grows together with the coordinates, so every octave still closes at u = 1
        // and v = 1.
        period *= 2;
    }
    return sum / total;
}

// ---- ground looks ----------------------------------------------------------------------------

struct GroundLook {
    // The looks in Painters are positional initialisers, so moving or inserting a field here
    // shifts the values of all of them.
    Color light, dark;  // the two ends of the patch colour
    float contrast;     // how far the patches swing between them
    float grain;        // per-pixel brightness jitter
    Color speck;        // small specks (blades, sparkles)
    float speckChance;  // share of pixels with a speck
    Color pebble;       // scattered pebbles
    int pebbles;        // how many
    Color spot;         // large spots (bare earth, ash); spotShare 0: none
    float spotShare;    // the share of the area they cover
    bool cracks;        // dark crack lines
    // MakeGround adds a different offset for each layer, so that spots, cracks, grain, specks and
    // pebbles do not follow the patches.
    uint32_t seed;
};

// Layers go on in a fixed order, each over the result of the last: patches, spots, cracks, grain,
// specks, then pebbles on the finished pixels.
PixelImage MakeGround(const GroundLook& g) {
    const int size = 256;
    PixelImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            const float patches = Fbm(u, v, 4, 4, g.seed);
            // Stretches the noise about its middle: 0.7 at contrast 0.9 becomes 0.5 + 0.2 * 1.8 =
            // 0.86. A contrast of 0.5 would leave it unchanged.
            const float t = Clamp01(0.5f + (patches - 0.5f) * 2.0f * g.contrast);
            Color c = Mix(g.light, g.dark, t);
            if (g.spotShare > 0.0f) {
                const float s = Fbm(u, v, 3, 3, g.seed + 7u);
                // A higher share lowers the noise threshold: 0.18 gives 0.82, and the spot colour
                // comes in between 0.79 and 0.85 for a soft border.
                const float edge = 1.0f - g.spotShare;
                c = Mix(c, g.spot, SmoothStep(edge - 0.03f, edge + 0.03f, s) * 0.85f);
            }
            if (g.cracks) {
                const float r = Fbm(u, v, 6, 3, g.seed + 13u);
                // Cracks follow the contour where the noise passes through 0.5. The line is full
                // on the contour and gone 0.018 away from it, which keeps it thin.
                const float line = 1.0f - SmoothStep(0.0f, 0.018f, std::fabs(r - 0.5f));
                c = Mix(c, Color(0.11f, 0.1f, 0.09f, 1.0f), line * 0.8f);
            }
            // Ranges from -grain to +grain and is added equally to the three channels; Pack clamps
            // whatever leaves 0 to 1.
            const float jitter = (LatticeValue(x, y, g.seed + 31u) - 0.5f) * 2.0f * g.grain;
            c = Color(c.r + jitter, c.g + jitter, c.b + jitter, 1.0f);
            if (LatticeValue(x, y, g.seed + 57u) < g.speckChance) c = Mix(c, g.speck, 0.7f);
            img.at(x, y) = PixelImage::Pack(c);
        }
    // Pebbles: small shaded discs, wrapped at the edges so the texture still tiles.
    for (int i = 0; i < g.pebbles; ++i) {
        // The second argument only tells apart the three values drawn for pebble i: its x, its y
        // and its radius.
        const float cx = LatticeValue(i, 1, g.seed + 71u) * size;
        const float cy = LatticeValue(i, 2, g.seed + 71u) * size;
        const float r = 1.5f + LatticeValue(i, 3, g.seed + 71u) * 2.5f;
        // The radius is below 4, so reach is at most 5; the extra pixel leaves room for the soft
        // edge.
        const int reach = static_cast<int>(std::ceil(r + 1.0f));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                // Adding size before the remainder keeps the operand positive: column 2 with dx -5
                // wraps to 253.
                const int px = (static_cast<int>(cx) + dx + size) % size;
                const int py = (static_cast<int>(cy) + dy + size) % size;
                const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                // Full up to r - 0.5 and nothing from r + 0.5 on, a soft edge one pixel wide.
                const float cover = Clamp01(r + 0.5f - d);
                if (cover <= 0.0f) continue;
                // Lit from the upper left.
                const float shade = Clamp01(0.85f - 0.25f * (static_cast<float>(dx + dy) / r));
                const Color p(g.pebble.r * shade, g.pebble.g * shade, g.pebble.b * shade, 1.0f);
                img.Blend(px, py, p, cover);
            }
    }
    return img;
}

// ---- projectile sheet ------------------------------------------------------------------------

PixelImage MakeProjectiles() {
    // The sheet is 256 by 512 pixels: the column chooses the shape and the row its colour. Each
    // shape only defines the distance q; colour and alpha are then derived from q in the same way
    // for all.
    const int cell = 64;
    PixelImage img(cell * 4, cell * 8);
    const Color rows[8] = {{1.0f, 0.9f, 0.2f, 1.0f},  {1.0f, 0.55f, 0.1f, 1.0f},
                           {1.0f, 0.2f, 0.15f, 1.0f}, {0.3f, 1.0f, 0.3f, 1.0f},
                           {0.2f, 0.95f, 1.0f, 1.0f}, {0.25f, 0.45f, 1.0f, 1.0f},
                           {0.75f, 0.3f, 1.0f, 1.0f}, {0.92f, 0.92f, 0.95f, 1.0f}};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 4; ++col)
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    // -1 to 1 across the cell, y up.
                    const float px = (static_cast<float>(x) + 0.5f) / (cell * 0.5f) - 1.0f;
                    // Row 0 is the top of the picture, so y is flipped: the first row gives about
                    // 0.98.
                    const float py = 1.0f - (static_cast<float>(y) + 0.5f) / (cell * 0.5f);
                    float q = 1.0f;  // 0 at the core, 1 at the outer edge of the glow
                    switch (col) {
                        case 0:
                            q = std::sqrt(px * px + py * py) / 0.8f;
                            break;
                        case 1: {
                            // Distance to an upright segment from -0.55 to 0.55, which makes a
                            // capsule whose tips end at 0.93.
                            const float sy = std::max(0.0f, std::fabs(py) - 0.55f);
                            q = std::sqrt(px * px + sy * sy) / 0.38f;
                            break;
                        }
                        case 2:
                            // The weighted sum of the two distances gives a diamond, 0.42 to each
                            // side and 0.92 up and down.
                            q = (std::fabs(px) / 0.42f + std::fabs(py) / 0.92f);
                            break;
                        default: {
                            const float r = std::sqrt(px * px + py * py);
                            // The first term is a ring at radius 0.55. The second keeps its middle
                            // filled: at the centre q is 0.55 rather than 1.83, so the row colour
                            // is still opaque there.
                            q = std::min(std::fabs(r - 0.55f) / 0.3f, 0.55f + r * 0.6f);
                            break;
                        }
                    }
                    // White has turned fully into the row colour by q = 0.5, before alpha begins
                    // to drop at 0.55, so the fading edge carries no white.
                    const Color c = Mix(Color::white(), rows[row], SmoothStep(0.05f, 0.5f, q));
                    // Alpha is zero from q = 1, which every shape reaches inside its cell, so
                    // neighbouring cells do not touch.
                    const float alpha = 1.0f - SmoothStep(0.55f, 1.0f, q);
                    img.at(col * cell + x, row * cell + y) =
                        PixelImage::Pack(Color(c.r, c.g, c.b, alpha));
                }
    return img;
}

// ---- decal atlas -----------------------------------------------------------------------------

PixelImage MakeDecals() {
    const int cell = 128;
    const float reach = 56.0f;  // nothing beyond this distance from a cell's centre
    PixelImage img(cell * 3, cell * 3);
    for (int index = 0; index < 9; ++index) {
        const int kind = index / 3;  // 0 splat, 1 crater, 2 cracked blast
        const uint32_t seed = 900u + static_cast<uint32_t>(index) * 37u;
        const int ox = (index % 3) * cell, oy = (index / 3) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cell * 0.5f;
                const float dy = static_cast<float>(y) + 0.5f - cell * 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Skipped pixels keep the fill value 0, fully clear. As a cell reaches 64 from its
                // centre, at least 8 clear pixels remain at its border.
                if (r >= reach) continue;
                // The angle jumps from 1 to 0 on one ray. The noise below is scaled by the same
                // whole number as its period, so the outline closes there without a step.
                const float angle = (std::atan2(dy, dx) + kPi) / (2.0f * kPi);  // 0 to 1
                // The outline wobbles with the angle; splats are the most ragged.
                const float wobble = TileNoise(angle * 12.0f, 0.5f, 12, 1, seed);
                const float fine = TileNoise(angle * 40.0f, 0.5f, 40, 1, seed + 3u);
                float edge = 0.0f;
                if (kind == 0) edge = 30.0f + 18.0f * wobble + 6.0f * fine;
                if (kind == 1) edge = 36.0f + 8.0f * wobble + 3.0f * fine;
                if (kind == 2) edge = 26.0f + 10.0f * wobble + 4.0f * fine;
                // Only splats can get here with more, up to 30 + 18 + 6 = 54; the cap of 52 lets
                // the outline fade out before the cut at reach.
                edge = std::min(edge, reach - 4.0f);
                const float inside = 1.0f - SmoothStep(edge - 6.0f, edge, r);
                const float grain = TileNoise(static_cast<float>(x) / 6.0f,
                                              static_cast<float>(y) / 6.0f, 64, 64, seed + 5u);
                Color c(0.1f + 0.06f * grain, 0.08f + 0.05f * grain, 0.06f + 0.04f * grain, 1.0f);
                float alpha = inside * (0.7f + 0.25f * grain);
                if (kind == 1) {
                    // A lighter rim of thrown-up earth around a dark pit.
                    const float rim = 1.0f - SmoothStep(0.0f, 6.0f, std::fabs(r - (edge - 7.0f)));
                    c = Mix(c, Color(0.42f, 0.34f, 0.25f, 1.0f), rim * 0.8f);
                    // The larger of the two alphas keeps the rim visible where the outline is
                    // already fading.
                    alpha = std::max(alpha * (r < edge - 12.0f ? 1.0f : 0.85f), rim * 0.8f);
                }
                if (kind == 2) {
                    // Cracks run outward from the blast.
                    const float spokes = TileNoise(angle * 9.0f, 0.5f, 9, 1, seed + 11u);
                    // The noise depends on the angle alone, so each place where it passes through
                    // 0.5 becomes a straight ray from the centre.
                    const float crack = 1.0f - SmoothStep(0.0f, 0.04f, std::fabs(spokes - 0.5f));
                    // Cracks keep their strength up to the blast's edge, at most 40, and are gone
                    // at 52.
                    const float along = 1.0f - SmoothStep(edge, reach - 4.0f, r);
                    alpha = std::max(alpha, crack * along * 0.8f);
                }
                img.at(ox + x, oy + y) = PixelImage::Pack(Color(c.r, c.g, c.b, Clamp01(alpha)));
            }
    }
    return img;
}

// ---- lightning strip -------------------------------------------------------------------------

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float len2 = vx * vx + vy * vy;
    // Clamping t keeps the nearest point on the segment; a segment of zero length counts as its
    // start point. For (0,0) to (0,10) and the point (3,14), t is cut from 1.4 to 1 and the
    // distance is 5.
    const float t = len2 > 0.0f ? Clamp01(((px - ax) * vx + (py - ay) * vy) / len2) : 0.0f;
    const float cx = ax + vx * t - px, cy = ay + vy * t - py;
    return std::sqrt(cx * cx + cy * cy);
}

PixelImage MakeBeam() {
    // Six frames are stacked downwards, each with its own bolt of 9 joints and 8 segments.
    const int w = 64, h = 128, frames = 6, joints = 9;
    PixelImage img(w, h * frames);
    for (int f = 0; f < frames; ++f) {
        float jx[joints], jy[joints];
        for (int j = 0; j < joints; ++j) {
            // The first joint sits at row 0 and the last at row 127, so the bolt spans the whole
            // frame.
            jy[j] = static_cast<float>(j) * (h - 1) / (joints - 1);
            const bool end = j == 0 || j == joints - 1;
            // Both ends stay at x = 32 in every frame, so that strips laid end to end meet; the
            // inner joints stray up to 14 pixels. The frame number goes into the hash, which bends
            // each bolt differently.
            jx[j] = w * 0.5f + (end ? 0.0f : (LatticeValue(j, f, 4242u) - 0.5f) * 28.0f);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float d = 1e9f;
                for (int j = 0; j + 1 < joints; ++j)
                    d = std::min(d, DistanceToSegment(px, py, jx[j], jy[j], jx[j + 1], jy[j + 1]));
                const float core = 1.0f - SmoothStep(1.0f, 2.5f, d);
                // A bell curve around the bolt: 5.5 pixels away it has dropped to about 0.61,
                // before the factor of 0.85.
                const float glow = std::exp(-(d * d) / (2.0f * 5.5f * 5.5f));
                const Color c =
                    Mix(Color::white(), Color(0.35f, 0.8f, 1.0f, 1.0f), SmoothStep(0.5f, 6.0f, d));
                const float alpha = std::max(core, glow * 0.85f);
                img.at(x, f * h + y) = PixelImage::Pack(Color(c.r, c.g, c.b, alpha));
            }
    }
    return img;
}

// ---- flame band ------------------------------------------------------------------------------

PixelImage MakeFire() {
    const int w = 128, h = 64;
    PixelImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / w;
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / h;  // 0 at the bottom edge
            // Tongue height along the band, and a flicker inside it; both repeat across.
            const float tongues = 0.35f * TileNoise(u * 6.0f, 0.0f, 6, 1, 77u) +
                                  0.2f * TileNoise(u * 14.0f, 0.0f, 14, 1, 78u);
            // Lies between 0.35 and 0.9, so the division below never meets zero and the flames end
            // short of the top edge.
            const float height = 0.35f + tongues;
            // v * 5 never exceeds 5, so with a period of 1000 the flicker does not repeat upwards;
            // only the horizontal period has to tile.
            const float flicker = TileNoise(u * 10.0f, v * 5.0f, 10, 1000, 79u);
            // Heat falls from the bottom to zero at the tongue's height: halfway up, with no
            // flicker, it is 0.5 * 0.8 = 0.4.
            const float heat = Clamp01((1.0f - v / height) * (0.8f + 0.45f * flicker));
            Color c(0.8f, 0.1f, 0.05f, 1.0f);
            // Each ramp starts where the one before ends, so rising heat passes from red through
            // orange and yellow to near white.
            c = Mix(c, Color(1.0f, 0.45f, 0.1f, 1.0f), SmoothStep(0.05f, 0.35f, heat));
            c = Mix(c, Color(1.0f, 0.85f, 0.3f, 1.0f), SmoothStep(0.35f, 0.65f, heat));
            c = Mix(c, Color(1.0f, 1.0f, 0.85f, 1.0f), SmoothStep(0.65f, 0.95f, heat));
            img.at(x, y) = PixelImage::Pack(Color(c.r, c.g, c.b, SmoothStep(0.0f, 0.35f, heat)));
        }
    return img;
}

PixelImage MakeDisc() {
    const int size = 128;
    PixelImage img(size, size);
    // The centre is 63.5, between the two middle pixels, which keeps the disc symmetrical.
    const float c = (size - 1) * 0.5f;
    const float radius = size * 0.5f - 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
            const float inside = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);  // soft edge
            // Between 52 and 59 pixels from the centre, brightness rises from 0.75 to 1 and alpha
            // from 0.7 to 1, leaving a brighter, denser rim.
            const float rim = SmoothStep(radius - 10.0f, radius - 3.0f, d);
            const float shade = 0.75f + 0.25f * rim;
            img.at(x, y) =
                PixelImage::Pack(Color(shade, shade, shade, inside * (0.7f + 0.3f * rim)));
        }
    return img;
}

// ---- soft round sprites ------------------------------------------------------------------------

// A white picture of `size` square whose alpha is `alpha(x, y)` at each pixel's centre, with x
// and y from -1 to 1 across it (y up); `shade(x, y)` its brightness, 1 by default.
template <typename Alpha, typename Shade>
PixelImage MakeRound(int size, Alpha alpha, Shade shade) {
    PixelImage img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) / (size * 0.5f) - 1.0f;
            const float py = 1.0f - (static_cast<float>(y) + 0.5f) / (size * 0.5f);
            // The clamp lets a caller's function overshoot, as MakeGlow does on purpose at its
            // centre.
            const float a = Clamp01(alpha(px, py));
            const float b = Clamp01(shade(px, py));
            img.at(x, y) = a > 0.0f ? PixelImage::Pack(Color(b, b, b, a)) : 0u;
        }
    return img;
}

float Radius(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Light: a hot core in a wide halo, clear at the rim.
PixelImage MakeGlow() {
    return MakeRound(
        64,
        [](float x, float y) {
            const float r = Radius(x, y);
            // The narrow and the wide bell add up to 1.35 in the middle, which MakeRound cuts to
            // 1, giving a solid core.
            const float light = 0.85f * std::exp(-3.0f * r * r) + 0.5f * std::exp(-22.0f * r * r);
            // The wide bell is still about 0.04 at the rim; this factor brings it to zero so that
            // no square outline shows.
            return light * (1.0f - SmoothStep(0.7f, 1.0f, r));
        },
        [](float, float) { return 1.0f; });
}

// Smoke: a round puff with a lumpy outline and uneven thickness, lit from the upper left.
PixelImage MakePuff() {
    return MakeRound(
        64,
        [](float x, float y) {
            const float r = Radius(x, y);
            const float angle = (std::atan2(y, x) + kPi) / (2.0f * kPi);
            // Between 0.78 and 1, so the puff never passes the unit circle. The factor 7 equals
            // the period and closes the outline.
            const float outline = 0.78f + 0.22f * TileNoise(angle * 7.0f, 0.5f, 7, 1, 515u);
            const float body = 1.0f - SmoothStep(0.15f, 1.0f, r / outline);
            // Maps -1 to 1 onto the 0 to 1 that Fbm expects, and thins the puff to no less than
            // three quarters.
            const float thickness =
                0.75f + 0.25f * Fbm(x * 0.5f + 0.5f, y * 0.5f + 0.5f, 3, 3, 516u);
            return body * thickness;
        },
        [](float x, float y) { return 0.82f + 0.18f * Clamp01(0.5f - 0.5f * (x - y)); });
}

// A bubble seen from outside: faint across its face, brightest in a wide band inside its rim,
// then fading out to clear at the rim, with a soft highlight at the upper left.
PixelImage MakeBubble() {
    return MakeRound(
        128,
        [](float x, float y) {
            const float r = Radius(x, y);
            // Rises from 0.12 at the centre to 0.62 at 0.68, exactly where the fade to the rim
            // starts; together they form the bright band.
            const float face = 0.12f + 0.5f * SmoothStep(0.2f, 0.68f, r);
            const float hx = x + 0.3f, hy = y - 0.34f;
            const float highlight = 0.3f * (1.0f - SmoothStep(0.0f, 0.32f, Radius(hx, hy)));
            return std::min(1.0f, face + highlight) * (1.0f - SmoothStep(0.68f, 1.0f, r));
        },
        [](float, float) { return 1.0f; });
}

// A ring of light at about 0.7 of the radius with a faint inside, clear in the middle and at
// the rim.
PixelImage MakeRing() {
    return MakeRound(
        128,
        [](float x, float y) {
            const float r = Radius(x, y);
            // Starts falling at the radius where the ring reaches its peak, so the two ramps meet
            // without a flat stretch.
            const float fade = 1.0f - SmoothStep(0.68f, 1.0f, r);
            const float ring = SmoothStep(0.35f, 0.68f, r) * fade;
            // Fills the gap inside the ring, where its own ramp is still zero; at the very centre
            // this is zero too.
            const float inside = 0.12f * SmoothStep(0.0f, 0.5f, r) * fade;
            return std::max(ring, inside);
        },
        [](float, float) { return 1.0f; });
}

// Squares of 8 pixels, with magenta in the top left corner, returned by Make for unknown names.
PixelImage MakeChecker() {
    PixelImage img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.at(x, y) = ((x / 8 + y / 8) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    return img;
}

using Painter = std::function<PixelImage()>;

// Built on first use; storing a painter runs nothing yet. The order here is the order of Names,
// and the first entry with a matching name wins.
const std::vector<std::pair<std::string, Painter>>& Painters() {
    static const std::vector<std::pair<std::string, Painter>> list = {
        {"white", [] { return PixelImage(8, 8, 0xFFFFFFFFu); }},
        {"ground1",
         [] {
             // A share of 0 and false skip the spot and crack steps, so the spot colour has no
             // effect in this look.
             return MakeGround({Color::Hex(0xD6B47C), Color::Hex(0xA57E4E), 0.9f, 0.035f,
                                Color::Hex(0xE8CFA0), 0.03f, Color::Hex(0x8C6B46), 60,
                                Color::Hex(0xB89062), 0.0f, false, 11u});
         }},
        {"ground2",
         [] {
             return MakeGround({Color::Hex(0x6E9F40), Color::Hex(0x3C6A29), 0.9f, 0.04f,
                                Color::Hex(0x9BCB5E), 0.09f, Color::Hex(0x6F6A5A), 25,
                                Color::Hex(0x7B6544), 0.18f, false, 23u});
         }},
        {"ground3",
         [] {
             return MakeGround({Color::Hex(0xF4F7FA), Color::Hex(0xB7C6D6), 0.7f, 0.02f,
                                Color::Hex(0xFFFFFF), 0.02f, Color::Hex(0x8995A3), 15,
                                Color::Hex(0xDCE5EE), 0.0f, false, 37u});
         }},
        {"ground4",
         [] {
             // The one look with cracks turned on.
             return MakeGround({Color::Hex(0x625D55), Color::Hex(0x34312D), 0.9f, 0.045f,
                                Color::Hex(0x7A746B), 0.03f, Color::Hex(0x4A4540), 45,
                                Color::Hex(0x262320), 0.12f, true, 41u});
         }},
        {"projectiles", MakeProjectiles},
        {"decals", MakeDecals},
        {"beam", MakeBeam},
        {"fire", MakeFire},
        {"disc", MakeDisc},
        {"glow", MakeGlow},
        {"puff", MakePuff},
        {"bubble", MakeBubble},
        {"ring", MakeRing},
    };
    return list;
}
}  // namespace

const std::vector<std::string>& ProceduralTextures::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& p : Painters()) out.push_back(p.first);
        return out;
    }();
    return names;
}

// Compares names only and paints nothing, so it costs little to ask before Make.
bool ProceduralTextures::Has(std::string_view name) {
    for (const auto& p : Painters())
        if (p.first == name) return true;
    return false;
}

// An unknown name is no error for the caller, who gets the checker like any other picture; Has
// tells the two cases apart. Each call paints a new image and returns it by value.
PixelImage ProceduralTextures::Make(const std::string& name) {
    for (const auto& p : Painters())
        if (p.first == name) return p.second();
    Debug::LogOnce("Render: no procedural texture \"" + name +
                   "\"; it is drawn as a magenta checker");
    return MakeChecker();
}
