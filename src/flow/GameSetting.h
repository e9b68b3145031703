#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/SteppedBehaviour.h"

class UISlider;

// The settings screen: two volume sliders that act at once (entry 0 sound effects, entry 1
// music, each 0 to 1) and "Close". Closing, by the button or the back key, writes the save
// file, which holds both volumes, and goes back to the main menu.
class GameSetting : public SteppedBehaviour {
  public:
    GameSetting();

    std::vector<Ref<UISlider>> slider;

    // The button named "Close" closes the screen; other names do nothing.
    void ButtonMessage(GameObject* button);
    // Writes the save file, destroys the screen and shows the main menu.
    void Close();
    // The sliders' value-change notifications: the new volume, 0 to 1.
    void SoundChange(float value);
    void MusicChange(float value);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // Puts both sliders at the saved volumes.
    void ShowSavedVolumes();
};
