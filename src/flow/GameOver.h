#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/SteppedBehaviour.h"

class UIButtonMessage;
class UIImageButton;
class UISprite;
class UITweener;

// The screen that ends a stage, lost or won: it freezes the battle, records a win, writes the
// save file and offers the ways on (level selection, the same stage again, the next stage).
// Each way on first asks for an interstitial, then changes scene after the closing animation.
// While the screen ignores buttons (its opening animation, a closing one, a way on under way)
// the messages of its buttons are switched off, so a back press then spends no back-key
// binding: the back key works again once the screen takes buttons.
class GameOver : public SteppedBehaviour {
  public:
    GameOver();

    Ref<UITweener> tweenTrans;             // opening and closing animation, real time
    Ref<UIImageButton> next_level_button;  // "NextLevel", only after a win
    Ref<UISprite> result;                  // "lose_bg" or "win_bg"
    // The button whose action waits for the closing animation; "init" until the opening one
    // ends; empty while buttons are accepted.
    std::string pendingAction = "init";
    AsyncOperationPtr loadOperation;

    void ButtonMessage(GameObject* button);
    // Called at every end of tweenTrans.
    void AnimateFinished();

    Coroutine ReturnGameLevel();
    Coroutine Restart();
    void NextLevel();
    Coroutine ReturnMainMenu();

  protected:
    // Creation: the buttons are off until the opening animation ends.
    void Awake() override;
    // First activation: the dimmed background, the outcome, the save, time scale 0.
    void Start() override;
    // Every way out: the background goes and time runs again.
    void OnDestroy() override;

  private:
    void TakeButtons(bool on);
    // Loads the menu scene, then shows level selection or the main menu over the background.
    Coroutine LeaveForMenuScene(const char* logLine, bool toLevelSelection);

    std::vector<Ref<UIButtonMessage>> buttons_;  // the messages of the screen's own buttons
};
