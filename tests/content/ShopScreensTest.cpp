#include <string>

#include "content/Content.h"
#include "flow/MenuFixture.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"

namespace {
class ShopScreensTest : public MenuTest {};

// The tank upgrade screen's slot pictures take their own pixel sizes when the screen shows
// them; each stays on its row, its icon within its slot, clear of the rows above and below.
TEST_F(ShopScreensTest, TheTankUpgradeScreensSlotPicturesStayOnTheirRows) {
    Launch();
    GameObject* screen = UIKit::AddChild(ui().UIParent, Content::GameShopTemplate(), -26);
    ASSERT_NE(screen, nullptr);
    RunFor(0.5);  // the opening animation
    auto sprite = [&](const std::string& path) {
        const Transform* t = screen->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<UISprite>() : nullptr;
    };
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const UISprite* back = sprite("Window/" + std::to_string(k));
        const UISprite* icon = sprite("Window/" + std::to_string(k) + "/Icon");
        ASSERT_NE(back, nullptr);
        ASSERT_NE(icon, nullptr);
        ASSERT_FALSE(icon->spriteName.empty());
        const Rect slot = back->screenRect();
        const Rect picture = icon->screenRect();
        EXPECT_TRUE(picture.xMin() >= slot.xMin() && picture.xMax() <= slot.xMax() &&
                    picture.yMin() >= slot.yMin() && picture.yMax() <= slot.yMax());
        if (k == 5) continue;
        const Rect next = sprite("Window/" + std::to_string(k + 1))->screenRect();
        EXPECT_FALSE(slot.Overlaps(next)) << slot.yMin() << " over " << next.yMax();
    }
}
}  // namespace
