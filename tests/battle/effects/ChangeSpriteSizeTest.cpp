#include "battle/effects/ChangeSpriteSize.h"

#include "battle/effects/EffectFixture.h"
#include "platform/ui/UIBoxCollider.h"

namespace {

class ChangeSpriteSizeTest : public EffectTest {};

TEST_F(ChangeSpriteSizeTest, OnlyTheExactNameChinesePicksTheChineseSizeEachTimeItIsEnabled) {
    struct Case {
        const char* lang;
        Vector3 scale;
    };
    const Case cases[] = {{"Chinese", {2, 3, 1}},
                          {"ChineseSimplified", {4, 5, 1}},
                          {"English", {4, 5, 1}},
                          {"", {4, 5, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        UIManager::currentLang = c.lang;
        GameObject* go = GameObject::Create("Button");
        go->SetActive(false);
        auto* box = go->AddComponent<UIBoxCollider>();
        auto* size = go->AddComponent<ChangeSpriteSize>();
        size->thisCollider = box;
        size->sizeCN = Vector3(2, 3, 1);
        size->sizeEN = Vector3(4, 5, 1);
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localScale(), c.scale);
        EXPECT_EQ(box->size, Vector3(c.scale.x, c.scale.y, 0));

        // Enabled again after the language changed.
        UIManager::currentLang = "Chinese";
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localScale(), Vector3(2, 3, 1));
    }
}

TEST_F(ChangeSpriteSizeTest, AWidgetWithoutATouchBoxIsSizedAlone) {
    GameObject* go = GameObject::Create("Label");
    go->SetActive(false);
    auto* size = go->AddComponent<ChangeSpriteSize>();
    size->sizeEN = Vector3(0.5f, 0.5f, 1);
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.5f, 0.5f, 1));
}

}  // namespace
