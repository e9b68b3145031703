#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/SteppedBehaviour.h"

class UIImageButton;
class UILabel;
class UISprite;
class UIWidget;

// The battle HUD. It starts the battle 5 s after it first runs and, while the battle runs,
// shows the gold, the wave counter, the health bar, the tank icon, one counter per enemy kind,
// the four prop indicators (running their timers down) and the consumable-prop buttons. It
// shows the wave tip at each wave; its buttons pause, open the shops or use a prop; the back
// key leaves the stage for level selection.
class GameScene : public SteppedBehaviour {
  public:
    GameScene();

    std::vector<Ref<GameObject>> ui;
    Ref<GameObject> TipWavePanel;  // with an Animation whose default clip plays on each tip
    std::array<Ref<UISprite>, 2> waveSprite;  // tens and units digit of the wave
    Ref<GameObject> PromptPanel;              // up until the battle starts
    std::vector<Ref<UILabel>> sceneLabel;     // [0] gold, [2] wave counter
    Ref<UISprite> BloodBar;
    Ref<UISprite> icon;
    std::vector<Ref<Transform>> units;        // one icon per enemy-kind slot
    std::vector<Ref<UILabel>> unitsLabel;     // one counter per slot
    std::vector<Ref<UIWidget>> unitWidget;    // two per slot: 2s and 2s + 1
    std::array<Ref<UISprite>, 4> propSprite;  // fire power, magnet, shield, speed
    std::vector<Ref<UIImageButton>> propButton;
    float unitsOffsetX = 0.0f;
    AsyncOperationPtr loadOperation;

    // The HUD slot of an enemy kind: kinds 1 to 5 take slots 0 to 4, kinds from 101 slot
    // kind - 96; every other kind has none (a negative result).
    static int NpcIdToUnitsLabelIdx(int npcId);

    void ButtonMessage(GameObject* button);
    void StartGame();
    void UseProp(const std::string& propName);
    // Refreshes gold, wave counter, health bar and tank icon.
    void ShowHud();
    // The back key: in run, back to level selection.
    void Close();

  protected:
    void Start() override;
    void Update() override;

  private:
    void ShowWaveTip();
    void LayOutUnits();
    void UpdateCounters();
    void UpdatePropIndicators();
    void UpdatePropButtons();
    Coroutine ReturnGameLevel();
    // The slot of a kind when the HUD has widgets for it; -1 (logged once per kind) otherwise.
    int SlotFor(int npcId) const;
};
