#pragma once
#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/SteppedBehaviour.h"

class UISlider;
class UITweener;

// The pause screen of a stage: the stage stands still while it is up. It holds the two volume
// sliders and the buttons to resume, replay the stage, go back to level selection or quit.
// The back key resumes. Once one way out is taken (a button or the back key), every further
// press is ignored: the way out already under way (a scene load) ends as it began.
class GamePause : public SteppedBehaviour {
  public:
    GamePause();

    std::array<Ref<UISlider>, 2> slider;  // 0: sound effects, 1: music
    std::vector<Ref<UITweener>> tweenTrans;
    AsyncOperationPtr loadOperation;

    void ButtonMessage(GameObject* button);
    void SoundChange(float value);
    void MusicChange(float value);
    void PlayAnimate();
    // Resumes the stage.
    void Close();
    Coroutine Restart();
    Coroutine ReturnGameLevel();
    Coroutine ReturnMainMenu();

  protected:
    // Creation: the sliders take the saved volumes.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // True for the first way out only; every later press finds the screen on its way out.
    bool TakeWayOut();

    bool leaving_ = false;
};
