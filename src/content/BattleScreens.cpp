#include <algorithm>
#include <string>

#include "content/Content.h"
#include "content/ScreenParts.h"
#include "flow/GameOver.h"
#include "flow/GamePause.h"
#include "flow/GameScene.h"
#include "flow/Resurrection.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/Animation.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"

using namespace ScreenParts;

namespace {
using GS = UIManager::GameState;

// The back key also presses this button while the game is in `state`.
void bindBackKey(GameObject* button, GS state) {
    auto* message = button->GetComponent<UIButtonMessage>();
    message->escape = true;
    message->state = static_cast<int>(state);
}

// The wave tip pops up, stands for a moment and shrinks away.
AnimationClip waveTipClip() {
    AnimationClip clip;
    clip.name = "WaveTip";
    clip.length = 2.0f;
    clip.sample = [](GameObject& panel, float t) {
        float s = 1.0f;
        if (t < 0.3f)
            s = t / 0.3f;
        else if (t > 1.6f)
            s = std::max(0.0f, (2.0f - t) / 0.4f);
        panel.transform()->SetLocalScale({s, s, 1.0f});
    };
    return clip;
}

// A group of HUD widgets held at a corner or side of the screen; its children are placed
// relative to that point.
GameObject* anchored(GameObject* root, const std::string& name, UIAnchor::Side side) {
    GameObject* group = GameObject::Create(name, root->transform());
    group->AddComponent<UIAnchor>()->side = side;
    return group;
}

// The HUD keeps to the screen's corners and edges, so it stands clear of the battlefield's
// middle on every screen from 4:3 to 21:9: gold and waves top left with the enemy kinds under
// them, the tank's health at the top middle, the shops and pause top right with the prop
// indicators under them, the consumable props bottom right. On a 4:3 screen (960 UI units wide)
// the top row still leaves a gap between its three groups.
GameObject* buildHud() {
    GameObject* root = Screen("GameScene");
    auto* hud = root->AddComponent<GameScene>();
    TextStyle number;
    number.fontSize = 30.0f;

    // Top left: gold and the wave counter, the enemy kinds under them.
    GameObject* topLeft = anchored(root, "TopLeft", UIAnchor::Side::TopLeft);
    GameObject* top =
        AddSprite(topLeft, "Top", "hud_top_bg", {210, -40}, {400, 60}, 0)->gameObject();
    AddSprite(top, "GoldIcon", "icon_coin", {-170, 0}, {40, 40}, 1);
    hud->sceneLabel.push_back(AddLabel(top, "Gold", "0", {-100, 0}, 1, number));
    hud->sceneLabel.push_back(AddText(top, "WaveCaption", "GameScene.Wave", {25, 0}, 1));
    hud->sceneLabel.push_back(AddLabel(top, "Wave", "1/1", {130, 0}, 1, number));

    // The enemy kinds of the stage, laid out from the left when a wave starts (each 60 units
    // on, 30 above this row): one slot per kind 1 to 5 and 101 to 107.
    GameObject* unitRow = AddSprite(topLeft, "Units", "", {40, -140}, {0, 0}, 0)->gameObject();
    for (int slot = 0; slot < 12; ++slot) {
        const int kind = slot < 5 ? slot + 1 : slot + 96;
        GameObject* unit = AddSprite(unitRow, "Unit_" + std::to_string(kind),
                                     kind > 100 ? "boss_icon" : "enemy_icon", {0, 0}, {44, 44}, 1)
                               ->gameObject();
        hud->units.push_back(unit->transform());
        UILabel* count = AddLabel(unit, "Count", "0", {0, -34}, 2);
        hud->unitsLabel.push_back(count);
        hud->unitWidget.push_back(unit->GetComponent<UISprite>());
        hud->unitWidget.push_back(count);
    }

    // Top middle: the tank icon and its health bar.
    GameObject* health = anchored(root, "TopMiddle", UIAnchor::Side::Top);
    hud->icon = AddSprite(health, "TankIcon", "tank1", {-34, -40}, {56, 56}, 1);
    AddSprite(health, "BloodBack", "bar_bg", {129, -40}, {250, 24}, 1);
    UISprite* blood = AddSprite(health, "BloodBar", "bar_red", {129, -40}, {246, 20}, 2);
    blood->type = UISprite::Type::Filled;
    hud->BloodBar = blood;

    // Top right: the two shops and pause, the prop indicators under them.
    GameObject* topRight = anchored(root, "TopRight", UIAnchor::Side::TopRight);
    AddButton(topRight, "GoldShop", "hud_button_upgrades", {-176, -40}, {60, 60}, root, 2);
    AddButton(topRight, "MoneyShop", "hud_button_props", {-108, -40}, {60, 60}, root, 2);
    AddButton(topRight, "Pause", "button_pause", {-40, -40}, {60, 60}, root, 2);
    const char* indicators[] = {"firepower", "magnet", "shield", "speed"};
    for (size_t i = 0; i < 4; ++i) {
        UISprite* indicator =
            AddSprite(topRight, indicators[i], indicators[i],
                      {-200.0f + 52.0f * static_cast<float>(i), -104}, {44, 44}, 1);
        indicator->SetAlpha(0.0f);
        hud->propSprite[i] = indicator;
    }

    // Bottom right: the consumable props with their stock.
    GameObject* bottomRight = anchored(root, "BottomRight", UIAnchor::Side::BottomRight);
    const char* props[][2] = {
        {"FixBox", "fixbox"}, {"FirePower", "firepower"}, {"Shield", "shield"}, {"Speed", "speed"}};
    for (int i = 0; i < 4; ++i) {
        GameObject* button =
            AddButton(bottomRight, props[i][0], props[i][1],
                      {-306.0f + 84.0f * static_cast<float>(i), 50}, {76, 76}, root, 2);
        AddLabel(button, "Label", "0", {24, -27}, 3);
        auto* image = button->AddComponent<UIImageButton>();
        image->target = button->GetComponent<UISprite>();
        image->normalSprite = props[i][1];
        hud->propButton.push_back(image);
    }

    // The wave tip in the middle.
    GameObject* tip =
        AddSprite(root, "TipWavePanel", "wave_tip_bg", {0, 120}, {420, 140}, 5)->gameObject();
    TextStyle big;
    big.fontSize = 44.0f;
    AddText(tip, "Caption", "GameScene.Wave", {-90, 0}, 6, big);
    hud->waveSprite[0] = AddSprite(tip, "Tens", "UI_Num0", {40, 0}, {48, 64}, 6);
    hud->waveSprite[1] = AddSprite(tip, "Units", "UI_Num1", {92, 0}, {48, 64}, 6);
    auto* animation = tip->AddComponent<Animation>();
    animation->AddClip(waveTipClip());
    animation->clip = "WaveTip";
    animation->playAutomatically = false;
    hud->TipWavePanel = tip;

    // Up until the battle starts.
    GameObject* prompt =
        AddSprite(root, "PromptPanel", "prompt_bg", {0, 0}, {560, 110}, 5)->gameObject();
    AddText(prompt, "Text", "GameScene.Prompt", {0, 0}, 6, big);
    hud->PromptPanel = prompt;
    return root;
}

GameObject* buildResult() {
    GameObject* root = Screen("GameOver");
    root->AddComponent<UIModal>();  // nothing behind it takes a touch or the back key
    auto* screen = root->AddComponent<GameOver>();
    FitToScreen(root, {760, 520});
    GameObject* panel = AddSprite(root, "Panel", "dialog_bg", {0, 0}, {760, 520}, 0)->gameObject();
    screen->tweenTrans = AddOpeningScale(panel, 0.3f, root, "AnimateFinished");
    screen->result = AddSprite(panel, "Result", "lose_bg", {0, 140}, {560, 170}, 1);
    bindBackKey(AddButton(panel, "Return", "button_blue", {-230, -160}, {200, 72}, root, 2,
                          "Common.Return", 30),
                GS::GameOver);
    AddButton(panel, "Restart", "button_orange", {0, -160}, {200, 72}, root, 2, "Common.Retry", 30);
    GameObject* next = AddButton(panel, "NextLevel", "button_green", {230, -160}, {200, 72}, root,
                                 2, "Common.NextLevel", 30);
    auto* image = next->AddComponent<UIImageButton>();
    image->target = next->GetComponent<UISprite>();
    image->normalSprite = "button_green";
    image->disabledSprite = "button_gray";
    screen->next_level_button = image;
    bindBackKey(AddButton(panel, "Close", "button_close", {350, 230}, {60, 60}, root, 3),
                GS::GameWin);
    return root;
}

GameObject* buildPause() {
    GameObject* root = Screen("GamePause");
    root->AddComponent<UIModal>();  // nothing behind it takes a touch or the back key
    auto* screen = root->AddComponent<GamePause>();
    FitToScreen(root, {760, 540});
    GameObject* panel = AddSprite(root, "Panel", "dialog_bg", {0, 0}, {760, 540}, 0)->gameObject();
    screen->tweenTrans.push_back(AddOpeningScale(panel, 0.25f, nullptr, ""));
    TextStyle title;
    title.fontSize = 44.0f;
    AddText(panel, "Title", "GamePause.Title", {0, 210}, 1, title);
    AddSprite(panel, "SoundIcon", "icon_sound", {-300, 110}, {52, 52}, 1);
    screen->slider[0] = AddVolumeSlider(root, "SoundSlider", {20, 110}, "SoundChange", panel);
    AddSprite(panel, "MusicIcon", "icon_music", {-300, 20}, {52, 52}, 1);
    screen->slider[1] = AddVolumeSlider(root, "MusicSlider", {20, 20}, "MusicChange", panel);
    AddButton(panel, "Continue", "button_green", {-150, -90}, {270, 68}, root, 2, "Common.Continue",
              30);
    AddButton(panel, "Retry", "button_orange", {150, -90}, {270, 68}, root, 2, "Common.Retry", 30);
    AddButton(panel, "ReturnGameLevel", "button_blue", {-150, -185}, {270, 68}, root, 2,
              "GamePause.ReturnGameLevel", 30);
    AddButton(panel, "Quit", "button_red", {150, -185}, {270, 68}, root, 2, "Common.Quit", 30);
    AddButton(panel, "Close", "button_close", {350, 240}, {60, 60}, root, 3);
    return root;
}

GameObject* buildRevive() {
    GameObject* root = Screen("Resurrection");
    root->AddComponent<UIModal>();  // nothing behind it takes a touch or the back key
    auto* screen = root->AddComponent<Resurrection>();
    FitToScreen(root, {600, 440});
    GameObject* panel = AddSprite(root, "Panel", "dialog_bg", {0, 0}, {600, 440}, 0)->gameObject();
    // The panel stands open; a button plays this tween back to close it.
    UITweener* closing = AddOpeningScale(panel, 0.25f, root, "AnimateFinished");
    closing->Sample(1.0f);
    closing->SetEnabled(false);
    screen->tweenTrans.push_back(closing);
    TextStyle title;
    title.fontSize = 40.0f;
    AddText(panel, "Title", "Resurrection.Title", {0, 170}, 1, title);
    screen->ResurrectionIco =
        AddSprite(panel, "Tank", "UI_Shop_Prop_Tank01_Resurrection", {-110, 30}, {160, 160}, 1);
    screen->ResurrectionNum = AddLabel(panel, "Count", "X 0", {110, 30}, 1, title);
    AddButton(panel, "Continue", "button_green", {-130, -150}, {230, 68}, root, 2,
              "Common.Continue", 30);
    AddButton(panel, "Return", "button_blue", {130, -150}, {230, 68}, root, 2, "Common.Return", 30);
    return root;
}
}  // namespace

namespace Content {
void AssignBattleScreenTemplates(UIManager& ui) {
    static const Template* hud = Template::Register("GameScene", buildHud);
    static const Template* result = Template::Register("GameOver", buildResult);
    static const Template* pause = Template::Register("GamePause", buildPause);
    ui.GameScenePrefab = hud;
    ui.gameOverPrefab = result;
    ui.pausePrefab = pause;
}

const Template* ReviveTemplate() {
    static const Template* revive = Template::Register("Resurrection", buildRevive);
    return revive;
}
}  // namespace Content
