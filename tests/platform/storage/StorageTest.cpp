#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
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

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PrefsTest, NoWriteLeavesATemporaryFileBehind) {
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::SetInt("a", 2);
    FileSystem::SimulateFailureBeforeRename(true);
    Preferences::Save();
    FileSystem::SimulateFailureBeforeRename(false);
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{".lock", "prefs.xml"}));
}

// A preference file that cannot be read is no damaged file: it stays where it is, every key
// reads its default, and the run does not write over it.
TEST_F(PrefsTest, AFileThatCannotBeReadIsLeftAlone) {
    const std::string path = dir_ + "/prefs.xml";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a folder", [&] { fs::create_directory(path); }},
        {"a file beyond the bound",
         [&] {
             std::ofstream(path) << "<prefs/>";
             fs::resize_file(path, FileSystem::kMaxStoredFileBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        c.make();
        Preferences::Reload();
        Debug::ClearHistory();
        const auto before = fs::status(path).type();
        EXPECT_EQ(Preferences::GetInt("a", 42), 42);
        EXPECT_TRUE(Debug::Contains("cannot be read"));
        Preferences::SetInt("a", 1);
        Preferences::Save();
        EXPECT_EQ(fs::status(path).type(), before);
        EXPECT_FALSE(fs::exists(path + ".corrupt"));
        if (before == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(path), FileSystem::kMaxStoredFileBytes + 1);
        }
    }
    fs::remove_all(path);
    Preferences::Reload();
}

class StoredFileTest : public PrefsTest {};

// Only regular files are opened, and only up to the bound; a FIFO never blocks the read.
TEST_F(StoredFileTest, ReadsOnlyRegularFilesWithinTheBound) {
    using Status = FileSystem::StoredFile::Status;
    const std::string path = dir_ + "/file";
    struct Case {
        const char* what;
        std::function<std::string()> make;  // the path to read
        size_t bound;
        Status status;
        std::string bytes;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a small file",
         [&] {
             std::ofstream(path) << "abc";
             return path;
         },
         16, Status::Read, "abc", ""},
        {"an empty file",
         [&] {
             std::ofstream{path};
             return path;
         },
         16, Status::Read, "", ""},
        {"a file of the bound",
         [&] {
             std::ofstream(path) << std::string(16, 'x');
             return path;
         },
         16, Status::Read, std::string(16, 'x'), ""},
        {"a file past the bound",
         [&] {
             std::ofstream(path) << std::string(17, 'x');
             return path;
         },
         16, Status::Unreadable, "", "larger than 16 bytes"},
        {"a large sparse file",
         [&] {
             std::ofstream{path};
             fs::resize_file(path, FileSystem::kMaxStoredFileBytes + 1);
             return path;
         },
         FileSystem::kMaxStoredFileBytes, Status::Unreadable, "", "larger than"},
        {"no file", [&] { return path; }, 16, Status::Missing, "", ""},
        {"a FIFO",
         [&] {
             ::mkfifo(path.c_str(), 0644);
             return path;
         },
         16, Status::Unreadable, "", "not a regular file"},
        {"a folder",
         [&] {
             fs::create_directory(path);
             return path;
         },
         16, Status::Unreadable, "", "not a regular file"},
        {"a device", [] { return std::string("/dev/zero"); }, 16, Status::Unreadable, "",
         "not a regular file"},
        {"a link to a file",
         [&] {
             std::ofstream(path + ".target") << "via";
             fs::create_symlink(path + ".target", path);
             return path;
         },
         16, Status::Read, "via", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        fs::remove_all(path + ".target");
        const std::string target = c.make();
        const auto start = std::chrono::steady_clock::now();
        const FileSystem::StoredFile file = FileSystem::ReadStoredFile(target, c.bound);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(file.status, c.status) << file.error;
        EXPECT_EQ(file.bytes, c.bytes);
        EXPECT_NE(file.error.find(c.error), std::string::npos) << file.error;
    }
}

TEST(FileSystemTest, TemporaryNames) {
    const std::pair<const char*, bool> cases[] = {
        {"UserData.xml.tmp-a1B2c3", true},
        {"prefs.xml.tmp-ZZZZZZ", true},
        {"UserData.xml.tmp", true},
        {"prefs.xml.tmp", true},
        {"UserData.xml", false},
        {"UserData.xml.tmp-a1B2c", false},
        {"UserData.xml.tmp-a1B2c3d", false},
        {"UserData.xml.tmp-a1.2c3", false},
        {"notes.tmp", false},
        {".tmp-abcdef", false},
        {"UserData.xml.corrupt", false},
        {".lock", false},
    };
    for (auto [name, temporary] : cases)
        EXPECT_EQ(FileSystem::IsTemporaryName(name), temporary) << name;
}

// Two writers of one file (two copies of the game) never share a temporary file, so a reader
// always sees one whole version or the other.
TEST_F(StoredFileTest, WritersNeverShareATemporaryFile) {
    const std::string path = dir_ + "/shared.xml";
    const std::string mine(4096, 'a');
    const std::string theirs(6000, 'b');
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, mine));
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        bool ok = true;
        for (int i = 0; i < 150; ++i) ok = FileSystem::WriteFileAtomic(path, theirs) && ok;
        ::_exit(ok ? 0 : 1);
    }
    int torn = 0;
    for (int i = 0; i < 150; ++i) {
        EXPECT_TRUE(FileSystem::WriteFileAtomic(path, mine));
        const FileSystem::StoredFile seen = FileSystem::ReadStoredFile(path);
        if (seen.status != FileSystem::StoredFile::Status::Read ||
            (seen.bytes != mine && seen.bytes != theirs))
            ++torn;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(torn, 0);
    for (const std::string& name : filesIn(dir_))
        EXPECT_FALSE(FileSystem::IsTemporaryName(name)) << name;
}

