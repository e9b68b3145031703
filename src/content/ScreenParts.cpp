/*
 * Turns positions, sizes and text keys into trees of GameObjects carrying the UI components that
 * the screen templates need. Each Add function hangs its work on an object the caller already has
 * and returns the piece the caller goes on to wire up. Windows, captions and sliders are
 * themselves made with AddSprite, AddText and AddButton, so a change to one of those shows up in
 * them too. Nothing is kept between calls: all the results live in the object tree.
 */
#include "content/ScreenParts.h"

#include "content/Sounds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Localize.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIButtonSound.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIScaleToFit.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"

namespace {
// The room a button's caption leaves on either side, together, in UI units.
constexpr float kCaptionPadding = 32.0f;
// A window's title bar: its size, and how far its middle sits below the window's top edge.
constexpr Vector2 kTitleBar{420.0f, 72.0f};
constexpr float kTitleBarDrop = 20.0f;

// The position is local, so a part moves and scales with its parent.
GameObject* child(GameObject* parent, const std::string& name, Vector2 at) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    return go;
}

// Copies the style field by field, so a field added to TextStyle has no effect on a label until it
// is copied here as well.
UILabel* label(GameObject* go, const std::string& text, int depth,
               const ScreenParts::TextStyle& style) {
    UILabel* l = go->AddComponent<UILabel>();
    l->text = text;
    l->depth = depth;
    l->fontSize = style.fontSize;
    l->color = style.color;
    l->pivot = style.pivot;
    l->alignment = style.alignment;
    l->maxWidth = style.maxWidth;
    l->fitWidth = style.fitWidth;
    return l;
}
}  // namespace

namespace ScreenParts {
GameObject* Screen(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(UIKit::kLayer);
    return root;
}

void FitToScreen(GameObject* screen, Vector2 contentSize) {
    // A little room round the content, so nothing touches the screen's edge or the banner.
    constexpr float kMargin = 24.0f;
    constexpr float kMarginY = 8.0f;
    // The margin counts on both sides: content of 600 x 400 gives a design size of 648 x 416.
    screen->AddComponent<UIScaleToFit>()->designSize =
        Vector2(contentSize.x + 2.0f * kMargin, contentSize.y + 2.0f * kMarginY);
}

GameObject* AddWindow(GameObject* screen, Vector2 size, const std::string& titleKey) {
    AddSprite(screen, "Panel", "panel_bg", {0, 0}, size, 0);
    // For a window 680 high this is 340 - 20 = 320, so the 72-high bar runs from 284 to 356 and
    // stands 16 above the panel's edge.
    const float barY = size.y / 2 - kTitleBarDrop;
    AddSprite(screen, "TitleBar", "title_bar", {0, barY}, kTitleBar, 1);
    TextStyle title;
    title.fontSize = 40.0f;
    title.fitWidth = kTitleBar.x - kCaptionPadding;
    AddText(screen, "Title", titleKey, {0, barY}, 2, title);
    // The screen root is the message target, so the component that handles "ButtonMessage" belongs
    // there. With its middle 50 in from both edges, the 88-unit button stays 6 units inside the
    // corner.
    return AddButton(screen, "Close", "button_close", {size.x / 2 - 50, size.y / 2 - 50}, {88, 88},
                     screen, 5);
}

Vector2 WindowExtent(Vector2 size) {
    // The part of the bar above the panel, 72 / 2 - 20 = 16. It is added twice because the extent
    // is centred: 680 becomes 712, though only the top sticks out.
    const float overhang = kTitleBar.y / 2 - kTitleBarDrop;
    return {size.x, size.y + 2.0f * overhang};
}

UISprite* AddSprite(GameObject* parent, const std::string& name, const std::string& sprite,
                    Vector2 at, Vector2 size, int depth) {
    UISprite* s = child(parent, name, at)->AddComponent<UISprite>();
    s->spriteName = sprite;
    s->width = size.x;
    s->height = size.y;
    s->depth = depth;
    return s;
}

UILabel* AddText(GameObject* parent, const std::string& name, const std::string& key, Vector2 at,
                 int depth, const TextStyle& style, const std::string& suffix) {
    GameObject* go = child(parent, name, at);
    Localize* localize = go->AddComponent<Localize>();
    // Both languages are looked up here, once, when the object is built; the flag chooses Chinese.
    localize->EN = Localization::Get(key, false) + suffix;
    localize->CN = Localization::Get(key, true) + suffix;
    // The English text until Localize picks the language when the screen first runs.
    return label(go, localize->EN, depth, style);
}

UILabel* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 at,
                  int depth, const TextStyle& style) {
    return label(child(parent, name, at), text, depth, style);
}

