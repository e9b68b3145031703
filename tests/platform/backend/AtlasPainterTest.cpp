#include "platform/backend/sdl/AtlasPainter.h"

#include <gtest/gtest.h>

#include "platform/backend/sdl/FontLibrary.h"

namespace {
using Shape = UIAtlas::Shape;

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
    star.points = 5;
    star.inner = 0.4f;
    Shape small = Filled(Shape::Kind::Rect, Color::red());
    small.x = 10, small.y = 20, small.w = 10, small.h = 5;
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
    EXPECT_GT(img.at(20, 0) & 0xFF, 240u);
    EXPECT_NEAR(static_cast<int>(img.at(20, 20) & 0xFF), 128, 8);
    EXPECT_LT(img.at(20, 39) & 0xFF, 8u);
}

TEST(AtlasPainterTest, OutlinesLieInsideTheEdgeAndFillNoneLeavesOnlyTheOutline) {
    Shape framed = Filled(Shape::Kind::Rect, Color::blue());
    framed.outline = Color(1, 1, 0);
    framed.outlineWidth = 4;
    Shape hollow = framed;
    hollow.filled = false;
    for (const Shape& s : {framed, hollow}) {
        SCOPED_TRACE(s.filled ? "filled" : "outline only");
        const PixelImage img = AtlasPainter::Paint(SpriteOf({s}));
        EXPECT_EQ(img.at(0, 20), 0xFFFFFF00u);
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
            if ((p >> 24) < 128) continue;
            ++inked;
            green += p == 0xFF00FF00u;
            EXPECT_TRUE(x > 5 && x < 35) << x;
        }
    EXPECT_GT(inked, 40);
    EXPECT_GT(green, inked / 2);
}
}  // namespace
