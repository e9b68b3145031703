/*
 * Feeds small XML atlases to UIAtlas::Parse and checks the sprites, default values and fault
 * messages that come back. A fault inside a sprite lands in the error list while parsing goes on,
 * whereas a bad root element gives no atlas at all. One test hands its atlas over with
 * UIAtlas::Add and then switches the language, which is state shared by the whole process. The
 * last two tests read the packaged atlases, so they call LoadPackaged before they look anything
 * up.
 */
#include "platform/ui/UIAtlas.h"

#include <gtest/gtest.h>

#include "platform/ui/Localization.h"

#include <string>
#include <vector>

namespace {
using Kind = UIAtlas::Shape::Kind;

// Wraps the given sprite elements in a root named T, so a test writes only the part it is about.
// The path serves as the label that fault messages start with; the markup itself comes from the
// string.
std::unique_ptr<UIAtlas> parse(const std::string& sprites, std::vector<std::string>* errors) {
    return UIAtlas::Parse("<atlas name=\"T\">" + sprites + "</atlas>", "ui/T.xml", errors);
}

// The shapes are checked by index, so this also relies on them keeping the order of the markup.
TEST(UIAtlasTest, ReadsSpritesAndTheirRecipes) {
    std::vector<std::string> errors;
    auto atlas = parse(R"(
        <sprite name="box" width="40" height="20">
          <roundrect radius="6" fill="#FF000080" fill2="#0000FF" outline="#FFFFFF"/>
          <text value="Hi" x="4" y="2" w="30" h="10"/>
          <star points="6" inner="0.4" fill="none" outline="#00FF00" outlineWidth="3"/>
          <triangle direction="left"/>
        </sprite>)",
                       &errors);
    // ASSERT rather than EXPECT, because the lines below dereference the atlas and would crash on
    // null.
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(atlas->name(), "T");
    const UIAtlas::Sprite* s = atlas->GetSprite("box");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 20);
    ASSERT_EQ(s->shapes.size(), 4u);

    const UIAtlas::Shape& r = s->shapes[0];
    EXPECT_EQ(r.kind, Kind::RoundRect);
    EXPECT_FLOAT_EQ(r.w, 40.0f) << "a shape covers the sprite unless given a box";
    EXPECT_FLOAT_EQ(r.h, 20.0f);
    // The recipe has no attribute for a gradient; the flag comes with the second fill colour.
    EXPECT_TRUE(r.gradient);
    // The fourth hex pair is alpha: 80 is 128, so alpha is 128/255, about 0.5. With only three
    // pairs, as in fill2, alpha is 1.
    EXPECT_EQ(r.fill, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(r.fill2, Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(r.outlineWidth, 2.0f) << "an outline colour alone gets a default width";

    const UIAtlas::Shape& t = s->shapes[1];
    EXPECT_EQ(t.kind, Kind::Text);
    EXPECT_EQ(t.text, "Hi");
    // The text's own box counts, not the sprite: 0.7 * 10 = 7, where the sprite's height of 20
    // would give 14.
    EXPECT_FLOAT_EQ(t.size, 7.0f) << "text is 0.7 of its box by default";

    // The word none is accepted in place of a colour and switches the fill off without a fault.
    EXPECT_FALSE(s->shapes[2].filled);
    EXPECT_EQ(s->shapes[2].points, 6);
    EXPECT_EQ(s->shapes[3].direction, UIAtlas::Shape::Direction::Left);
}

// Covers the shapes that take a band or an inner ratio. Valid values must pass without a fault
// here; the values that are refused are in the fault table below.
TEST(UIAtlasTest, ReadsTheSoftShapes) {
    std::vector<std::string> errors;
    auto atlas = parse(R"(
        <sprite name="soft" width="64" height="32">
          <vignette band="12" fill="#C0101080"/>
          <glow inner="0.2" x="8" w="16"/>
          <ring inner="0.6"/>
        </sprite>)",
                       &errors);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(errors.empty());
    const UIAtlas::Sprite* s = atlas->GetSprite("soft");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->shapes.size(), 3u);
    EXPECT_EQ(s->shapes[0].kind, Kind::Vignette);
    EXPECT_FLOAT_EQ(s->shapes[0].band, 12.0f);
    EXPECT_EQ(s->shapes[1].kind, Kind::Glow);
    EXPECT_FLOAT_EQ(s->shapes[1].inner, 0.2f);
    // A box may be given in part: x and w are set here while y and h are left out, and w replaces
    // the sprite's width of 64.
    EXPECT_FLOAT_EQ(s->shapes[1].w, 16.0f);
    EXPECT_EQ(s->shapes[2].kind, Kind::Ring);
    EXPECT_FLOAT_EQ(s->shapes[2].inner, 0.6f);
}

