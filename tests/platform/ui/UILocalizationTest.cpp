/*
 * Loads small text tables and the packaged one into Localization, switches the language, and
 * checks what Get and a Localize component beside a label make of them. The table and the chosen
 * language are static state that outlives a test, so a test that loads its own table replaces the
 * packaged one until TearDown loads that again. Load errors are read from the string handed to
 * LoadText, while a missing label or key is read from the debug log.
 */
#include "platform/storage/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Localize.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/UILabel.h"

namespace {
class UILocalizationTest : public UITest {
  protected:
    void TearDown() override {
        // Put the packaged texts back for the tests that follow.
        const auto text = Resources::LoadText("ui/Localization");
        // ASSERT_TRUE returns from the function on failure, so the dereference below is reached
        // only with a loaded text.
        ASSERT_TRUE(text);
        ASSERT_TRUE(Localization::LoadText(*text, "ui/Localization.xml", nullptr));
        UITest::TearDown();
    }
};

// The language the game set decides the text and, in Chinese, the size of the label.
TEST_F(UILocalizationTest, LocalizePicksTheTextAndScalesForChinese) {
    // The Chinese scale is the start scale times CNExtend: 2.0 * 1.2 = 2.4 in x and y, with z left
    // at 1. "ChineseSimplified" shows that the language name has to match as a whole, and an empty
    // name gives the English text.
    struct Case {
        const char* language;
        const char* text;
        Vector3 scale;
    } cases[] = {
        {"Chinese", "开始", {2.4f, 2.4f, 1.0f}},
        {"English", "Start", {2.0f, 2.0f, 1.0f}},
        {"", "Start", {2.0f, 2.0f, 1.0f}},
        {"ChineseSimplified", "Start", {2.0f, 2.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Localization::SetLanguage(c.language);
        // Each case needs a fresh object, because a Localize that has picked its text keeps it.
        GameObject* go = GameObject::Create("Label", uiParent->transform());
        go->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
        UILabel* label = go->AddComponent<UILabel>();
        Localize* loc = go->AddComponent<Localize>();
        loc->EN = "Start";
        loc->CN = "开始";
        loc->CNExtend = 1.2f;
        // EN, CN and CNExtend are filled in after AddComponent, so the frame has to run before the
        // label can show them.
        Frames(1);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(go->transform()->localScale(), c.scale);

        // Set once: a later change of language does not reach it.
        Localization::SetLanguage("Chinese");
        Frames(1);
        EXPECT_EQ(label->text, c.text);
    }
}

TEST_F(UILocalizationTest, LocalizeWithoutALabelIsReported) {
    GameObject::Create("Bare", uiParent->transform())->AddComponent<Localize>();
    Frames(1);
    EXPECT_TRUE(Debug::Contains("Localize on \"UI Root/UIParent/Bare\" needs a label"));
}

TEST_F(UILocalizationTest, TextsFollowTheLanguageWithEnglishAsFallback) {
    // "B" has no Chinese and still loads: English is the required language, Chinese the optional
    // one.
    ASSERT_TRUE(Localization::LoadText(R"(<localization>
        <text key="A" English="Start" Chinese="开始"/>
        <text key="B" English="Only English"/>
      </localization>)",
                                       "test.xml", nullptr));
    // A missing key of its own per run: the log line comes once per process.
    static int run = 0;
    const std::string missing = "Missing.Key" + std::to_string(run++);
    // A text without Chinese falls back to English, and a key that is in no entry comes back as
    // the key itself.
    struct Case {
        const char* language;
        std::string key;
        std::string text;
    } cases[] = {
        {"English", "A", "Start"},        {"Chinese", "A", "开始"},      {"", "A", "Start"},
        {"Chinese", "B", "Only English"}, {"Chinese", missing, missing},
    };
    for (const Case& c : cases) {
        Localization::SetLanguage(c.language);
        EXPECT_EQ(Localization::Get(c.key), c.text) << c.language << " " << c.key;
    }
    EXPECT_EQ(Debug::Count("no text for key \"" + missing + "\""), 1);
}

TEST_F(UILocalizationTest, FaultyTextsAreNamed) {
    std::string errors;
    EXPECT_FALSE(Localization::LoadText(R"(<localization>
        <text key="A" English="a"/><text key="A" English="b"/><text key="C" Chinese="c"/><text English="d"/>
      </localization>)",
                                        "bad.xml", &errors));
    // One load gathers all three faults in the same string instead of stopping at the first.
    EXPECT_NE(errors.find("bad.xml: text \"A\" is listed twice"), std::string::npos) << errors;
    EXPECT_NE(errors.find("bad.xml: text \"C\" has no English"), std::string::npos) << errors;
    EXPECT_NE(errors.find("bad.xml: a text without a key"), std::string::npos) << errors;
    // The first entry of a repeated key wins, and it can be read although LoadText returned false.
    EXPECT_EQ(Localization::Get("A"), "a");
    EXPECT_FALSE(Localization::LoadText("<texts/>", "bad.xml", &errors));
}

TEST_F(UILocalizationTest, ThePackagedTextsHaveBothLanguages) {
    const auto text = Resources::LoadText("ui/Localization");
    ASSERT_TRUE(text);
    std::string errors;
    ASSERT_TRUE(Localization::LoadText(*text, "ui/Localization.xml", &errors)) << errors;
    for (const char* key :
         {"GameShop.HintInfo", "Common.Close", "Common.Continue", "Common.Retry",
          "Common.NextLevel", "Common.Back", "GameMenu.StartGame", "GameMenu.Settings",
          "GameMenu.Help", "GameMenu.About", "GameMenu.Exit", "GameSetting.Title"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Localization::Has(key));
        Localization::SetLanguage("English");
        const std::string english = Localization::Get(key);
        Localization::SetLanguage("Chinese");
        // Get falls back to English when the Chinese is absent, so two equal texts reveal the gap.
        EXPECT_NE(Localization::Get(key), english) << "no Chinese text";
    }
    for (const char* language : {"English", "Chinese"}) {
        Localization::SetLanguage(language);
        EXPECT_NE(Localization::Get("GameShop.HintInfo").find("##"), std::string::npos) << language;
    }
}
}  // namespace
