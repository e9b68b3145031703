#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "data/UserData.h"
#include "flow/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/Application.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UIKit.h"
#include "support/EngineFixture.h"

// The whole game, headless, in a scratch data folder of its own: the launch scene is built and
// the tests drive frames. Class-wide state of the flow is put back first, so each test starts
// as a fresh launch.
class GameTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedDataPath_ = Application::persistentDataPath();
        dataDir_ = savedDataPath_ + "/game-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        Application::SetPersistentDataPath(dataDir_);
        Application::SetSystemLanguage(language());
        Preferences::Reload();
        Application::ResetQuit();
        UIManager::ResetClassState();
        UserData::SetInstance(UserData());
        Debug::ClearHistory();
        Audio::ClearHistory();
        Content::RegisterAll();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Application::SetPersistentDataPath(savedDataPath_);
        Application::SetSystemLanguage("English");
        Application::ResetQuit();
        Preferences::Reload();
        UIManager::ResetClassState();
        UserData::SetInstance(UserData());
        UIKit::SetGameStateGetter({});
        UIKit::SetClickSoundPlayer({});
    }
    // The system language of the launch; override for Chinese.
    virtual std::string language() const { return "English"; }

    // Builds the launch scene and runs until the main menu is up (one second after the first
    // frame).
    void Launch() {
        SceneManager::LoadScene(0);
        RunFor(1.2);
    }
    UIManager& ui() { return *UIManager::UIManagerScript; }
    std::string dataFile(const std::string& name) const { return dataDir_ + "/" + name; }

    std::string savedDataPath_;
    std::string dataDir_;
};
