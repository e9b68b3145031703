#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DisplayLanguage.h"
#include "data/UserData.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Resources.h"

// Puts back what the data tests change: the resource roots (pointed at the fixture tables),
// the display language, the saved progress in memory and on disk, and the log history.
class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoots_ = Resources::Roots();
        Resources::SetRoots({FixtureRoot()});
        DisplayLanguage::Set("CN");
        UserData::SetInstance(UserData());
        FileSystem::SimulateFailureBeforeRename(false);
        RemoveSaveFiles();
        Debug::ClearHistory();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = Application::persistentDataPath() + "/tables-" + info->test_suite_name() + "-" +
                   info->name();
        std::filesystem::remove_all(scratch_);
    }

    void TearDown() override {
        Resources::SetRoots(savedRoots_);
        DisplayLanguage::Set("CN");
        UserData::SetInstance(UserData());
        FileSystem::SimulateFailureBeforeRename(false);
        RemoveSaveFiles();
        std::filesystem::remove_all(scratch_);
    }

    static std::string FixtureRoot() { return std::string(TANK_TEST_FIXTURES) + "/data"; }

    // Makes a scratch folder the only resource root and writes one table into it, as
    // Config/cn/<name>.xml. With `text` empty the folder holds no such table.
    void UseTable(const std::string& name, const std::string& text) {
        const std::string folder = scratch_ + "/Config/cn";
        std::filesystem::create_directories(folder);
        Resources::SetRoots({scratch_});
        const std::string path = folder + "/" + name + ".xml";
        std::filesystem::remove(path);
        if (text.empty()) return;
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string SavePath() { return Application::persistentDataPath() + "/UserData.xml"; }

    static void WriteSave(const std::string& bytes) {
        std::ofstream(SavePath(), std::ios::binary) << bytes;
    }

    static std::string ReadSave() { return FileSystem::ReadFile(SavePath()).value_or("<none>"); }

    static void RemoveSaveFiles() {
        const std::filesystem::path folder = Application::persistentDataPath();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.path().filename().string().rfind("UserData.xml", 0) == 0)
                std::filesystem::remove_all(entry.path(), ec);
        }
    }

  private:
    std::vector<std::string> savedRoots_;
    std::string scratch_;
};
