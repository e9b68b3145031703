#pragma once
#include <filesystem>
#include <string>

#include "flow/MenuFixture.h"
#include "flow/UIManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UILabel.h"

// The whole game launched to its main menu, with helpers for the shops: level selection, a
// running stage, the open shop screens and the save file.
class ShopTest : public MenuTest {
  protected:
    using GS = UIManager::GameState;

    void SetUp() override {
        MenuTest::SetUp();
        Launch();
    }
    // Level selection over the dimmed background.
    void OpenLevels() {
        Click("StartGame");
        ASSERT_TRUE(ui().gameLevel);
    }
    // Stage 1-1 running, its HUD up.
    void EnterStage() {
        OpenLevels();
        Click("Level_1/SubLevel_1");
        RunFor(7.0);
        ASSERT_EQ(UIManager::gameState, GS::run);
    }
    // The component of an open screen, or none.
    template <class T>
    static T* Open(const Ref<GameObject>& screen) {
        return screen ? screen->GetComponent<T>() : nullptr;
    }
    static std::string Text(const Ref<UILabel>& label) { return label ? label->text : "<none>"; }

    // Removes the save file, so that a later write shows as the file being there again.
    void ForgetSave() { std::filesystem::remove(dataFile("UserData.xml")); }
    bool SaveWritten() const { return std::filesystem::exists(dataFile("UserData.xml")); }
};
