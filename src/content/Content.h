#pragma once

class Template;
class UIManager;

// The game's "editor" data: the scenes and object templates, written as code. RegisterAll is
// called once by the executable (and by tests that need the real content) before the first
// scene is loaded.
namespace Content {
void RegisterAll();

// Scene 0: the advertising controller, the persistent flow object with the UI root, the
// localisation object and the battle effects root.
void RegisterLaunchScene();
// Fills the screen templates of the flow object (every screen the switcher opens).
void AssignScreenTemplates(UIManager& ui);
// The menu screens: main menu, settings, help, about, information, level selection, loading.
void AssignMenuTemplates(UIManager& ui);
// The battle's screens: the HUD, pause and result screens.
void AssignBattleScreenTemplates(UIManager& ui);
// The shops: the gold upgrade shop, the prop shop, the gold pack shop and the four pop-ups.
void AssignShopTemplates(UIManager& ui);
// The tank upgrade screen, which no operation of the switcher opens.
const Template* GameShopTemplate();
// The revive panel, which no operation of the switcher opens.
const Template* ReviveTemplate();
// Scene 2: the menu scene behind the menu screens.
void RegisterMenuScene();
// Scene 1: the battlefield.
void RegisterBattleScene();
}  // namespace Content