// Each fault is reported with the file and the sprite, and only the faulty part is left out.
TEST(UIAtlasTest, FaultsAreNamedAndLeftOut) {
    // Each row holds one faulty element, a fragment of the expected message, and whether a sprite
    // named s survives. A bad shape costs only that shape, but a sprite without a name or with a
    // zero width is dropped whole. An inner ratio of 1 is already refused, as is one below 0.
    struct Case {
        const char* xml;
        const char* fault;
        bool spriteKept;
    } cases[] = {
        {R"(<sprite width="4" height="4"/>)", "a sprite without a name", false},
        {R"(<sprite name="s" width="0" height="4"/>)", "sprite \"s\" needs a width and height",
         false},
        {R"(<sprite name="s" width="4" height="4"><rect fill="red"/></sprite>)",
         "sprite \"s\": bad colour", true},
        {R"(<sprite name="s" width="4" height="4"><blob/></sprite>)",
         "sprite \"s\": unknown shape <blob>", true},
        {R"(<sprite name="s" width="4" height="4"><star points="2"/></sprite>)",
         "a star needs at least 3", true},
        {R"(<sprite name="s" width="4" height="4"><rect w="x"/></sprite>)",
         "attribute w is not a number", true},
        {R"(<sprite name="s" width="4" height="4"><text/></sprite>)", "text without a value", true},
        {R"(<sprite name="s" width="4" height="4"><triangle direction="in"/></sprite>)",
         "triangle direction", true},
        {R"(<sprite name="s" width="4" height="4"><vignette/></sprite>)",
         "a vignette needs a band above 0", true},
        {R"(<sprite name="s" width="4" height="4"><glow inner="1"/></sprite>)",
         "a glow or a ring needs an inner ratio", true},
        {R"(<sprite name="s" width="4" height="4"><ring inner="-0.1"/></sprite>)",
         "a glow or a ring needs an inner ratio", true},
        {R"(<picture/>)", "unknown element <picture>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        std::vector<std::string> errors;
        // A good sprite follows the faulty element, which shows that parsing carries on after the
        // fault.
        auto atlas =
            parse(std::string(c.xml) + R"(<sprite name="ok" width="2" height="2"><rect/></sprite>)",
                  &errors);
        ASSERT_TRUE(atlas);
        // Exactly one message: a fault must not be reported twice or set off others.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(errors[0].rfind("ui/T.xml: ", 0), 0u);
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        EXPECT_NE(atlas->GetSprite("ok"), nullptr);
        if (c.spriteKept) {
            ASSERT_NE(atlas->GetSprite("s"), nullptr);
            // The faulty shape was the only one in the sprite, so leaving it out must leave an
            // empty list.
            EXPECT_TRUE(atlas->GetSprite("s")->shapes.empty());
        } else {
            EXPECT_EQ(atlas->GetSprite("s"), nullptr);
        }
    }
}

// The two sprites differ in width, 4 and 8, so the width tells which one was kept. The second is
// reported as a fault, not dropped silently.
TEST(UIAtlasTest, ADuplicateSpriteKeepsTheFirst) {
    std::vector<std::string> errors;
    auto atlas =
        parse(R"(<sprite name="s" width="4" height="4"/><sprite name="s" width="8" height="8"/>)",
              &errors);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("listed twice"), std::string::npos);
    EXPECT_EQ(atlas->GetSprite("s")->width, 4);
}

TEST(UIAtlasTest, AKeyedTextShowsItsLocalisedTextAndFollowsTheLanguage) {
    // A key of the packaged texts.
    ASSERT_TRUE(Localization::Has("GameOver.Win"));
    const std::string english = Localization::Get("GameOver.Win", false);
    const std::string chinese = Localization::Get("GameOver.Win", true);
    // If both languages had the same text, the checks after the switch would pass even if nothing
    // was updated.
    ASSERT_NE(english, chinese);
    Localization::SetLanguage("English");
    std::vector<std::string> errors;
    auto parsed = parse(R"(<sprite name="headline" width="40" height="20">
                             <text key="GameOver.Win"/><text value="plain"/>
                           </sprite>)",
                        &errors);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(errors.empty());
    // Add takes over the atlas, so parsed is empty from here on and the returned pointer is the
    // one to use.
    const UIAtlas* atlas = UIAtlas::Add(std::move(parsed));
    const UIAtlas::Sprite* s = atlas->GetSprite("headline");
    ASSERT_EQ(s->shapes.size(), 2u);
    EXPECT_EQ(s->shapes[0].key, "GameOver.Win");
    EXPECT_EQ(s->shapes[0].text, english);
    Localization::SetLanguage("Chinese");
    // The sprite is not fetched again: the language switch rewrites the text inside the existing
    // shape, so s must stay valid across it.
    EXPECT_EQ(s->shapes[0].text, chinese);
    EXPECT_EQ(s->shapes[1].text, "plain");  // a text without a key stays as it is
    Localization::SetLanguage("");
    EXPECT_EQ(s->shapes[0].text, english);

    // Neither a value nor a key: a fault, and the sprite is left out.
    errors.clear();
    auto faulty = parse(R"(<sprite name="empty" width="4" height="4"><text/></sprite>)", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("text without a value or a key"), std::string::npos);
}

