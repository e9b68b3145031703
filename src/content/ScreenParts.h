#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"

class GameObject;
class UISlider;
class UISprite;
class UITweener;

// Building blocks of the screen templates. Positions and sizes are UI units of the
// 720-unit-high screen, relative to the parent; `depth` orders widgets within a screen.
namespace ScreenParts {
// A screen's root object, on the UI layer.
GameObject* Screen(const std::string& name);

// Makes a screen laid out for a landscape screen shrink, centred, on a screen too narrow or too
// low for `contentSize` UI units (a 4:3 screen is 960 units wide), and keep clear of a banner
// along the screen's edge; it keeps its size elsewhere.
void FitToScreen(GameObject* screen, Vector2 contentSize);

// A window of `size` UI units centred on its screen: a panel with a title bar over its top edge
// holding the localised title `titleKey`, and a round "Close" button in its top-right corner
// (returned).
GameObject* AddWindow(GameObject* screen, Vector2 size, const std::string& titleKey);
// What a window of `size` takes, its title bar included, centred on the screen (for
// FitToScreen).
Vector2 WindowExtent(Vector2 size);

// A sprite on a new child object named `name`.
UISprite* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vector2 at, Vector2 size, int depth);

// How a text is laid out.
struct TextStyle {
    float fontSize = 30.0f;
    Color color = Color::white();
    UIWidget::Pivot pivot = UIWidget::Pivot::Center;
    UILabel::Alignment alignment = UILabel::Alignment::Center;
    float maxWidth = 0.0f;  // 0: no wrapping
    float fitWidth = 0.0f;  // above 0 (and no wrapping): a wider text draws smaller to fit
};

// A fixed text on a new child object: a label whose Localize gives it the English or Chinese
// text of localisation key `key`, followed by `suffix` in either language.
UILabel* AddText(GameObject* parent, const std::string& name, const std::string& key, Vector2 at,
                 int depth, const TextStyle& style = {}, const std::string& suffix = "");

// A text that code fills in (numbers), on a new child object.
UILabel* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 at,
                  int depth, const TextStyle& style = {});

// A button on a new child object named `name`: its sprite, a touch box over it, the message
// "ButtonMessage" to `target` on a click and the click sound; with a caption key, a localised
// caption in front of it that keeps within the button's face.
GameObject* AddButton(GameObject* parent, const std::string& name, const std::string& sprite,
                      Vector2 at, Vector2 size, GameObject* target, int depth,
                      const std::string& captionKey = "", float captionSize = 34.0f);
// A volume slider on a new child object named `name`: a track with a filled bar and a thumb;
// its touch box reaches a little past both ends, so that a press just beside the track sets 0
// or 1. It sends `notification` with the new value to `receiver`.
UISlider* AddVolumeSlider(GameObject* receiver, const std::string& name, Vector2 at,
                          const std::string& notification, GameObject* parent = nullptr);

// A scale tween on `object` from a dot to full size over `seconds` of real time (it runs while
// the game is paused), played when the screen is made, that reports each end to `receiver` by
// `callWhenFinished` (nothing when either is empty).
UITweener* AddOpeningScale(GameObject* object, float seconds, GameObject* receiver,
                           const std::string& callWhenFinished);
}  // namespace ScreenParts
