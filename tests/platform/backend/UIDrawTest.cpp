/*
 * Draws UI sprites, labels, screen images, banners and models off screen and checks the resulting
 * pixels. Most tests build a small scene under a UI root, call Draw and compare chosen pixels with
 * colours worked out from the layout. Pixels are counted from the lower-left corner. Screens are
 * layered by their z, widgets within a screen by their depth, and models are drawn over the
 * widgets of their own screen. Tests that reset the engine must create a new UI root before adding
 * anything else.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/Ads.h"
#include "platform/backend/DrawFixture.h"
#include "platform/backend/gl/GlScenePass.h"
#include "platform/backend/gl/GlTextures.h"
#include "platform/backend/gl/GlUiPass.h"
#include "platform/backend/sdl/FontLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenImage.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {
// A font with Latin letters and no Chinese ones, used to bring about missing glyphs. The test that
// needs it is skipped where it is not installed.
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A UI root on a 1280 x 720 screen: one pixel per UI unit, UI point (x, y) at pixel
// (640 + x, 360 + y).
class UIDrawTest : public DrawTest {
  protected:
    int Width() const override { return 1280; }
    int Height() const override { return 720; }
    void SetUp() override {
        DrawTest::SetUp();
        root = UIRoot::Create();
    }

    // Hangs a new screen under the UI root. Its z decides the layering against other screens, with
    // smaller values in front.
    GameObject* MakeScreen(const std::string& name, float z) {
        GameObject* s = GameObject::Create(name, root->uiParent.get());
        s->transform()->SetLocalPosition(Vector3(0, 0, z));
        return s;
    }
    static UISprite* MakeSprite(GameObject* parent, Color color, Vector2 at, Vector2 size,
                                int depth = 0) {
        GameObject* go = GameObject::Create("Sprite", parent->transform());
        go->transform()->SetLocalPosition(Vector3(at.x, at.y, 0));
        UISprite* s = go->AddComponent<UISprite>();
        // A plain white picture multiplied by the sprite's colour gives that very colour, so
        // pixels can be compared exactly.
        s->spriteName = "white";
        s->color = color;
        s->width = size.x;
        s->height = size.y;
        s->depth = depth;
        return s;
    }
    static UILabel* MakeLabel(GameObject* parent, const std::string& text, float fontSize) {
        GameObject* go = GameObject::Create("Label", parent->transform());
        UILabel* l = go->AddComponent<UILabel>();
        l->text = text;
        l->fontSize = fontSize;
        return l;
    }

    // A box of `size` UI units hanging under `screen` at local point `at`, on the UI layer.
    static MeshRenderer* MakeModel(GameObject* screen, Color color, Vector3 at, float size,
                                   const std::string& shader = "Unlit") {
        MeshRenderer* box = MakeBox(at, color, shader, Vector3::one() * size);
        box->transform()->SetParent(screen->transform(), false);
        // MakeBox places the box in the world, while `at` is meant in the screen's own units, so
        // the position is set again once the box has its parent.
        box->transform()->SetLocalPosition(at);
        box->gameObject()->SetLayer(UIKit::kLayer);
        return box;
    }

    // Engine::Reset clears the scene this points into, so a test that resets must assign a new
    // root before calling MakeScreen.
    UIRoot* root = nullptr;
};

TEST_F(UIDrawTest, ASpriteOfAKnownColourAndSizeLandsOnItsUIRectangle) {
    // The pivot is the point of the sprite that sits at its position. Centred at (100, 50), a 200
    // x 100 sprite has its centre on pixel (740, 410) and its corner on (640, 360). With the top
    // right corner at the origin and scale 0.5, it covers 100 x 50 pixels from (540, 310) up to
    // (640, 360).
    struct Case {
        UIWidget::Pivot pivot;
        Vector2 at, size;
        float scale;
        Rect pixels;  // lower-left x, y, width, height
    } cases[] = {
        {UIWidget::Pivot::Center, {100, 50}, {200, 100}, 1, {640, 360, 200, 100}},
        {UIWidget::Pivot::BottomLeft, {-300, -200}, {120, 60}, 1, {340, 160, 120, 60}},
        {UIWidget::Pivot::TopRight, {0, 0}, {200, 100}, 0.5f, {540, 310, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels.x);
        Engine::Instance().Reset();
        root = UIRoot::Create();
        UISprite* s = MakeSprite(MakeScreen("Screen", 0), Color(1, 0, 0), c.at, c.size);
        s->pivot = c.pivot;
        s->transform()->SetLocalScale(Vector3(c.scale, c.scale, 1));
        Draw();
        const Rect r = c.pixels;
        // The points lie 3 pixels inside or outside the edges, so a blended edge pixel does not
        // matter while an offset of a few pixels is still caught.
        for (Vector2 inside :
             {Vector2(r.xMin() + 3, r.yMin() + 3), Vector2(r.xMax() - 3, r.yMax() - 3), r.center()})
            EXPECT_TRUE(SameColor(Pixel(inside.x, inside.y), 255, 0, 0))
                << inside.x << "," << inside.y;
        for (Vector2 outside :
             {Vector2(r.xMin() - 3, r.center().y), Vector2(r.xMax() + 3, r.center().y),
              Vector2(r.center().x, r.yMin() - 3), Vector2(r.center().x, r.yMax() + 3)})
            EXPECT_TRUE(SameColor(Pixel(outside.x, outside.y), 0, 0, 0))
                << outside.x << "," << outside.y;
    }
}

TEST_F(UIDrawTest, AFilledSpriteShowsOnlyItsVisiblePart) {
    // A quarter filled from the left shows x from 440 to 540: the point at 0.1 is pixel 480 and
    // shown, the one at 0.4 is pixel 600 and hidden. Inverted, the fill starts from the opposite
    // side and shows 740 to 840.
    struct Case {
        UISprite::FillDirection direction;
        bool invert;
        float fill;
        Vector2 shown, hidden;  // fractions of the sprite from its lower-left corner
    } cases[] = {
        {UISprite::FillDirection::Horizontal, false, 0.25f, {0.1f, 0.5f}, {0.4f, 0.5f}},
        {UISprite::FillDirection::Horizontal, true, 0.25f, {0.9f, 0.5f}, {0.6f, 0.5f}},
        {UISprite::FillDirection::Vertical, false, 0.5f, {0.5f, 0.3f}, {0.5f, 0.7f}},
        {UISprite::FillDirection::Vertical, true, 0.5f, {0.5f, 0.7f}, {0.5f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fill) + (c.invert ? " inverted" : ""));
        Engine::Instance().Reset();
        root = UIRoot::Create();
        UISprite* s = MakeSprite(MakeScreen("Screen", 0), Color(0, 1, 0), {0, 0}, {400, 200});
        s->type = UISprite::Type::Filled;
        s->fillDirection = c.direction;
        s->invert = c.invert;
        s->fillAmount = c.fill;
        Draw();
        const float x0 = 640 - 200, y0 = 360 - 100;
        EXPECT_TRUE(SameColor(Pixel(x0 + c.shown.x * 400, y0 + c.shown.y * 200), 0, 255, 0));
        EXPECT_TRUE(SameColor(Pixel(x0 + c.hidden.x * 400, y0 + c.hidden.y * 200), 0, 0, 0));
    }
}

TEST_F(UIDrawTest, AScreenAtASmallerZCoversOneAtALargerZ) {
    // Both orders of creation are tried, so the result cannot come from which screen was made
    // last.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near screen made first" : "far screen made first");
        Engine::Instance().Reset();
        root = UIRoot::Create();
        auto nearScreen = [&] {
            MakeSprite(MakeScreen("Near", 0), Color(1, 0, 0), {0, 0}, {400, 300});
        };
        auto farScreen = [&] {
            // The far sprite has the higher depth, 5 against 0, and must still lose: depth counts
            // within a screen, not between screens.
            MakeSprite(MakeScreen("Far", 10), Color(0, 0, 1), {50, 0}, {400, 300}, 5);
        };
        if (nearFirst)
            nearScreen(), farScreen();
        else
            farScreen(), nearScreen();
        Draw();
        EXPECT_TRUE(SameColor(Pixel(640, 360), 255, 0, 0));
        // The near sprite ends at x = 840 and the far one, shifted by 50, at 890, so pixel 870
        // belongs to the far one alone.
        EXPECT_TRUE(SameColor(Pixel(640 + 230, 360), 0, 0, 255));  // the far one's uncovered edge
    }
}

TEST_F(UIDrawTest, WithinAScreenAHigherDepthDrawsInFront) {
    GameObject* screen = MakeScreen("Screen", 0);
    // The sprite with the higher depth is made first, so drawing in order of creation would put
    // the blue one on top. Blue reaches 150 units from the centre and red 100, so blue alone shows
    // at 130.
    MakeSprite(screen, Color(1, 0, 0), {0, 0}, {200, 200}, 3);
    MakeSprite(screen, Color(0, 0, 1), {0, 0}, {300, 300}, 1);
    Draw();
    EXPECT_TRUE(SameColor(Pixel(640, 360), 255, 0, 0));
    EXPECT_TRUE(SameColor(Pixel(640 + 130, 360), 0, 0, 255));
}

TEST_F(UIDrawTest, ASpriteFadesWithItsAlpha) {
    UISprite* s = MakeSprite(MakeScreen("Screen", 0), Color(1, 1, 1, 0.5f), {0, 0}, {200, 200});
    Draw();
    // Half-transparent white over black gives 0.5 * 255, about 128, with 3 levels allowed for
    // rounding.
    EXPECT_TRUE(SameColor(Pixel(640, 360), 128, 128, 128, 3));
    s->color.a = 0;
    Draw();
    EXPECT_TRUE(SameColor(Pixel(640, 360), 0, 0, 0));
}

TEST_F(UIDrawTest, ALabelInChinesePutsGlyphPixelsInsideItsRectangle) {
    if (!FontLibrary::Instance().choice().chinese) GTEST_SKIP() << "no font with Chinese glyphs";
    UILabel* label = MakeLabel(MakeScreen("Screen", 0), "坦克大战", 48);
    label->color = Color::white();
    label->transform()->SetLocalPosition(Vector3(-100, 50, 0));
    Draw();
    const Rect r = label->screenRect();
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    const int inside = LitPixels(x, y, w, h);
    // A tenth of the box being lit tells real glyphs from a few stray pixels.
    EXPECT_GT(inside, w * h / 10);
    // Nothing lands away from the box (a margin of a quarter line is allowed above and below).
    const int everywhere = LitPixels(0, 0, Width(), Height());
    // Counting the same number in the enlarged box as on the whole screen proves that no pixel is
    // lit anywhere else.
    EXPECT_EQ(LitPixels(x - h / 4, y - h / 4, w + h / 2, h + h / 2), everywhere);
    EXPECT_EQ(Debug::Count("has no glyphs"), 0);
}

TEST_F(UIDrawTest, ALabelIsDrawnIntoItsTextPageOnlyWhenItsTextChanges) {
    if (FontLibrary::Instance().choice().path.empty()) GTEST_SKIP() << "no font";
    UILabel* label = MakeLabel(MakeScreen("Screen", 0), "1000", 60);
    const GlTextures& textures = canvas->renderer().textures();
    // The canvas is drawn directly three times with nothing changed, and the renderer must still
    // hold a single text.
    for (int i = 0; i < 3; ++i) canvas->Draw();
    EXPECT_EQ(textures.textCount(), 1u) << "the same text is drawn once";
    // A counter that changes every frame: each text is drawn once, and texts gone unused for a
    // while are let go, so their pages are filled anew instead of new pages being made.
    for (int i = 0; i < 500; ++i) {
        label->text = std::to_string(100000 + i);
        canvas->Draw();
    }
    EXPECT_LE(textures.textCount(), 125u);
    EXPECT_LE(textures.textPageCount(), 4u) << "500 lines would fill eight";
    // Pages have been reused many times by now, so the last text is checked for pixels to show
    // that it was not lost on the way.
    Draw();
    const Rect r = label->screenRect();
    EXPECT_GT(LitPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                        static_cast<int>(r.height)),
              static_cast<int>(r.width * r.height) / 20);
}

TEST_F(UIDrawTest, LabelLinesStackDownwardAndAlignInTheirBox) {
    // The wide first line sets the width of the box, which leaves the single narrow letter of the
    // second line plenty of room to show its alignment.
    UILabel* label = MakeLabel(MakeScreen("Screen", 0), "WWWWWWWW\nI", 40);
    label->alignment = UILabel::Alignment::Left;
    Draw();
    const Rect r = label->screenRect();
    // Line one fills the top half across; line two is a narrow letter at the left.
    EXPECT_GT(LitPixels(static_cast<int>(r.xMax() - 60), static_cast<int>(r.center().y), 50,
                        static_cast<int>(r.height / 2)),
              0);
    // y grows upward, so the second line lies in the lower half of the box, starting at its y.
    // Aligned left, the letter falls within the first 40 pixels and the right half stays dark;
    // aligned right, it is the left half that must be dark.
    EXPECT_GT(
        LitPixels(static_cast<int>(r.x), static_cast<int>(r.y), 40, static_cast<int>(r.height / 2)),
        0);
    EXPECT_EQ(LitPixels(static_cast<int>(r.center().x), static_cast<int>(r.y),
                        static_cast<int>(r.width / 2), static_cast<int>(r.height / 2)),
              0);
    label->alignment = UILabel::Alignment::Right;
    Draw();
    EXPECT_EQ(LitPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width / 2),
                        static_cast<int>(r.height / 2)),
              0);
}

TEST_F(UIDrawTest, WithoutAChineseFontLabelsStillDrawAndOneLineNamesTheMissingGlyphs) {
    if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << kLatinFont << " is not installed";
    // The font library is shared by the whole program, so this choice affects every label until it
    // is configured again.
    FontLibrary::Instance().Configure(kLatinFont);
    ASSERT_FALSE(FontLibrary::Instance().choice().chinese);
    GameObject* screen = MakeScreen("Screen", 0);
    UILabel* label = MakeLabel(screen, "Tank 坦克", 40);
    MakeLabel(screen, "大战", 40)->transform()->SetLocalPosition(Vector3(0, 200, 0));
    // Two labels lacking glyphs, drawn in two frames, give four occasions to complain. The counts
    // below allow one message in all.
    Draw();
    Draw();
    // The usual choice of font is put back before the checks. The pixels and messages they look at
    // exist already.
    FontLibrary::Instance().Configure("");
    const Rect r = label->screenRect();
    EXPECT_GT(LitPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                        static_cast<int>(r.height)),
              0);
    EXPECT_EQ(Debug::Count("has no glyphs for \""), 1);
    EXPECT_EQ(Debug::Count("pass --font FILE"), 1);
}

TEST_F(UIDrawTest, LabelsWrapAtTheirWidthBetweenWordsAndBetweenChineseCharacters) {
    if (FontLibrary::Instance().choice().path.empty()) GTEST_SKIP() << "no font";
    const int em = 20;
    // The limits are multiples of widths measured with the installed font, so the expected breaks
    // do not depend on which font that is.
    const float word = static_cast<float>(FontLibrary::Instance().LineWidth("upgrade", em));
    const float han = static_cast<float>(FontLibrary::Instance().LineWidth("坦", em));
    // A limit of 0 means no wrapping. At 2.2 words, two words and the space between them fit and a
    // third does not. At 4.5 characters four Chinese ones fit, but when a full stop comes fifth,
    // the fourth moves down with it, which leaves three on the first line.
    struct Case {
        std::string text;
        float maxPixels;
        std::vector<std::string> lines;
    } cases[] = {
        {"upgrade upgrade upgrade", 0, {"upgrade upgrade upgrade"}},
        {"upgrade upgrade upgrade", word * 2.2f, {"upgrade upgrade", "upgrade"}},
        {"upgrade upgrade", word * 0.5f, {"upgrade", "upgrade"}},  // a long word stays whole
        {"坦克大战坦克", han * 4.5f, {"坦克大战", "坦克"}},
        {"go 坦克", han * 3.2f, {"go 坦", "克"}},
        // A closing mark never starts a line: it goes down with the character before it.
        {"坦克大战。", han * 4.5f, {"坦克大", "战。"}},
        {"坦克，大战", han * 3.5f, {"坦克，", "大战"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.maxPixels));
        EXPECT_EQ(GlUiPass::WrapLines({c.text}, em, c.maxPixels), c.lines);
    }
}

TEST_F(UIDrawTest, ScreenImagesDrawAtTheirPixelRectangles) {
    GameObject* go = GameObject::Create("Stick");
    ScreenImage* image = go->AddComponent<ScreenImage>();
    image->texture = "white";
    image->color = Color::green();
    // The inset is in pixels and the object's position in fractions of the screen. (0.5, 0.25) is
    // pixel (640, 180), so the image covers x 650 to 680 and y 200 to 240. The points checked are
    // one inside, one 5 pixels to its left and one 5 pixels above it.
    image->pixelInset = Rect(10, 20, 30, 40);
    go->transform()->SetPosition(Vector3(0.5f, 0.25f, 0));  // moved by half a screen across
    Draw();
    EXPECT_TRUE(SameColor(Pixel(640 + 25, 180 + 40), 0, 255, 0));
    EXPECT_TRUE(SameColor(Pixel(640 + 5, 180 + 40), 0, 0, 0));
    EXPECT_TRUE(SameColor(Pixel(640 + 25, 180 + 65), 0, 0, 0));
}

TEST_F(UIDrawTest, AVisibleBannerDrawsItsHouseStripAcrossTheBottom) {
    auto banner =
        std::make_shared<AdBanner>("house-banner", BannerSize::FullWidth(1280), BannerEdge::Bottom);
    banner->Load(AdTargeting{});
    // The banner is not there at once after Load, so half a second of engine time is run before it
    // is expected to be visible.
    RunFor(0.5);
    ASSERT_EQ(AdBanner::Visible(), banner.get());
    Draw();
    EXPECT_TRUE(SameColor(Pixel(4, 10), 0x1F, 0x61, 0x8D)) << Describe(Pixel(4, 10));
    int text = 0;  // the white house-ad text in the middle of the strip
    // Counts bright pixels in the middle 400 columns. The strip's own red is 0x1F, far below 200,
    // so its background adds nothing to the count.
    for (int y = 0; y < banner->size().height; ++y)
        for (int x = 440; x < 840; ++x) text += Pixel(x, y).r > 200;
    EXPECT_GT(text, 50);
    // Just above the strip the frame must be untouched, so the banner is no higher than the size
    // it reports.
    EXPECT_TRUE(SameColor(Pixel(4, banner->size().height + 4), 0, 0, 0));
    banner->Hide();
    Draw();
    EXPECT_TRUE(SameColor(Pixel(4, 10), 0, 0, 0));
    banner->Destroy();
}

TEST_F(UIDrawTest, ModelsUnderAScreenDrawOverItsWidgetsBetweenTheScreensBehindAndInFront) {
    MakeSprite(MakeScreen("Far", 10), Color(0, 0, 1), {0, 0}, {400, 300});
    GameObject* middle = MakeScreen("Middle", 5);
    MakeModel(middle, Color(1, 0, 0), {0, 0, 0}, 200);
    // This widget covers x 565 to 615 and lies within the model, which covers 540 to 740. Even a
    // depth of 100 must not lift it over a model of its own screen.
    MakeSprite(middle, Color(1, 1, 0), {-50, 0}, {50, 50}, 100);
    // Covers x 690 to 790 and so overlaps the model, which makes pixel 720 show that a nearer
    // screen's widget hides a model behind it. At 820 nothing but the far sprite, which ends at
    // 840, is left.
    MakeSprite(MakeScreen("Near", 0), Color(0, 1, 0), {100, 0}, {100, 100});
    Draw();
    EXPECT_TRUE(SameColor(Pixel(600, 360), 255, 0, 0)) << Describe(Pixel(600, 360));
    EXPECT_TRUE(SameColor(Pixel(590, 360), 255, 0, 0)) << "over its own screen's widget";
    EXPECT_TRUE(SameColor(Pixel(720, 360), 0, 255, 0)) << "under the near screen";
    EXPECT_TRUE(SameColor(Pixel(820, 360), 0, 0, 255)) << "the far screen beside it";
}

TEST_F(UIDrawTest, AModelsPartsHideOneAnotherButNeverCutIntoAnotherScreen) {
    // The parts must hide one another by depth and not by order of creation, so both orders are
    // tried.
    for (bool nearPartFirst : {true, false}) {
        SCOPED_TRACE(nearPartFirst ? "near part made first" : "far part made first");
        Engine::Instance().Reset();
        root = UIRoot::Create();
        GameObject* back = MakeScreen("Back", 5);
        // A smaller z is nearer the UI camera.
        auto nearPart = [&] { MakeModel(back, Color(1, 0, 0), {0, 0, -100}, 100); };
        // The far part is 300 wide and the near one 100, so it shows around the near one, for
        // example at pixel 540.
        auto farPart = [&] { MakeModel(back, Color(0, 0, 1), {0, 0, 100}, 300); };
        if (nearPartFirst)
            nearPart(), farPart();
        else
            farPart(), nearPart();
        // The front screen's model lies far behind the back screen's parts in depth.
        MakeModel(MakeScreen("Front", 0), Color(0, 1, 0), {130, 0, 600}, 60);
        Draw();
        // At pixel 770 the front model, 740 to 800, overlaps the far part, which ends at 790. By
        // depth alone the far part would win, since the front model sits at z 600, so depth must
        // not be compared across screens.
        EXPECT_TRUE(SameColor(Pixel(640, 360), 255, 0, 0)) << Describe(Pixel(640, 360));
        EXPECT_TRUE(SameColor(Pixel(640 - 100, 360), 0, 0, 255)) << Describe(Pixel(540, 360));
        EXPECT_TRUE(SameColor(Pixel(640 + 130, 360), 0, 255, 0)) << Describe(Pixel(770, 360));
    }
}

TEST_F(UIDrawTest, ModelsUnderScreensAreLitAsTheBattlefield) {
    RenderSettings::SetAmbientLight(Color(0.4f, 0.3f, 0.2f));
    // On a white model the pixel shows the light itself, and the three unequal ambient values
    // reveal a mix-up of the channels.
    MakeModel(MakeScreen("Screen", 0), Color::white(), {0, 0, 0}, 200, "Diffuse");
    Draw();
    // The face toward the UI camera looks along -z.
    const float sun = GlScenePass::kSunStrength *
                      std::max(0.0f, Vector3::Dot(Vector3(0, 0, -1), GlScenePass::SunDirection()));
    // The expected level is ambient plus sunlight, cut off at full brightness and scaled to 255.
    // Where the face gets no sun, ambient 0.4 gives 102 and 0.2 gives 51.
    auto expected = [sun](float ambient) {
        return static_cast<int>(std::lround(std::min(1.0f, ambient + sun) * 255.0f));
    };
    EXPECT_TRUE(SameColor(Pixel(640, 360), expected(0.4f), expected(0.3f), expected(0.2f), 3))
        << Describe(Pixel(640, 360));
}

TEST_F(UIDrawTest, ACameraOfTheSceneLeavesTheModelsUnderScreensToTheUI) {
    // The UI root stands at the world's origin: a scene camera looking at the model's place
    // would show it in the middle of the frame.
    MakeModel(MakeScreen("Screen", 0), Color(1, 0, 0), {400, 0, 0}, 100);
    // This camera looks straight at the model, so drawing it with the scene would put red at pixel
    // 640. The UI puts it at 640 + 400 = 1040, the one place where it may appear.
    MakeCamera({400, 0, -300});
    Draw();
    EXPECT_TRUE(SameColor(Pixel(640, 360), 0, 0, 0)) << Describe(Pixel(640, 360));
    EXPECT_TRUE(SameColor(Pixel(1040, 360), 255, 0, 0)) << Describe(Pixel(1040, 360));
}
}  // namespace

namespace {
// A screen's pixels from (x, y), w x h.
std::vector<uint32_t> Pixels(const OffscreenFrame& frame, int x, int y, int w, int h) {
    // Each pixel is packed as red, green and blue in one number, row after row, so two drawings
    // can be compared as a whole with a single equality.
    std::vector<uint32_t> out;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const OffscreenFrame::Pixel p = frame.At(i, j);
            out.push_back(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
        }
    return out;
}
}  // namespace

TEST_F(UIDrawTest, ASpriteFromThePictureCacheLooksAsPaintedAndADamagedPictureIsPaintedAnew) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/tank-ui-pictures-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    // The picture folder is a static setting shared by all renderers, so it is remembered here and
    // put back at the end.
    const std::string previous = GlTextures::pictureFolder();
    GlTextures::SetPictureFolder(folder);
    std::vector<std::string> errors;
    UIAtlas::Add(UIAtlas::Parse(R"(<atlas name="CacheTest">
        <sprite name="cache_ring" width="60" height="40">
          <circle x="10" y="5" w="40" h="30" fill="#30C040" outline="#FFFFFF" outlineWidth="3"/>
        </sprite></atlas>)",
                                "ui/CacheTest.xml", &errors));
    ASSERT_TRUE(errors.empty());
    // Draws the ring with a renderer that has nothing in memory, so its picture must come from the
    // folder or be painted. The sprite is 120 x 80 around the centre, twice its picture's size,
    // which is the block from (580, 320) that is returned.
    auto drawn = [this] {
        // A new renderer, as a new run of the game has.
        canvas.reset();
        canvas = std::make_unique<OffscreenFrame>();
        std::string error;
        EXPECT_TRUE(canvas->Open(Width(), Height(), &error)) << error;
        UISprite* s = MakeSprite(MakeScreen("Screen", 0), Color::white(), {0, 0}, {120, 80});
        s->spriteName = "cache_ring";
        Draw();
        // The sprite just drawn is cleared away so that the next call starts with an empty scene.
        // The frame is held by the canvas and can still be read afterwards.
        Engine::Instance().Reset();
        root = UIRoot::Create();
        return Pixels(*canvas, 580, 320, 120, 80);
    };
    auto kept = [&folder] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".pic") files.push_back(entry.path());
        return files;
    };
    // The folder is empty at this point, so the first drawing has to paint the picture, and it
    // leaves the files that the second one reads.
    const std::vector<uint32_t> painted = drawn();
    EXPECT_TRUE(SameColor(PixelAt(640, 360), 0x30, 0xC0, 0x40));  // the fill
    EXPECT_TRUE(SameColor(PixelAt(584, 324), 0, 0, 0));           // the clear corner
    ASSERT_FALSE(kept().empty());
    EXPECT_EQ(drawn(), painted);  // from the cache

    // Every kept picture damaged: each is painted again, and kept whole again.
    std::map<std::string, std::string> whole;
    for (const std::string& file : kept()) {
        std::ifstream in(file, std::ios::binary);
        whole[file].assign(std::istreambuf_iterator<char>(in), {});
        std::string damaged = whole[file];
        // Changes every seventh byte from the middle onward, so in a file of 100 bytes those at
        // 50, 57 and so on up to 99. The length and the first half stay as they were, so the
        // damage has to be noticed in the content.
        for (size_t i = damaged.size() / 2; i < damaged.size(); i += 7) damaged[i] ^= 0x5A;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
    }
    EXPECT_EQ(drawn(), painted);
    for (const auto& [file, bytes] : whole) {
        std::ifstream in(file, std::ios::binary);
        // The rewritten files must match the first ones byte for byte, which also requires that
        // painting the same picture twice gives the same result.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << file;
    }
    // Later renderers must not look for pictures in a folder that is about to be deleted. Passing
    // an error code keeps a failed removal from throwing.
    GlTextures::SetPictureFolder(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
