// The menu side's screen templates: main menu, help, about, the combined information panel,
// settings, level selection and loading, laid out for a 16:9 landscape screen (1280 x 720 UI
// units, centred on 0, 0) and shrunk, centred, on a narrower one. Every fixed text is
// localised.
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ScreenParts.h"
#include "content/Sounds.h"
#include "data/LevelConfig.h"
#include "flow/GameHelp.h"
#include "flow/GameInfo.h"
#include "flow/GameLevel.h"
#include "flow/GameMenu.h"
#include "flow/GameSetting.h"
#include "flow/Information.h"
#include "flow/Loading.h"
#include "flow/MenuState.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIButtonSound.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"

#ifndef TANK_VERSION
// Applies only when the build passes no version of its own. Whatever the build passes must be a
// string literal too, since addAboutText appends it to a std::string.
#define TANK_VERSION "0.0.0"
#endif

using namespace ScreenParts;

namespace {
// Also colours the version line and the number of the next level, so a change here reaches beyond
// the headings.
const Color kHeading(0.97f, 0.86f, 0.44f, 1.0f);  // yellow headings on the dark panels
constexpr float kBodySize = 28.0f;

// Pivot and alignment stay at the TextStyle defaults, which centre the text on its point. Callers
// therefore pass the middle of a column, not its left edge.
TextStyle headingStyle() {
    TextStyle s;
    s.fontSize = 34.0f;
    s.color = kHeading;
    return s;
}
// Body text that starts at its top-left corner and wraps at `width`.
TextStyle bodyStyle(float width, float size = kBodySize) {
    // With a top-left pivot extra lines grow downwards only, so whatever is placed below must
    // leave room for the longest translation.
    TextStyle s;
    s.fontSize = size;
    s.pivot = UIWidget::Pivot::TopLeft;
    s.alignment = UILabel::Alignment::Left;
    s.maxWidth = width;
    return s;
}

// A window on its own screen, which shrinks to fit it.
void addPanel(GameObject* screen, Vector2 size, const std::string& titleKey) {
    // The fit and the window are derived from the same `size`; changing one call alone would let
    // the window outgrow the area that is fitted.
    FitToScreen(screen, WindowExtent(size));
    AddWindow(screen, size, titleKey);
}

// The controls and the props, from the top-left corner `at`, in a column `width` wide.
void addHelpText(GameObject* screen, Vector2 at, float width) {
    // The heading is centred over the column while the text hangs from its left edge. At x = -560
    // and width 500 the heading stands at -310 and the text starts at -560, 40 units lower.
    AddText(screen, "Controls", "GameHelp.Controls", {at.x + width / 2, at.y}, 2, headingStyle());
    AddText(screen, "ControlsText", "GameHelp.Text", {at.x, at.y - 40}, 2, bodyStyle(width));
}

// Stacks a heading, a sentence and five icon rows downwards from `at`. The height is fixed by the
// offsets below, not measured from the text.
void addPropsText(GameObject* screen, Vector2 at, float width) {
    AddText(screen, "Props", "GameHelp.Props", {at.x + width / 2, at.y}, 2, headingStyle());
    AddText(screen, "PropsText", "GameHelp.PropsText", {at.x, at.y - 40}, 2, bodyStyle(width));
    struct Row {
        const char* sprite;
        const char* key;
    };
    // Listed from top to bottom. The sprite name also ends the names of the row's two objects, so
    // it should stay unique within the table.
    static const Row rows[] = {{"fixbox", "GameHelp.FixBox"},
                               {"firepower", "GameHelp.FirePower"},
                               {"shield", "GameHelp.Shield"},
                               {"speed", "GameHelp.Speed"},
                               {"magnet", "GameHelp.Magnet"}};
    // The rows start below the two lines that the sentence above them may take.
    float y = at.y - 140;
    // From a top of 240 the rows stand at 100, 22, -56, -134 and -212. The step of 78 leaves 18
    // units between icons 60 high.
    for (const Row& row : rows) {
        AddSprite(screen, std::string("Icon_") + row.sprite, row.sprite, {at.x + 30, y}, {60, 60},
                  2);
        // The text starts 80 units in, past the icon, so the wrap width loses the same 80 and the
        // right edge stays in line with the sentence above: 20 + 80 + 460 = 560.
        TextStyle style = bodyStyle(width - 80, 24.0f);
        // Replaces the top-left pivot, so that a description of one line or several stays
        // vertically centred on its icon.
        style.pivot = UIWidget::Pivot::Left;
        AddText(screen, std::string("Text_") + row.sprite, row.key, {at.x + 80, y}, 2, style);
        y -= 78;
    }
}

// The game's name and version, centred on `at`.
void addAboutText(GameObject* screen, Vector2 at) {
    TextStyle name;
    name.fontSize = 44.0f;
    AddText(screen, "AboutText", "GameInfo.Text", at, 2, name);
    TextStyle version;
    version.fontSize = 30.0f;
    version.color = kHeading;
    // Only the word comes from the localised key; the number is passed as a suffix, with its own
    // leading space.
    AddText(screen, "Version", "GameInfo.Version", {at.x, at.y - 110}, 2, version,
            std::string(" ") + TANK_VERSION);
}

GameObject* buildGameMenu() {
    GameObject* screen = Screen("GameMenu");
    screen->AddComponent<GameMenu>();
    // The width comes from the button row: outer centres at -375 and 375 plus half a button, 110,
    // on each side give 970. A wider row needs a wider fit.
    FitToScreen(screen, {970, 540});
    // The game's title over the buttons, on a soft shadow so that it reads on the bright sky.
    TextStyle title;
    title.fontSize = 120.0f;
    title.fitWidth = 920.0f;
    // Copied once the size and fit width are set, so both texts come out equally large. Later
    // changes to `title` would not reach the shadow.
    TextStyle shadow = title;
    shadow.color = Color(0.05f, 0.15f, 0.3f, 0.45f);
    // Depth 1 keeps the shadow under the title at depth 2, shifted 5 units right and 5 down.
    AddText(screen, "TitleShadow", "GameMenu.Title", {5, 165}, 1, shadow);
    AddText(screen, "Title", "GameMenu.Title", {0, 170}, 2, title);
    AddButton(screen, "StartGame", "button_green", {0, -30}, {340, 100}, screen, 2,
              "GameMenu.StartGame", 44);
    struct Way {
        const char* name;
        const char* sprite;
        const char* caption;
    };
    static const Way row[] = {{"SetAnOption", "button_blue", "GameMenu.Settings"},
                              {"Help", "button_orange", "GameMenu.Help"},
                              {"About", "button_blue", "GameMenu.About"},
                              {"ExitGame", "button_red", "GameMenu.Exit"}};
    // The four centres are -375, -125, 125 and 375, symmetric about 0 with gaps of 30. Another
    // button needs a new starting x as well as a new table entry.
    float x = -375;
    for (const Way& way : row) {
        AddButton(screen, way.name, way.sprite, {x, -170}, {220, 76}, screen, 2, way.caption, 32);
        x += 250;
    }
    return screen;
}

GameObject* buildGameHelp() {
    GameObject* screen = Screen("GameHelp");
    screen->AddComponent<GameHelp>();
    addPanel(screen, {1200, 680}, "GameHelp.Title");
    // The columns run from -560 to -60 and from 20 to 560, which leaves a margin of 40 inside the
    // right and left edges of the 1200-wide panel.
    addHelpText(screen, {-560, 240}, 500);
    addPropsText(screen, {20, 240}, 540);
    return screen;
}

GameObject* buildGameInfo() {
    GameObject* screen = Screen("GameInfo");
    screen->AddComponent<GameInfo>();
    addPanel(screen, {880, 520}, "GameInfo.Title");
    addAboutText(screen, {0, 40});
    return screen;
}

GameObject* buildInformation() {
    GameObject* screen = Screen("Information");
    screen->AddComponent<Information>();
    addPanel(screen, {1200, 680}, "Information.Title");
    addHelpText(screen, {-560, 240}, 520);
    addPropsText(screen, {20, 240}, 540);
    // Shares the left column with the controls: -300 is the middle of -560 to -40. The controls
    // text starts at 200 and has to end above the name at -170; the version follows at -280.
    addAboutText(screen, {-300, -170});
    return screen;
}

GameObject* buildGameSetting() {
    GameObject* screen = Screen("GameSetting");
    GameSetting* setting = screen->AddComponent<GameSetting>();
    addPanel(screen, {800, 480}, "GameSetting.Title");
    TextStyle caption;
    caption.fontSize = 32.0f;
    caption.pivot = UIWidget::Pivot::Left;
    caption.alignment = UILabel::Alignment::Left;
    caption.fitWidth = 160.0f;  // the room up to the slider
    AddSprite(screen, "SoundIcon", "icon_sound", {-320, 30}, {56, 56}, 2);
    AddText(screen, "SoundText", "GameSetting.Sound", {-280, 30}, 2, caption);
    AddSprite(screen, "MusicIcon", "icon_music", {-320, -90}, {56, 56}, 2);
    AddText(screen, "MusicText", "GameSetting.Music", {-280, -90}, 2, caption);
    // Sound comes first and music second, so code that indexes the list depends on this order.
    // Each slider shares its y, 30 or -90, with its icon and caption.
    setting->slider = {AddVolumeSlider(screen, "SoundSlider", {110, 30}, "SoundChange"),
                       AddVolumeSlider(screen, "MusicSlider", {110, -90}, "MusicChange")};
    return screen;
}

// One level's group: its flag over a column of sub-level buttons.
GameObject* addLevelGroup(GameObject* screen, int level, float x, int subLevelCount) {
    const std::string number = std::to_string(level);
    GameObject* group = GameObject::Create("Level_" + number, screen->transform());
    // Children are placed relative to the group, so this x alone moves the whole column.
    group->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    // The flag and the buttons below start with their locked sprites whatever the player's
    // progress; this builder does not consult it.
    AddSprite(group, "Flag", "level_locked", {0, 170}, {110, 110}, 2);
    TextStyle caption;
    caption.fontSize = 28.0f;
    caption.fitWidth = 210.0f;  // the room between two groups
    AddText(group, "Name", "GameLevel.Level", {0, 95}, 2, caption, " " + number);
    for (int c = 1; c <= subLevelCount; ++c) {
        GameObject* button =
            GameObject::Create("SubLevel_" + std::to_string(c), group->transform());
        // Sub-levels 1, 2 and 3 stand at y = 20, -75 and -170, with 15 units between buttons. The
        // third ends at -210, above the shop buttons, whose top edge is at -252; a fourth would
        // reach down to -305.
        button->transform()->SetLocalPosition({0.0f, 20.0f - 95.0f * static_cast<float>(c - 1), 0});
        // Matches the size of the Background sprite, so that the touchable area is the visible
        // one. Change both together.
        button->AddComponent<UIBoxCollider>()->size = Vector3(150.0f, 80.0f, 0.0f);
        UIButtonMessage* message = button->AddComponent<UIButtonMessage>();
        // Clicks go to the screen, not to the group. The handler is named by a string, so renaming
        // it means changing that string as well.
        message->target = screen;
        message->functionName = "ButtonMessage";
        button->AddComponent<UIButtonSound>()->audioClip = Sounds::GetOnFirstPlay("click");
        AddSprite(button, "Background", "sublevel_locked", {0, 0}, {150, 80}, 2);
        TextStyle label;
        label.fontSize = 30.0f;
        // Digits need no translation, so the text is set directly, such as "2-3" for the third
        // part of level 2. Depth 3 puts it over the background.
        AddLabel(button, "Label", number + "-" + std::to_string(c), {0, 0}, 3, label);
    }
    return group;
}

GameObject* buildGameLevel() {
    GameObject* screen = Screen("GameLevel");
    GameLevel* gameLevel = screen->AddComponent<GameLevel>();
    gameLevel->atlas = UIAtlas::Find("Game");
    addPanel(screen, {1240, 700}, "GameLevel.Title");
    // Has to follow addPanel, which builds the window. The bar is looked up by its name under the
    // screen and used at once, so that name and parent must hold.
    gameLevel->level_bar =
        screen->transform()->Find("TitleBar")->gameObject()->GetComponent<UISprite>();

    // The next playable level: a caption and the number that the screen fills in.
    AddSprite(screen, "NextLevelBg", "label_bg", {-470, 300}, {240, 56}, 1);
    TextStyle caption;
    caption.fontSize = 30.0f;
    caption.fitWidth = 140.0f;  // the room left of the number
    UILabel* nextCaption =
        AddText(screen, "NextLevelCaption", "GameLevel.Level", {-500, 300}, 2, caption);
    // Starts from the caption's style to keep the same font size. The caption may fill -570 to
    // -430 and the number -430 to -370, both within the plate, which spans -590 to -350.
    TextStyle number = caption;
    number.color = kHeading;
    number.fitWidth = 60.0f;
    UILabel* nextNumber = AddLabel(screen, "NextLevel", "1", {-400, 300}, 2, number);
    gameLevel->level_label = {nextCaption, nextNumber};

    // One group per level of the table, side by side.
    const LevelConfig& table = LevelConfig::Instance();
    // Converted to float before 1 is subtracted, so an empty table gives no unsigned wrap-around
    // and the loop simply adds no group.
    const float count = static_cast<float>(table.levels.size());
    float i = 0.0f;
    for (const auto& [level, info] : table.levels) {
        // Centres the row on 0 for odd and even counts: five levels stand at -460, -230, 0, 230
        // and 460, four at -345, -115, 115 and 345. The list filled below keeps the same
        // left-to-right order.
        const float x = (i - (count - 1.0f) / 2.0f) * 230.0f;
        gameLevel->levels.push_back(addLevelGroup(screen, level, x, table.subLevelCount));
        i += 1.0f;
    }

    AddButton(screen, "GoldShop", "button_orange", {-160, -290}, {260, 76}, screen, 2,
              "GameLevel.GoldShop", 32);
    AddButton(screen, "MoneyShop", "button_blue", {160, -290}, {260, 76}, screen, 2,
              "GameLevel.MoneyShop", 32);
    return screen;
}

GameObject* buildLoading() {
    GameObject* screen = Screen("Loading");
    Loading* loading = screen->AddComponent<Loading>();
    // This screen has no window, so it states its own extent instead of going through addPanel.
    FitToScreen(screen, {600, 200});
    TextStyle text;
    text.fontSize = 44.0f;
    AddText(screen, "Text", "Loading.Text", {0, 50}, 2, text);
    // Unit-sized dots: their scale is their size, 46 at rest and 60 when highlighted.
    for (int i = 0; i < 3; ++i) {
        // The dots stand at -70, 0 and 70. That spacing leaves 24 units between them at rest and
        // still keeps them apart when enlarged.
        UISprite* dot = AddSprite(screen, "Dot" + std::to_string(i), "dot",
                                  {-70.0f + 70.0f * static_cast<float>(i), -30.0f}, {1, 1}, 2);
        dot->transform()->SetLocalScale({46.0f, 46.0f, 1.0f});
        loading->loadSprite.push_back(dot->transform());
    }
    return screen;
}
}  // namespace

namespace Content {
void AssignMenuTemplates(UIManager& ui) {
    // Static locals register each builder once, on the first call; later calls reuse the same
    // templates. The builders are handed over as functions, and no screen is built here.
    static const Template* gameMenu = Template::Register("GameMenu", buildGameMenu);
    static const Template* gameHelp = Template::Register("GameHelp", buildGameHelp);
    static const Template* gameInfo = Template::Register("GameInfo", buildGameInfo);
    static const Template* information = Template::Register("Information", buildInformation);
    static const Template* gameSetting = Template::Register("GameSetting", buildGameSetting);
    static const Template* gameLevel = Template::Register("GameLevel", buildGameLevel);
    static const Template* loading = Template::Register("Loading", buildLoading);
    ui.gameMenuPrefab = gameMenu;
    ui.GameHelpPrefab = gameHelp;
    ui.GameInfoPrefab = gameInfo;
    ui.infoPrefab = information;
    ui.gameSettingPrefab = gameSetting;
    ui.GameLevelPrefab = gameLevel;
    ui.loadingPrefab = loading;
    // Unlike the registrations above, this runs on every call.
    MenuState::Register();
}
}  // namespace Content