// The data folder belongs to one copy of the game at a time.
TEST_F(StoredFileTest, ASecondCopyRunsWithoutSavingAndSaysSoOnce) {
    const std::string lock = dir_ + "/.lock";
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT, 0644);  // the other copy
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    std::ofstream(dir_ + "/prefs.xml.tmp-abcdef") << "the other copy is writing this";
    Application::SetPersistentDataPath(dir_);
    Debug::ClearHistory();

    EXPECT_FALSE(Application::ClaimDataFolder());
    EXPECT_FALSE(Application::dataPathWritable());
    EXPECT_FALSE(Application::dataPathWritable());
    Preferences::SetInt("a", 1);
    Preferences::Save();
    EXPECT_EQ(Debug::Count("in use by another copy of the game"), 1);
    EXPECT_FALSE(fs::exists(dir_ + "/prefs.xml"));
    EXPECT_TRUE(fs::exists(dir_ + "/prefs.xml.tmp-abcdef"));  // not this copy's to remove

    // Once the other copy has ended, the next run has the folder.
    ::close(held);
    Application::SetPersistentDataPath(dir_);
    EXPECT_TRUE(Application::ClaimDataFolder());
    Preferences::Save();
    EXPECT_TRUE(fs::exists(dir_ + "/prefs.xml"));
}

// At the start, what interrupted writes left behind goes; nothing else does.
TEST_F(StoredFileTest, TheClaimRemovesLeftoverTemporaryFiles) {
    for (const char* name :
         {"UserData.xml.tmp-Qw3rty", "prefs.xml.tmp-000000", "UserData.xml.tmp", "UserData.xml",
          "UserData.xml.corrupt", "notes.tmp", "UserData.xml.tmp-short"})
        std::ofstream(dir_ + "/" + name) << "x";
    fs::create_directory(dir_ + "/folder.xml.tmp");
    Application::SetPersistentDataPath(dir_);
    EXPECT_TRUE(Application::ClaimDataFolder());
    EXPECT_EQ(filesIn(dir_),
              (std::vector<std::string>{".lock", "UserData.xml", "UserData.xml.corrupt",
                                        "UserData.xml.tmp-short", "folder.xml.tmp", "notes.tmp"}));
}

TEST_F(StoredFileTest, AdSettingsNeverOpenAFifo) {
    const std::string path = dir_ + "/ads.cfg";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    AdSettings::Reload();
    EXPECT_EQ(AdSettings::bannerUnitId(), "house-banner");
    EXPECT_TRUE(Debug::Contains("ads.cfg cannot be read: it is not a regular file"));
    fs::remove(path);
    AdSettings::Reload();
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
    EXPECT_FALSE(Application::ClaimDataFolder());
    Preferences::Reload();
    Preferences::SetInt("a", 1);
    Preferences::Save();
    Preferences::Save();
    EXPECT_EQ(Debug::Count("cannot be created or written"), 1);
    EXPECT_EQ(Debug::Count("/proc/tank-no-such-place"), 1);
    Application::SetPersistentDataPath(saved);
    Preferences::Reload();
}
}  // namespace
