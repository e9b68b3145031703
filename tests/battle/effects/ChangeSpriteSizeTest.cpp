/*
 * Checks that enabling an object gives it the scale for the current language, and its touch box a
 * matching size when one is linked. Each object is switched off before its components are added,
 * so that the enabling hook first runs with the sizes already filled in. The language is static
 * state that the tests share.
 */
#include "battle/effects/ChangeSpriteSize.h"

#include "battle/effects/EffectFixture.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIBoxCollider.h"

namespace {

class ChangeSpriteSizeTest : public EffectTest {};

// The game's one language switch decides, whatever the saved language preference says.
TEST_F(ChangeSpriteSizeTest, TheLanguageSwitchPicksTheChineseSizeEachTimeItIsEnabled) {
    struct Case {
        const char* language;  // the switch, as the advertising controller sets it
        const char* preference;
        Vector3 scale;
    };
    // Rows two and three set switch and preference against each other: following the preference
    // would give row two {4, 5, 1} instead of {2, 3, 1}.
    const Case cases[] = {{"Chinese", "ChineseSimplified", {2, 3, 1}},
                          {"Chinese", "English", {2, 3, 1}},
                          {"English", "Chinese", {4, 5, 1}},
                          {"", "", {4, 5, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " / " << c.preference);
        Localization::SetLanguage(c.language);
        UIManager::currentLang = c.preference;
        GameObject* go = GameObject::Create("Button");
        go->SetActive(false);
        auto* box = go->AddComponent<UIBoxCollider>();
        auto* size = go->AddComponent<ChangeSpriteSize>();
        size->thisCollider = box;
        size->sizeCN = Vector3(2, 3, 1);
        size->sizeEN = Vector3(4, 5, 1);
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localScale(), c.scale);
        // The box takes x and y from the scale but has no depth: {4, 5, 1} gives (4, 5, 0).
        EXPECT_EQ(box->size, Vector3(c.scale.x, c.scale.y, 0));

        // Enabled again after the language changed.
        Localization::SetLanguage("Chinese");
        // Off first, since only a real switch-on runs the hook again; rows three and four then go
        // from {4, 5, 1} to {2, 3, 1}.
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localScale(), Vector3(2, 3, 1));
    }
    // Still reached after a failed EXPECT, which does not leave the test.
    Localization::SetLanguage("");
}

TEST_F(ChangeSpriteSizeTest, AWidgetWithoutATouchBoxIsSizedAlone) {
    GameObject* go = GameObject::Create("Label");
    go->SetActive(false);
    // thisCollider stays unset. Expecting sizeEN relies on the language not being "Chinese" when
    // this test starts.
    auto* size = go->AddComponent<ChangeSpriteSize>();
    size->sizeEN = Vector3(0.5f, 0.5f, 1);
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
}

}  // namespace
