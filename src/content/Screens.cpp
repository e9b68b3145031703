#include "content/Content.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/UIFillScreen.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UISprite.h"

namespace {
// The shared background: a sprite in a child named "Sprite" that covers the screen exactly,
// whatever its shape (sky and ground only, so it may stretch; the game's title is the main
// menu's own).
GameObject* buildBackground(const char* name, const char* sprite) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(UIKit::kLayer);
    GameObject* child = GameObject::Create("Sprite", root->transform());
    auto* widget = child->AddComponent<UISprite>();
    widget->spriteName = sprite;
    widget->width = 1280;
    widget->height = 720;
    widget->depth = 0;
    child->AddComponent<UIFillScreen>();
    return root;
}
}  // namespace

namespace Content {
void AssignScreenTemplates(UIManager& ui) {
    static const Template* background = Template::Register(
        "BackGround", [] { return buildBackground("BackGround", "background"); });
    static const Template* backgroundCN = Template::Register(
        "BackGroundCN", [] { return buildBackground("BackGroundCN", "background_cn"); });
    ui.backGroundPrefab = background;
    ui.backGroundPrefabCN = backgroundCN;
    AssignMenuTemplates(ui);
    AssignBattleScreenTemplates(ui);
    AssignShopTemplates(ui);
}
}  // namespace Content
