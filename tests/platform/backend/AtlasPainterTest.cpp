/*
 * Paints sprites built from shapes into a pixel image and checks chosen pixels. Apart from the
 * soft shapes, which need a longer ramp, the sprites are 40 by 40. Pixels are 0xAARRGGBB, so a
 * shift by 24 gives the alpha and a mask of 0xFF the blue. Row 0 is the top of the image.
 */
#include "platform/backend/sdl/AtlasPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/backend/sdl/FontLibrary.h"

namespace {
using Shape = UIAtlas::Shape;

// Takes the shapes by value because it fills in their sizes. A width or height of 0 counts as
// unset and becomes 40, the whole box, so a shape of zero size cannot be tested through this
// helper.
UIAtlas::Sprite SpriteOf(std::vector<Shape> shapes) {
    UIAtlas::Sprite s;
    s.name = "test";
    s.width = 40;
    s.height = 40;
    for (Shape& sh : shapes) {
        if (sh.w == 0) sh.w = 40;
        if (sh.h == 0) sh.h = 40;
    }
    s.shapes = std::move(shapes);
    return s;
}
Shape Filled(Shape::Kind kind, Color fill) {
    Shape s;
    s.kind = kind;
    s.fill = fill;
    return s;
}

// x counts from the left and y from the top.
struct Expect {
    int x, y;
    uint32_t pixel;  // 0xAARRGGBB; alpha 0 means "clear", whatever the colour
};

TEST(AtlasPainterTest, ShapesCoverWhatTheirKindSays) {
    const uint32_t red = 0xFFFF0000u, clear = 0;
    Shape round = Filled(Shape::Kind::RoundRect, Color::red());
    round.radius = 10;
    Shape up = Filled(Shape::Kind::Triangle, Color::red());
    Shape right = Filled(Shape::Kind::Triangle, Color::red());
    right.direction = Shape::Direction::Right;
    Shape star = Filled(Shape::Kind::Star, Color::red());
    // With one of the five points at the top, a notch faces straight down, which is why (20, 3) is
    // red and (20, 37) is clear.
    star.points = 5;
    star.inner = 0.4f;
    Shape small = Filled(Shape::Kind::Rect, Color::red());
    // Covers columns 10 to 19 and rows 20 to 24, so (9, 22) lies just left of it and (12, 26) just
    // below.
    small.x = 10, small.y = 20, small.w = 10, small.h = 5;
    // The points lie clear of slanted edges, where a pixel may be partly covered. The upward
    // triangle, for example, spans about columns 19 to 21 in row 2 and nearly the full width in
    // row 38, so (2, 2) is clear and (3, 38) is red.
    struct Case {
        const char* name;
        Shape shape;
        std::vector<Expect> expect;
    } cases[] = {
        {"rect",
         Filled(Shape::Kind::Rect, Color::red()),
         {{0, 0, red}, {39, 39, red}, {20, 20, red}}},
        {"placed rect", small, {{12, 22, red}, {9, 22, clear}, {12, 26, clear}}},
        {"roundrect", round, {{0, 0, clear}, {20, 0, red}, {0, 20, red}, {20, 20, red}}},
        {"circle",
         Filled(Shape::Kind::Circle, Color::red()),
         {{20, 20, red}, {1, 1, clear}, {20, 2, red}, {38, 38, clear}}},
        {"triangle up", up, {{20, 6, red}, {2, 2, clear}, {37, 2, clear}, {3, 38, red}}},
        {"triangle right", right, {{30, 20, red}, {38, 2, clear}, {2, 2, red}}},
        {"star", star, {{20, 20, red}, {20, 3, red}, {2, 2, clear}, {20, 37, clear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage img = AtlasPainter::Paint(SpriteOf({c.shape}));
        for (const Expect& e : c.expect) {
            const uint32_t p = img.at(e.x, e.y);
            if ((e.pixel >> 24) == 0)
                EXPECT_EQ(p >> 24, 0u) << e.x << "," << e.y;
            else
                EXPECT_EQ(p, e.pixel) << e.x << "," << e.y;
        }
    }
}

TEST(AtlasPainterTest, GradientsRunFromFillAtTheTopToFill2AtTheBottom) {
    Shape s = Filled(Shape::Kind::Rect, Color::white());
    s.gradient = true;
    s.fill2 = Color::black();
    const PixelImage img = AtlasPainter::Paint(SpriteOf({s}));
    // White to black over 40 rows falls by about 6 levels a row, so the limits allow roughly one
    // row of slack at either end and in the middle.
    EXPECT_GT(img.at(20, 0) & 0xFF, 240u);
    EXPECT_NEAR(static_cast<int>(img.at(20, 20) & 0xFF), 128, 8);
    EXPECT_LT(img.at(20, 39) & 0xFF, 8u);
}

// The soft shapes have no edge: along a line from the rim to the middle the alpha changes by no
// more than the smooth ramp's steepest step between neighbouring pixels, and only one way on
// each side of the brightest point.
TEST(AtlasPainterTest, SoftShapesFadeSmoothlyWithNoEdge) {
    const uint32_t red = 0x00FF0000u;
    struct Case {
        const char* name;
        Shape::Kind kind;
        // The ramp and peak follow from these and the half width of 60. The vignette fades over
        // its band of 40. The glow is full out to 0.25 of 60, or 15 pixels, leaving 45 to fade, so
        // its peak starts at 45/60. The ring is 30 pixels wide, 15 up and 15 down, so its peak is
        // at 15/60.
        float band, inner;
        float rampPixels;  // the length over which the alpha goes from 0 to full
        // The alpha (0 to 255) expected at the box's middle, at the middle of its left edge and
        // at its top-left corner, and where the alpha is highest along the left line.
        int middle, edge, corner;
        float peak;  // where it first reaches it, as a share of the way from the edge inward
    } cases[] = {
        {"vignette", Shape::Kind::Vignette, 40, 0.5f, 40, 0, 255, 255, 0.0f},
        {"glow", Shape::Kind::Glow, 0, 0.25f, 45, 255, 0, 0, 0.75f},
        {"ring", Shape::Kind::Ring, 0, 0.5f, 15, 0, 0, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIAtlas::Sprite sprite;
        sprite.width = 120;
        sprite.height = 120;
        Shape shape = Filled(c.kind, Color::red());
        shape.w = shape.h = 120;
        shape.band = c.band;
        shape.inner = c.inner;
        sprite.shapes = {shape};
        const PixelImage img = AtlasPainter::Paint(sprite);
        auto alpha = [&](int x, int y) { return static_cast<int>(img.at(x, y) >> 24); };
        EXPECT_NEAR(alpha(60, 60), c.middle, 2);
        EXPECT_NEAR(alpha(0, 60), c.edge, 12);
        EXPECT_NEAR(alpha(0, 0), c.corner, 2);
        // The steepest step of the smooth ramp, 1.5 times its mean, and a level for rounding.
        const int step = static_cast<int>(std::ceil(255.0f * 1.5f / c.rampPixels)) + 1;
        int brightest = 0;
        for (int x = 0; x <= 60; ++x) {
            // The strict comparison keeps the first of equal values, so on the glow's full middle
            // it stops at the outer end, as peak expects.
            if (alpha(x, 60) > alpha(brightest, 60)) brightest = x;
            // Low alpha must not darken the colour: it stays full red wherever anything is
            // painted. Wholly clear pixels may hold any colour.
            if ((img.at(x, 60) >> 24) > 0) {
                EXPECT_EQ(img.at(x, 60) & 0xFFFFFFu, red) << x;
            }
            if (x == 0) continue;
            // The step comes to 11 for the vignette, 10 for the glow and 27 for the ring.
            EXPECT_LE(std::abs(alpha(x, 60) - alpha(x - 1, 60)), step) << x;
            // Diagonally toward the corner too.
            EXPECT_LE(std::abs(alpha(x, x) - alpha(x - 1, x - 1)), step * 2) << x;
        }
        EXPECT_NEAR(brightest / 60.0f, c.peak, 0.1f);
        // A second pass, since the brightest point is known only once the first has ended.
        for (int x = 1; x <= 60; ++x) {
            const int d = alpha(x, 60) - alpha(x - 1, 60);
            if (x <= brightest)
                EXPECT_GE(d, 0) << x;
            else
                EXPECT_LE(d, 0) << x;
        }
    }
}

TEST(AtlasPainterTest, OutlinesLieInsideTheEdgeAndFillNoneLeavesOnlyTheOutline) {
    Shape framed = Filled(Shape::Kind::Rect, Color::blue());
    framed.outline = Color(1, 1, 0);
    framed.outlineWidth = 4;
    Shape hollow = framed;
    // Keeps the blue fill colour, so the flag alone must be enough to leave the inside clear.
    hollow.filled = false;
    for (const Shape& s : {framed, hollow}) {
        SCOPED_TRACE(s.filled ? "filled" : "outline only");
        const PixelImage img = AtlasPainter::Paint(SpriteOf({s}));
        EXPECT_EQ(img.at(0, 20), 0xFFFFFF00u);
        // An outline of 4 takes columns 0 to 3, so this is its last column and 6 is already
        // inside.
        EXPECT_EQ(img.at(3, 20), 0xFFFFFF00u);
        EXPECT_EQ(img.at(20, 39), 0xFFFFFF00u);
        EXPECT_EQ(img.at(20, 20), s.filled ? 0xFF0000FFu : 0u);
        EXPECT_EQ(img.at(6, 20), s.filled ? 0xFF0000FFu : 0u);
    }
}

TEST(AtlasPainterTest, LaterShapesPaintOverEarlierOnes) {
    const PixelImage img =
        AtlasPainter::Paint(SpriteOf({Filled(Shape::Kind::Rect, Color::red()),
                                      Filled(Shape::Kind::Circle, Color(0, 0, 1, 0.5f))}));
    EXPECT_EQ(img.at(1, 1), 0xFFFF0000u);
    // Half blue over opaque red leaves 0x80 of each, and the alpha stays full.
    EXPECT_EQ(img.at(20, 20), 0xFF800080u);
}

TEST(AtlasPainterTest, TextIsDrawnInItsFillInTheMiddleOfItsBox) {
    if (FontLibrary::Instance().choice().path.empty()) GTEST_SKIP() << "no font";
    Shape text = Filled(Shape::Kind::Text, Color::green());
    text.text = "8";
    text.size = 30;
    const PixelImage img = AtlasPainter::Paint(SpriteOf({text}));
    int inked = 0, green = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t p = img.at(x, y);
            // Leaves out the faint pixels at the edges of the glyph.
            if ((p >> 24) < 128) continue;
            ++inked;
            green += p == 0xFF00FF00u;
            EXPECT_TRUE(x > 5 && x < 35) << x;
        }
    // Without this an empty image would pass, as the position check above runs only for inked
    // pixels.
    EXPECT_GT(inked, 40);
    // Partly covered edge pixels need not be exactly green, so only more than half must be.
    EXPECT_GT(green, inked / 2);
}
}  // namespace
