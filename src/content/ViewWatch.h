#pragma once
#include <array>
#include <vector>

#include "battle/NPCManager.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class GameObject;
class Json;
class NPC;

// A measuring aid of the battle scene for the headless runner: each frame of the battle it
// looks at what the player can see and keeps count in the state dump's "view" fields.
//   - Every volley of an enemy turret and every shot of a boss that stands or walks, and how
//     many of them came from a unit whose body was not wholly on screen or lay under the HUD.
//   - The time during which a unit near enough to fight (within kFightingRange, the reach of
//     the enemy turrets, by its last measured distance) was on screen while the tank had no
//     target: the longest such stretch and how many lasted longer than kLongUntargeted
//     seconds. Units still walking in from farther away are seen but cannot hurt the tank.
//   - The time the tank spent outside the middle half of the screen (either way).
// It also measures how large a thing stands on the screen (ScreenBox), for the state dump's
// "screenBox" fields of the tank, the enemy slots and the pick-ups.
// A boss that flies in fires from afar by its own rule, so shots in flight are not counted.
// Counts start afresh with every battle scene.
class ViewWatch : public SteppedBehaviour {
  public:
    static constexpr float kFightingRange = 50.0f;
    static constexpr float kLongUntargeted = 3.0f;

    int volleys = 0;
    int unseenVolleys = 0;
    int bossShots = 0;
    int unseenBossShots = 0;
    float untargeted = 0.0f;         // the present stretch, seconds
    float longestUntargeted = 0.0f;  // seconds
    int longUntargeted = 0;          // stretches longer than kLongUntargeted
    float tankOutsideMiddle = 0.0f;  // seconds

    // The watch of the present battle scene, or none.
    static ViewWatch* Current();
    // Writes the "view" fields (null without a battle scene).
    static void Fill(Json& dump);

    // True when the unit's body lies wholly on the screen and clear of every given rectangle
    // (screen pixels).
    static bool Seen(const NPC& unit, const std::vector<Rect>& hud);
    // The screen rectangles of the HUD's visible widgets, leaving out the panels that pop up
    // in the middle for a moment (the wave tip and the start prompt).
    static std::vector<Rect> HudRects();
    // The same into `rects`, whose storage is kept.
    static void HudRects(std::vector<Rect>& rects);

    // The screen rectangle (pixels from the lower-left corner) of the solid model of `object`:
    // every vertex of every enabled mesh on an active object at or below it on the object's own
    // layer, seen by the main camera, leaving out the soft light of glows and effects (additive
    // and transparent materials) and what hangs on it from elsewhere (the marker over a touched
    // enemy). False when nothing solid is drawn or a part lies behind the camera.
    static bool ScreenBox(const GameObject& object, Rect& box);
    // The same as the state dump writes it: {x, y, w, h}, the whole pixels the box touches, or
    // null.
    static Json ScreenBoxJson(const GameObject* object);

  protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    struct Counts {
        int volleys;
        int shots;
    };
    // What the unit in each enemy slot had fired at the last look.
    struct SlotLook {
        const NPC* unit = nullptr;
        Counts counts{0, 0};
    };
    std::array<SlotLook, NPCManager::kSlots> last_{};
    std::vector<Rect> hud_;  // kept between frames so that a look allocates nothing
};
