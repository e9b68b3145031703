/*
 * Makes the built-in pictures by name and checks their pixels: size, transparency, seams, and the
 * layout of the sheets that hold several cells. The small helpers at the top take a pixel apart as
 * alpha, red, green and blue from the highest byte down, and the tests compare pixels through
 * them. Limits are set on measured properties such as mean colour or steepest step, not on exact
 * pictures, so a look may be retuned as long as it keeps those properties.
 */
#include "platform/backend/sdl/ProceduralTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/Debug.h"

namespace {
// The result runs from 0 for a clear pixel to 1 for a solid one; the highest byte 0x80 gives 128 /
// 255, about 0.502.
float Alpha(uint32_t p) {
    return static_cast<float>(p >> 24) / 255.0f;
}
// A shift of 16 picks red, 8 green and 0 blue, so Channel(0xFF0E1C2A, 8) is 0x1C, which is 28.
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}
// The mean difference of two pixels' colour channels.
float Difference(uint32_t a, uint32_t b) {
    // Alpha plays no part. Two pixels that differ by 30 in red alone are 10 apart.
    return (std::abs(Channel(a, 16) - Channel(b, 16)) + std::abs(Channel(a, 8) - Channel(b, 8)) +
            std::abs(Channel(a, 0) - Channel(b, 0))) /
           3.0f;
}
// How much the picture changes across the seam between its last and first column (or row),
// against how much it changes on average between neighbouring columns inside.
float SeamRatio(const PixelImage& img, bool across) {
    // Both sums run over the same n lines, and the inner steps are divided by their number, so the
    // ratio compares one step over the seam with one average step inside. A grey ramp from 0 to
    // 255 over 256 columns has steps of 1 inside and 255 at the seam, a ratio of 255; a picture
    // that repeats well stays near 1.
    float seam = 0, inside = 0;
    const int n = across ? img.height : img.width;
    const int last = (across ? img.width : img.height) - 1;
    for (int i = 0; i < n; ++i) {
        // Here k moves in the direction being measured and i picks the line, so one loop serves
        // both columns and rows.
        auto at = [&](int k) { return across ? img.at(k, i) : img.at(i, k); };
        seam += Difference(at(last), at(0));
        for (int k = 0; k < last; ++k) inside += Difference(at(k), at(k + 1)) / last;
    }
    // The lower bound of 1 keeps a picture of a single flat colour from dividing by zero.
    return seam / std::max(inside, 1.0f);
}

TEST(ProceduralTexturesTest, EveryNameHasItsDocumentedSize) {
    // The order of this table counts too: the names are gathered in it and must equal Names()
    // entry by entry, so a new texture has to be added here at the same place.
    struct Case {
        const char* name;
        int width, height;
        bool opaque;
    } cases[] = {
        {"white", 8, 8, true},       {"ground1", 256, 256, true}, {"ground2", 256, 256, true},
        {"ground3", 256, 256, true}, {"ground4", 256, 256, true}, {"projectiles", 256, 512, false},
        {"decals", 384, 384, false}, {"beam", 64, 768, false},    {"fire", 128, 64, false},
        {"disc", 128, 128, false},   {"glow", 64, 64, false},     {"puff", 64, 64, false},
        {"bubble", 128, 128, false}, {"ring", 128, 128, false},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names.push_back(c.name);
        EXPECT_TRUE(ProceduralTextures::Has(c.name));
        const PixelImage img = ProceduralTextures::Make(c.name);
        EXPECT_EQ(img.width, c.width);
        EXPECT_EQ(img.height, c.height);
        EXPECT_EQ(img.opaque(), c.opaque);
    }
    EXPECT_EQ(ProceduralTextures::Names(), names);
}

TEST(ProceduralTexturesTest, TheGroundLooksRepeatWithoutSeamsAndDifferFromEachOther) {
    std::vector<uint32_t> means;
    for (const char* name : {"ground1", "ground2", "ground3", "ground4"}) {
        SCOPED_TRACE(name);
        const PixelImage img = ProceduralTextures::Make(name);
        EXPECT_LT(SeamRatio(img, true), 1.6f);
        EXPECT_LT(SeamRatio(img, false), 1.6f);
        long r = 0, g = 0, b = 0;
        for (uint32_t p : img.pixels) r += Channel(p, 16), g += Channel(p, 8), b += Channel(p, 0);
        const long n = static_cast<long>(img.pixels.size());
        // The mean colour is packed like a pixel with no alpha, so that Difference can compare it.
        // The four looks give six pairs, and each pair must be more than 15 levels apart on
        // average.
        means.push_back(static_cast<uint32_t>((r / n) << 16 | (g / n) << 8 | (b / n)));
    }
    for (size_t i = 0; i < means.size(); ++i)
        for (size_t j = i + 1; j < means.size(); ++j)
            EXPECT_GT(Difference(means[i], means[j]), 15.0f)
                << "ground" << i + 1 << " and ground" << j + 1;
}

