#pragma once
#include <functional>
#include <string>

class GameObject;
class Template;
struct AudioClip;

// The UI kit's class-wide operations and the hook points that the game fills.
//
// The kit knows nothing of the game. Where a widget needs game state, it asks through a hook
// below; the game's flow code sets each hook once at start-up:
//   SetGameStateGetter    the global game state (an int holding a UIManager::GameState value),
//                         read by the back-key binding of UIButtonMessage in its frame step and
//                         when the back key is arbitrated at the start of a frame. Unset: -1,
//                         which matches no binding, so no binding fires.
//   SetClickSoundPlayer   plays a button's click sound (UIManager::PlayMusic: once, at the saved
//                         sound volume, nothing at volume 0). Called by UIButtonSound on a click,
//                         inside the pointer dispatch. Unset: clicks are silent.
//   Localization::SetLanguage (Localization.h) selects the language of localised texts.
// Screens that act on the back key register with UIBackKey (UIBackKey.h), which hands each
// release to the front-most of them.
// Hooks survive Engine::Reset; tests set them and clear them again with an empty function.
class UIKit {
  public:
    // The layer of UI objects; the UI camera sees only this layer.
    static constexpr int kLayer = 5;

    // Makes the kit ready; idempotent. Joins the UI event system to the frame loop, loads the
    // packaged atlases and localised texts, installs the runner's `click NAME` hook and adds
    // the kit's fields to the state dump: `screens`, `buttons`, `buttonsOutside`, and the
    // layout checks `widgetsOutside` (the visible widgets of the screens, as paths from their
    // screen, whose box reaches past the screen's edge, and labels whose text spills out of its
    // room, UILabel::fits) and `widgetsCovered` (those that reach into a strip covered by what
    // draws over the UI, UIRoot::Covered, backdrops of UIFillScreen aside); groups marked
    // UIFollowsWorld are left out of both. UIRoot calls it when it is created.
    static void Init();

    // Creates a copy of `tmpl` (its creation hooks run inside this call) and, when both the
    // copy and `parent` exist, makes it a child of `parent` at local position (0, 0, depth),
    // no rotation, unit scale and the layer of `parent`. Returns the copy, placed or not; none
    // (with a log line) when there is no template.
    static GameObject* AddChild(GameObject* parent, const Template* tmpl, float depth);

    using GameStateGetter = std::function<int()>;
    static void SetGameStateGetter(GameStateGetter getter);
    // The game state through the hook; -1 when no hook is set.
    static int gameState();

    using ClickSoundPlayer = std::function<void(const AudioClip* clip)>;
    static void SetClickSoundPlayer(ClickSoundPlayer player);
    // Plays a click sound through the hook (nothing for a null clip or without a hook).
    static void PlayClickSound(const AudioClip* clip);

    // The runner's `click NAME`: finds the front-most active, enabled button (an object with a
    // pickable touch box) named `name`, or whose transform path ends with `name` when it holds
    // a '/', and delivers press, release and click to it at once, as a pointer at its centre
    // would. False, with `error` set, when there is none.
    static bool Click(const std::string& name, std::string* error);
};
