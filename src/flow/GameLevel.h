#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class SubLevelInfo;
class UIAtlas;
class UILabel;
class UISprite;

// Level selection: every level as a group of sub-level buttons, locked or open (everything
// passed, plus the one sub-level after the last passed one). Tapping an open sub-level starts
// that stage through the loading screen; "Close" and the back key go back to the main menu;
// "GoldShop" and "MoneyShop" open the shops over it.
//
// Its class-wide fields tell the rest of the game which stage is being played and which one
// comes next; they outlive the screen and every scene change.
class GameLevel : public SteppedBehaviour {
  public:
    // The stage being played or about to be played.
    static inline int current_level_id = 0;
    static inline int current_sub_level_id = 0;
    // The next playable pair, as computed when the screen opened.
    static inline int next_level_id = 0;
    static inline int next_sub_level_id = 0;
    // The level-table row of the current stage: an empty record from the opening of this screen
    // until a stage is entered; none when the table has no row for the stage entered.
    static inline const SubLevelInfo* current_sub_level_info = nullptr;

    // Puts the class-wide fields back to their first values (a new run; tests).
    static void ResetClassState();

    // Set on the template. `levels`: one object per level named "Level_<n>", each with a child
    // "Flag" (a sprite: the level's lock look) and children "SubLevel_1" to "SubLevel_<count>"
    // (buttons whose child "Background" is a sprite: the sub-level's lock look).
    std::vector<Ref<GameObject>> levels;
    // Entry 1 shows the level of the next playable pair; the other entries are not used.
    std::vector<Ref<UILabel>> level_label;
    const UIAtlas* atlas = nullptr;
    Ref<UISprite> level_bar;

    GameLevel();

    // True when the sub-level is passed or is the one after the last passed one, from the saved
    // progress and the level table (not from the class-wide fields).
    static bool isSubLevelOpenForUser(int levelId, int subLevelId);
    // Open for the player and in the level table: a stage that can be entered.
    static bool isPlayable(int levelId, int subLevelId);

    // Draws the lock look of every level and sub-level and the next level's number; a stage
    // that is open but not in the level table looks locked.
    void RefreshLevelInfo();
    // Starts the stage through the loading screen, if it is open; a locked one does nothing,
    // and neither (with a log line) does an open one that the level table does not hold.
    void EnterSubLevel(int levelId, int subLevelId);

    // A press of one of the screen's buttons, by the button object's name: "Close", "GoldShop",
    // "MoneyShop", or a sub-level button "SubLevel_<s>" under its level group "Level_<l>".
    void ButtonMessage(GameObject* button);
    // Back to the main menu over the undimmed background.
    void Close();
    // The gold upgrade shop and the prop shop over the dimmed background, this screen kept.
    void GoldShop();
    void MoneyShop();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    float depth() const;
};
