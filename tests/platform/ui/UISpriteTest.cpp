/*
 * Checks how a UISprite turns its spriteName into an atlas entry, what size it takes on a change
 * of name and how much of it is shown. The name is looked up in the sprite's own atlas if one is
 * set. The tests read the packaged atlases, so they depend on which sprites "Common" and "Game"
 * hold.
 */
#include "platform/ui/UISprite.h"

#include "platform/ui/UIFixture.h"

namespace {
class UISpriteTest : public UITest {
  protected:
    // The default 10 x 20 differs from the atlas sizes the tests expect, so a resize cannot go
    // unnoticed.
    UISprite* Sprite(const std::string& name, float w = 10.0f, float h = 20.0f) {
        UISprite* s = MakeScreen("S", -1.0f)->AddComponent<UISprite>();
        s->spriteName = name;
        s->width = w;
        s->height = h;
        return s;
    }
};

// "tank1" is 96 x 96 pixels in the packaged atlas, "tank2" too, "fixbox" 64 x 64.
TEST_F(UISpriteTest, ChangeSpriteResizesOnlyForANewNameWithPixelPerfect) {
    // The size changes only when the name is new, pixelPerfect is set and the sprite exists. An
    // unknown name is still stored, but the old 10 x 20 stays.
    struct Case {
        const char* what;
        const char* name;
        bool pixelPerfect;
        float width, height;
    } cases[] = {
        {"same name, pixel-perfect", "tank1", true, 10.0f, 20.0f},
        {"new name, pixel-perfect", "fixbox", true, 64.0f, 64.0f},
        {"new name, not pixel-perfect", "fixbox", false, 10.0f, 20.0f},
        {"missing name, pixel-perfect", "no_such_sprite", true, 10.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UISprite* s = Sprite("tank1");
        s->ChangeSprite(c.name, c.pixelPerfect);
        EXPECT_EQ(s->spriteName, c.name);
        EXPECT_FLOAT_EQ(s->width, c.width);
        EXPECT_FLOAT_EQ(s->height, c.height);
    }
}

TEST_F(UISpriteTest, AMissingSpriteLogsOnceAndDrawsThePlaceholder) {
    // A name of its own per run: the log line comes once per process.
    static int run = 0;
    const std::string name = "never_drawn_sprite_" + std::to_string(run++);
    UISprite* s = Sprite(name);
    EXPECT_EQ(s->drawnSprite(), &UIAtlas::Placeholder());
    EXPECT_EQ(s->drawnSprite(), &UIAtlas::Placeholder());
    // Two draws give one line. The quotes belong to the search, so that run 1 does not also match
    // the name of run 10.
    EXPECT_EQ(Debug::Count("\"" + name + "\""), 1);

    // An empty name is no fault: it gives nullptr, not the placeholder. The next call sees a
    // changed spriteName without any other step.
    s->spriteName.clear();
    EXPECT_EQ(s->drawnSprite(), nullptr) << "an empty name draws nothing";
    s->spriteName = "tank2";
    ASSERT_NE(s->drawnSprite(), nullptr);
    EXPECT_EQ(s->drawnSprite()->name, "tank2");
}

TEST_F(UISpriteTest, AnAtlasOfItsOwnIsTheOnlyOneSearched) {
    UISprite* s = Sprite("tank1");
    s->atlas = UIAtlas::Find("Common");
    ASSERT_NE(s->atlas, nullptr);
    // GetAtlasSprite gives nullptr for a name its atlas lacks, where drawnSprite would give the
    // placeholder.
    EXPECT_EQ(s->GetAtlasSprite(), nullptr);
    s->atlas = UIAtlas::Find("Game");
    EXPECT_NE(s->GetAtlasSprite(), nullptr);
}

TEST_F(UISpriteTest, OnlyAFilledSpriteShowsPartOfItself) {
    // A filled sprite shows fillAmount held to the range 0 to 1, so -0.5 shows 0 and 2.0 shows 1.
    // A simple one ignores fillAmount and shows all of itself.
    struct Case {
        UISprite::Type type;
        float fill;
        float shown;
    } cases[] = {
        {UISprite::Type::Filled, 0.3f, 0.3f},
        {UISprite::Type::Filled, -0.5f, 0.0f},
        {UISprite::Type::Filled, 2.0f, 1.0f},
        {UISprite::Type::Simple, 0.3f, 1.0f},
    };
    UISprite* s = Sprite("bar_red");
    for (const Case& c : cases) {
        s->type = c.type;
        s->fillAmount = c.fill;
        EXPECT_FLOAT_EQ(s->visibleFill(), c.shown);
    }
}
}  // namespace