TEST(ProceduralTexturesTest, ProjectileCellsAreSeparateGlowsColouredByRow) {
    const PixelImage img = ProceduralTextures::Make("projectiles");
    std::vector<uint32_t> rowColours;
    for (int cell = 0; cell < 32; ++cell) {
        SCOPED_TRACE(cell);
        // The sheet has 4 columns and 8 rows of 64-pixel cells. Cell 6 is in column 2 of row 1, so
        // it starts at (128, 64).
        const int x0 = (cell % 4) * 64, y0 = (cell / 4) * 64;
        EXPECT_GT(Alpha(img.at(x0 + 32, y0 + 32)), 0.9f) << "a solid core";
        // The outermost pixels on all four sides of a cell must be fully clear, so no glow touches
        // the one in the next cell.
        for (int k = 0; k < 64; ++k) {
            EXPECT_EQ(Alpha(img.at(x0 + k, y0)), 0.0f);
            EXPECT_EQ(Alpha(img.at(x0 + k, y0 + 63)), 0.0f);
            EXPECT_EQ(Alpha(img.at(x0, y0 + k)), 0.0f);
            EXPECT_EQ(Alpha(img.at(x0 + 63, y0 + k)), 0.0f);
        }
        // One cell stands for its row. The sample is taken 12 pixels to the right of the middle,
        // away from the solid core.
        if (cell % 4 == 0) rowColours.push_back(img.at(x0 + 32 + 12, y0 + 32));  // in the glow
    }
    for (size_t i = 0; i < rowColours.size(); ++i)
        for (size_t j = i + 1; j < rowColours.size(); ++j)
            EXPECT_GT(Difference(rowColours[i], rowColours[j]), 12.0f)
                << "rows " << i << " and " << j;
}

TEST(ProceduralTexturesTest, DecalCellsHoldDifferentMarksInsideAClearMargin) {
    const PixelImage img = ProceduralTextures::Make("decals");
    std::vector<std::vector<float>> cells;
    for (int cell = 0; cell < 9; ++cell) {
        SCOPED_TRACE(cell);
        // Nine cells of 128 pixels lie in 3 columns and 3 rows, so cell 5 starts at (256, 128).
        const int x0 = (cell % 3) * 128, y0 = (cell / 3) * 128;
        EXPECT_GT(Alpha(img.at(x0 + 64, y0 + 64)), 0.5f);
        std::vector<float> alphas;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float a = Alpha(img.at(x0 + x, y0 + y));
                alphas.push_back(a);
                // The margin is 6 pixels wide on each side: 0 to 5 and 122 to 127 must be clear.
                if (x < 6 || y < 6 || x >= 122 || y >= 122) {
                    EXPECT_EQ(a, 0.0f) << x << "," << y;
                }
            }
        cells.push_back(alphas);
    }
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) EXPECT_NE(cells[i], cells[j]);
}

TEST(ProceduralTexturesTest, BeamFramesAreBoltsRunningTheirWholeHeight) {
    const PixelImage img = ProceduralTextures::Make("beam");
    std::vector<std::vector<uint32_t>> frames;
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const int y0 = f * 128;
        EXPECT_GT(Alpha(img.at(32, y0)), 0.9f) << "starts in the middle of the top edge";
        EXPECT_GT(Alpha(img.at(32, y0 + 127)), 0.9f) << "ends in the middle of the bottom edge";
        for (int y = 0; y < 128; ++y) {
            // The bolt may wander sideways, so each row is judged by its strongest pixel wherever
            // that lies. Only the two ends are tied to column 32, which lets stacked bolts join.
            float strongest = 0;
            for (int x = 0; x < 64; ++x) strongest = std::max(strongest, Alpha(img.at(x, y0 + y)));
            EXPECT_GT(strongest, 0.9f) << "unbroken at row " << y;
            EXPECT_LT(Alpha(img.at(0, y0 + y)), 0.5f);
            EXPECT_LT(Alpha(img.at(63, y0 + y)), 0.5f);
        }
        // Rows are stored one after another, 64 pixels each, so a frame is one unbroken run of
        // 8192 pixels; frame 1 covers pixels 8192 to 16383.
        frames.emplace_back(img.pixels.begin() + y0 * 64, img.pixels.begin() + (y0 + 128) * 64);
    }
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t j = i + 1; j < frames.size(); ++j) EXPECT_NE(frames[i], frames[j]);
}

