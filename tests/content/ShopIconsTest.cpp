// The pictures on the gold upgrade shop's cards, on the battle HUD's two shop buttons and on the
// tank upgrade screen, in English and in Chinese: each card shows a picture of its own upgrade,
// and each shop button a picture of what it opens, never a letter.
#include <set>
#include <string>

#include "flow/shops/GoldShop.h"
#include "flow/shops/MoneyShop.h"
#include "flow/shops/ShopFixture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"

namespace {

class ShopIconsTest : public ShopTest, public ::testing::WithParamInterface<const char*> {
  protected:
    std::string language() const override { return GetParam(); }

    // Checks that `name` is a sprite of the atlases that is drawn from shapes alone, no text.
    static void ExpectPicture(const std::string& name) {
        SCOPED_TRACE(name);
        const UIAtlas::Sprite* sprite = UIAtlas::FindSprite(name);
        ASSERT_NE(sprite, nullptr) << "the sprite exists";
        int shapes = 0;
        for (const UIAtlas::Shape& shape : sprite->shapes) {
            EXPECT_NE(shape.kind, UIAtlas::Shape::Kind::Text) << "a letter, not a picture";
            ++shapes;
        }
        EXPECT_GE(shapes, 3) << "more than a card with a mark on it";
    }
    static std::string SpriteOf(const std::string& button) {
        GameObject* go = GameObject::Find(button);
        const UISprite* face = go ? go->GetComponent<UISprite>() : nullptr;
        return face ? face->spriteName : "<none>";
    }
};

TEST_P(ShopIconsTest, EachUpgradeCardShowsAPictureOfItsUpgrade) {
    OpenLevels();
    Click("GoldShop");
    const GoldShop* shop = Open<GoldShop>(ui().GoldShop);
    ASSERT_NE(shop, nullptr);
    // Slots 0 to 5: upgrades 11 to 16.
    const char* pictures[6] = {"upgrade_icon_range",   "upgrade_icon_speed",
                               "upgrade_icon_turret",  "upgrade_icon_armor",
                               "upgrade_icon_weapons", "upgrade_icon_firerate"};
    ASSERT_EQ(shop->icons.size(), 6u);
    std::set<std::string> shown;
    for (size_t j = 0; j < 6; ++j) {
        ASSERT_TRUE(shop->icons[j]);
        EXPECT_EQ(shop->icons[j]->spriteName, pictures[j]) << "slot " << j;
        ExpectPicture(shop->icons[j]->spriteName);
        shown.insert(shop->icons[j]->spriteName);
    }
    EXPECT_EQ(shown.size(), 6u) << "a picture of its own on every card";
}

TEST_P(ShopIconsTest, EachShopButtonOfTheHudShowsWhatItOpens) {
    EnterStage();
    EXPECT_EQ(SpriteOf("GoldShop"), "hud_button_upgrades");
    EXPECT_EQ(SpriteOf("MoneyShop"), "hud_button_props");
    ExpectPicture(SpriteOf("GoldShop"));
    ExpectPicture(SpriteOf("MoneyShop"));
    // The upgrades button opens the upgrades, the props button the props.
    Click("GoldShop");
    EXPECT_NE(Open<GoldShop>(ui().GoldShop), nullptr);
    Click("Close");
    RunFor(0.5);
    Click("MoneyShop");
    EXPECT_NE(Open<MoneyShop>(ui().MoneyShop), nullptr);
}

// The tank upgrade screen shows its attributes by the pictures its sprite names give.
TEST_P(ShopIconsTest, EveryAttributePictureOfTheTankUpgradeScreenIsAPicture) {
    const UIAtlas* shop = UIAtlas::Find("Shop");
    ASSERT_NE(shop, nullptr);
    int attributes = 0;
    for (const UIAtlas::Sprite& sprite : shop->sprites())
        if (sprite.name.rfind("UI_Shop_Attribute_", 0) == 0) {
            ExpectPicture(sprite.name);
            ++attributes;
        }
    EXPECT_GE(attributes, 6);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopIconsTest, ::testing::Values("English", "Chinese"));

}  // namespace