GameObject* AddButton(GameObject* parent, const std::string& name, const std::string& sprite,
                      Vector2 at, Vector2 size, GameObject* target, int depth,
                      const std::string& captionKey, float captionSize) {
    GameObject* go = child(parent, name, at);
    UISprite* s = go->AddComponent<UISprite>();
    s->spriteName = sprite;
    s->width = size.x;
    s->height = size.y;
    s->depth = depth;
    go->AddComponent<UIBoxCollider>();  // the sprite's rectangle
    UIButtonMessage* message = go->AddComponent<UIButtonMessage>();
    message->target = target;
    // A caller may put another name here afterwards, as the tank upgrade screen does with
    // "IconBackButton" and "UpgradeButton".
    message->functionName = "ButtonMessage";
    go->AddComponent<UIButtonSound>()->audioClip = Sounds::GetOnFirstPlay("click");
    // Without a key there is no "Caption" child, which leaves the face free for a label of the
    // caller's own, such as a price.
    if (!captionKey.empty()) {
        TextStyle caption;
        caption.fontSize = captionSize;
        // A button 220 wide leaves 220 - 32 = 188 for its caption.
        caption.fitWidth = size.x - kCaptionPadding;
        AddText(go, "Caption", captionKey, {0.0f, 0.0f}, depth + 1, caption);
    }
    return go;
}

UISlider* AddVolumeSlider(GameObject* receiver, const std::string& name, Vector2 at,
                          const std::string& notification, GameObject* parent) {
    // Without a parent the slider hangs on the object that receives its notification.
    UISprite* track = AddSprite(parent ? parent : receiver, name, "slider_bg", at, {420, 28}, 2);
    GameObject* go = track->gameObject();
    // The track is 420 x 28, so the box reaches 30 past each end and 18 above and below.
    go->AddComponent<UIBoxCollider>()->size = Vector3(480.0f, 64.0f, 0.0f);
    UISprite* fill = AddSprite(go, "Foreground", "slider_fill", {0, 0}, {420, 28}, 3);
    fill->type = UISprite::Type::Filled;
    // Half the track's width, 210, puts the thumb at the right-hand end, matching a full bar. It
    // is a child of the track, so its position is measured from the track's middle.
    UISprite* thumb = AddSprite(go, "Thumb", "slider_thumb", {210, 0}, {52, 52}, 4);
    UISlider* slider = go->AddComponent<UISlider>();
    slider->foreground = fill;
    slider->thumb = thumb->transform();
    slider->eventReceiver = receiver;
    slider->functionName = notification;
    return slider;
}

UITweener* AddOpeningScale(GameObject* object, float seconds, GameObject* receiver,
                           const std::string& callWhenFinished) {
    auto* tween = object->AddComponent<TweenScale>();
    // Starts just above zero, so x and y never have a scale of 0; z stays 1 throughout.
    tween->from = Vector3(0.01f, 0.01f, 1.0f);
    tween->to = Vector3::one();
    tween->duration = seconds;
    tween->ignoreTimeScale = true;
    tween->eventReceiver = receiver;
    tween->callWhenFinished = callWhenFinished;
    return tween;
}
}  // namespace ScreenParts
