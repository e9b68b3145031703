#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Preferences.h"

namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Application::persistentDataPath();
        dir_ = saved_ + "/prefs-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir_);
        Application::SetPersistentDataPath(dir_);
        Preferences::Reload();
        Debug::ClearHistory();
    }
    void TearDown() override {
        Application::SetPersistentDataPath(saved_);
        Preferences::Reload();
    }
    std::string saved_, dir_;
};

TEST_F(PrefsTest, ValuesSurviveAReload) {
    Preferences::SetInt("armorLevel0", 7);
    Preferences::SetFloat("SoundVulome", 0.5f);
    Preferences::SetString("currentLang", "Chinese");
    Preferences::Save();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("armorLevel0"), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("SoundVulome"), 0.5f);
    EXPECT_EQ(Preferences::GetString("currentLang"), "Chinese");
    EXPECT_EQ(Preferences::GetInt("missing", -1), -1);
    EXPECT_EQ(Preferences::GetInt("currentLang", 3), 3);  // wrong type reads the default
}

TEST_F(PrefsTest, DamagedFileReadsEmptyAndIsKeptAside) {
    std::ofstream(dir_ + "/prefs.xml") << "<prefs><int key=\"a\" value=\"x1\"/>";
    EXPECT_EQ(Preferences::GetInt("a", 42), 42);
    EXPECT_TRUE(fs::exists(dir_ + "/prefs.xml.corrupt"));
    EXPECT_TRUE(Debug::Contains("prefs.xml.corrupt"));
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST_F(PrefsTest, InterruptedWriteLeavesTheOldFileWhole) {
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::SetInt("a", 2);
    FileSystem::SimulateFailureBeforeRename(true);
    Preferences::Save();
    FileSystem::SimulateFailureBeforeRename(false);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(dir_ + "/prefs.xml.tmp"));
}

TEST(ApplicationTest, LanguageNamesFromLocales) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"en_US.UTF-8", "English"},
        {"fr_FR", "French"},
        {"C", "Unknown"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (auto [locale, name] : cases)
        EXPECT_EQ(Application::LanguageFromLocale(locale), name) << locale;
}

TEST(ApplicationTest, OpenURLOnlyStartsWebAddresses) {
    static std::string opened;
    opened.clear();
    Application::SetOpenURLRecorder([](const std::string& url) { opened = url; });
    EXPECT_FALSE(Application::OpenURL(""));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("; rm -rf /"));
    EXPECT_EQ(opened, "");
    EXPECT_TRUE(Application::OpenURL("https://example.org/a b"));
    EXPECT_EQ(opened, "https://example.org/a b");
    Application::SetOpenURLRecorder(nullptr);
}

TEST(ApplicationTest, UnwritableDataFolderIsReportedOnce) {
    const std::string saved = Application::persistentDataPath();
    Debug::ClearHistory();
    Application::SetPersistentDataPath("/proc/tank-no-such-place");
    EXPECT_FALSE(Application::dataPathWritable());
    EXPECT_EQ(Debug::Count("cannot be created or written"), 1);
    Application::SetPersistentDataPath(saved);
}
}  // namespace