TEST(ProceduralTexturesTest, TheFireBandGlowsFromItsBottomEdgeAndRepeatsAcross) {
    const PixelImage img = ProceduralTextures::Make("fire");
    float bottom = 0, top = 0;
    for (int x = 0; x < img.width; ++x) {
        bottom += Alpha(img.at(x, img.height - 1));
        top += Alpha(img.at(x, 0));
    }
    EXPECT_GT(bottom / img.width, 0.9f);
    EXPECT_LT(top / img.width, 0.05f);
    EXPECT_LT(SeamRatio(img, true), 1.6f);
}

// The soft round sprites: white, clear outside their circle and along every edge, and nowhere a
// step in alpha between neighbouring pixels that would show as an edge.
TEST(ProceduralTexturesTest, TheSoftRoundSpritesHaveNoEdgeAndAreClearAtTheirRims) {
    struct Case {
        const char* name;
        float middleLow, middleHigh;  // the alpha at the middle
        float peakRadius;             // where along a radius the alpha is highest (0 to 1)
    } cases[] = {
        {"glow", 0.95f, 1.0f, 0.0f},
        {"puff", 0.6f, 1.0f, 0.0f},
        {"bubble", 0.05f, 0.3f, 0.68f},
        {"ring", 0.0f, 0.01f, 0.68f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage img = ProceduralTextures::Make(c.name);
        const int n = img.width;
        const float half = n * 0.5f;
        float steepest = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const uint32_t p = img.at(x, y);
                // Distances are taken from pixel centres, with 1 at the middle of a side. In a
                // 64-pixel sprite the corner pixel is at about 1.39, outside the circle.
                const float r = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
                if (r >= 1.0f) {
                    EXPECT_EQ(Alpha(p), 0.0f) << x << "," << y;
                }
                // The colour of a fully clear pixel cannot be seen, so it is left unchecked.
                if (Alpha(p) > 0.0f) {
                    EXPECT_EQ(Channel(p, 16), Channel(p, 0)) << "grey";
                    EXPECT_EQ(Channel(p, 8), Channel(p, 0)) << "grey";
                    EXPECT_GT(Channel(p, 0), 200) << "near white";
                }
                // Comparing with the left and the upper neighbour covers each adjacent pair once.
                // The limit of 0.13 allows a step of 33 of the 255 alpha levels.
                if (x > 0)
                    steepest = std::max(steepest, std::fabs(Alpha(p) - Alpha(img.at(x - 1, y))));
                if (y > 0)
                    steepest = std::max(steepest, std::fabs(Alpha(p) - Alpha(img.at(x, y - 1))));
            }
        // A hard edge would step by the whole alpha; these ramp over several pixels at least.
        EXPECT_LT(steepest, 0.13f);
        const float middle = Alpha(img.at(n / 2, n / 2));
        EXPECT_GE(middle, c.middleLow);
        EXPECT_LE(middle, c.middleHigh);
        // Along the radius to the right: the highest alpha where the case says.
        int peak = n / 2;
        for (int x = n / 2; x < n; ++x)
            if (Alpha(img.at(x, n / 2)) > Alpha(img.at(peak, n / 2))) peak = x;
        // For the ring, 128 pixels wide, a peak at 0.68 lies about 43 pixels from the middle:
        // pixel 107 gives 43.5 / 64 = 0.68. The tolerance of 0.08 is about 5 pixels there.
        EXPECT_NEAR((peak + 0.5f - half) / half, c.peakRadius, 0.08f);
    }
}

TEST(ProceduralTexturesTest, AnUnknownNameIsAMagentaCheckerLoggedOnce) {
    Debug::ClearHistory();
    for (int i = 0; i < 2; ++i) {
        const PixelImage img = ProceduralTextures::Make("grund1");
        // The size is asserted, not just expected, because the pixel reads below need a picture
        // that is wide enough.
        ASSERT_EQ(img.width, 64);
        EXPECT_EQ(img.at(0, 0), 0xFFFF00FFu);
        EXPECT_EQ(img.at(8, 0), 0xFF000000u);
    }
    EXPECT_FALSE(ProceduralTextures::Has("grund1"));
    // Make ran twice and Has once with this name, yet one message is expected. The quotes are part
    // of the text searched for.
    EXPECT_EQ(Debug::Count("\"grund1\""), 1);
}
}  // namespace
