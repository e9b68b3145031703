#pragma once
#include <string>
#include <vector>

#include "flow/GameLevel.h"
#include "platform/input/Input.h"
#include "platform/storage/FileSystem.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/GameFixture.h"

// The whole game launched to its main menu, with the menus' class-wide state and the quit
// request put back before and after each test.
class MenuTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameLevel::ResetClassState();
        Application::ResetQuit();
    }
    void TearDown() override {
        GameTest::TearDown();
        GameLevel::ResetClassState();
        Application::ResetQuit();
    }

    // Clicks the front-most button named `name` (or ending in the path `name`), then runs one
    // frame, as the runner's `click` does.
    static void Click(const std::string& name) {
        std::string error;
        ASSERT_TRUE(UIKit::Click(name, &error)) << error;
        Frames(1);
    }
    // The back key down and up; it counts as released in the second frame.
    static void ReleaseBack() {
        Input::QueueKey(KeyCode::Escape, true);
        Input::QueueKey(KeyCode::Escape, false);
        Frames(2);
    }
    // The names of the screens under the UI parent, front first.
    static std::vector<std::string> Screens() {
        std::vector<std::string> names;
        for (const GameObject* go : UIRoot::Screens()) names.push_back(go->name());
        return names;
    }
    static bool IsOpen(const std::string& screen) {
        for (const std::string& name : Screens())
            if (name == screen) return true;
        return false;
    }
    UISprite* BackgroundSprite() {
        GameObject* bg = ui().backGround.get();
        return bg ? bg->transform()->Find("Sprite")->gameObject()->GetComponent<UISprite>()
                  : nullptr;
    }
    std::string SaveFile() const {
        const auto text = FileSystem::ReadFile(dataFile("UserData.xml"));
        return text ? *text : std::string();
    }
};