// The three inputs are an unclosed root, a root with another name, and an atlas without a name.
// Each gives null and a single fault.
TEST(UIAtlasTest, NotAnAtlasGivesNone) {
    for (const char* xml : {"<atlas>", "<sprites/>", "<atlas/>"}) {
        SCOPED_TRACE(xml);
        std::vector<std::string> errors;
        EXPECT_FALSE(UIAtlas::Parse(xml, "ui/T.xml", &errors));
        EXPECT_EQ(errors.size(), 1u);
    }
}

// Every sprite name the game's code uses, and the generic ones its templates build on.
TEST(UIAtlasTest, ThePackagedAtlasesHoldEverySpriteTheGameNames) {
    // Stops here if loading fails; otherwise every name in the list would be reported as missing.
    ASSERT_TRUE(UIAtlas::LoadPackaged());
    std::vector<std::string> names = {
        "tank1", "tank2", "tank3", "level_locked", "level_unlocked", "sublevel_locked",
        "sublevel_unlocked", "lose_bg", "win_bg", "fixbox", "speed", "shield", "firepower",
        "UI_TextEffect_Warning_CN01", "UI_TextEffect_Warning_CN02", "UI_TextEffect_Warning_EN01",
        "UI_TextEffect_Warning_EN02", "UI_Shop_Attribute_FireRate", "UI_Shop_Attribute_TurretSpeed",
        "UI_Shop_Attribute_CoinMagnet", "Button_MaxFirePower_Enable", "UI_Shop_Prop_DoubleGold",
        "Button_Shop_icon_Background01", "Button_Shop_icon_Background02", "UI_LowHealth_Overlay",
        "fx_flash", "fx_ring",
        // generic pieces
        "white", "dot", "panel_bg", "dialog_bg", "title_bar", "button_green", "button_orange",
        "button_blue", "button_red", "button_gray", "button_close", "button_back", "button_pause",
        "bar_bg", "bar_red", "bar_green", "slider_bg", "slider_fill", "slider_thumb", "icon_coin",
        "icon_star", "icon_lock", "icon_arrow", "background", "background_cn", "joystick_bg",
        "joystick_knob"};
    for (int d = 0; d <= 9; ++d) names.push_back("UI_Num" + std::to_string(d));
    // The prefix loses a zero from 10 on, which keeps the number at four digits: 9 gives
    // loading0009 and 10 gives loading0010.
    for (int i = 0; i <= 11; ++i)
        names.push_back((i < 10 ? "loading000" : "loading00") + std::to_string(i));
    // Each tank adds 12 names: three props, one movement speed, and a fire power and an armour for
    // each of four stages. Tank 1 at stage 2 gives UI_Shop_Attribute_Tank01_FirePower02.
    for (int t = 1; t <= 2; ++t) {
        const std::string tank = "Tank0" + std::to_string(t);
        for (const char* prop : {"_Bomb", "_Resurrection", "_God"})
            names.push_back("UI_Shop_Prop_" + tank + prop);
        names.push_back("UI_Shop_Attribute_" + tank + "_MovementSpeed");
        for (int stage = 1; stage <= 4; ++stage) {
            names.push_back("UI_Shop_Attribute_" + tank + "_FirePower0" + std::to_string(stage));
            names.push_back("UI_Shop_Attribute_" + tank + "_Armor0" + std::to_string(stage));
        }
    }
    // EXPECT keeps the loop going, so a single run lists every missing sprite. FindSprite needs no
    // atlas, unlike GetSprite, which asks a single one.
    for (const std::string& name : names) EXPECT_NE(UIAtlas::FindSprite(name), nullptr) << name;
}

TEST(UIAtlasTest, EveryPackagedSpriteHasASizeAndSomethingToDraw) {
    ASSERT_TRUE(UIAtlas::LoadPackaged());
    // Without a lower bound, the loops below would pass on an empty list.
    ASSERT_GE(UIAtlas::All().size(), 3u);
    for (const UIAtlas* atlas : UIAtlas::All())
        for (const UIAtlas::Sprite& s : atlas->sprites()) {
            EXPECT_GT(s.width, 0) << s.name;
            EXPECT_GT(s.height, 0) << s.name;
            // A sprite whose shapes were all faulty is still kept, only empty, so this catches
            // packaged sprites that lost everything they draw.
            EXPECT_FALSE(s.shapes.empty()) << s.name;
        }
}
}  // namespace
