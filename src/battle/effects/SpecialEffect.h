#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class Template;
class UILabel;
class UISprite;

// A widget effect on the battle's screen layer, created for each use under
// UIManager::SpecialEffect at depth 0 and destroyed when done (never pooled). `type` picks the
// kind:
//   "warn"  the blinking wave warning: stands low on the screen, swaps its two sprite frames
//           every 0.1 s and ends itself 2 s of game time after it first ran;
//   "boss"  the boss banner: stands high on the screen;
//   "gold"  the text over a collected pick-up: shows "+10" and follows `createPos`;
//   ""      any other effect that marks a battlefield point (an enemy's death): follows
//           `createPos` on the screen while the battle camera moves.
// The per-frame work runs only while the game state is run; the main menu states remove the
// effect. Other endings belong to the effect's own animations (DestroyThis).
class SpecialEffect : public SteppedBehaviour {
  public:
    SpecialEffect();

    // The battlefield point the effect follows; set by its creator right after creating it.
    Vector3 createPos;
    // The warning sprite of a "warn" effect.
    Ref<UISprite> warnSprite;
    // "boss", "warn", "gold" or empty.
    std::string type;
    // The label of a "gold" effect.
    Ref<UILabel> gold;
    Ref<Transform> cachedTransform;

    // Destroys the effect's object. Reached by name (delayed call, animation events).
    void DestroyThis();

    // Where a screen point (pixels) lies in the UI, at z 1, through the UI camera; false
    // without one. Effects, bars and markers over the battlefield are placed with these.
    static bool ScreenToUI(Vector3 screen, Vector3& ui);
    // Where a battlefield point shows in the UI: through the main camera to the screen, then
    // ScreenToUI; false without either camera.
    static bool BattlefieldToUI(Vector3 world, Vector3& ui);
    // A health bar over a battlefield point: made from `prefab` under the effects root when
    // `bar` is none yet, placed over `world` and raised by `lift` UI units, and sized to
    // `fraction` of a full bar 50 wide and `height` high. Returns the bar; none without one.
    static Transform* PlaceHealthBar(Ref<Transform>& bar, const Template* prefab, Vector3 world,
                                     float lift, float fraction, float height);

  protected:
    // First activation: caches the transform and sets up the kind (placement, label, the 2 s
    // end of a warning).
    void Start() override;
    // Each frame: leaves at once outside run (destroying itself in MainMenu or GameMenu); then
    // blinks a warning or follows createPos.
    void Update() override;
};
