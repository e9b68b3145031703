#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/Preferences.h"
#include "support/SyncCallWatch.h"

namespace {
namespace fs = std::filesystem;

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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

// A damaged file reads as empty; the write that replaces it keeps it aside first (and only a
// write does, so that a run that never writes leaves it where it is).
TEST_F(PrefsTest, DamagedFileReadsEmptyAndIsKeptAside) {
    const std::string damaged = "<prefs><int key=\"a\" value=\"x1\"/>";
    std::ofstream(dir_ + "/prefs.xml") << damaged;
    EXPECT_EQ(Preferences::GetInt("a", 42), 42);
    EXPECT_TRUE(Debug::Contains("is damaged"));
    EXPECT_EQ(FileSystem::ReadFile(dir_ + "/prefs.xml").value_or(""), damaged);
    EXPECT_FALSE(fs::exists(dir_ + "/prefs.xml.corrupt"));
    Preferences::SetInt("a", 1);
    Preferences::Save();
    EXPECT_EQ(FileSystem::ReadFile(dir_ + "/prefs.xml.corrupt").value_or(""), damaged);
    EXPECT_TRUE(Debug::Contains("prefs.xml.corrupt"));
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
    // No temporary file of any name stays behind.
    for (const std::string& name : filesIn(dir_))
        EXPECT_FALSE(FileSystem::IsTemporaryName(name)) << name;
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

class AtomicWriteTest : public PrefsTest {
  protected:
    using Step = FileSystem::WriteStep;
    void TearDown() override {
        FileSystem::SetWriteStepHook(nullptr);
        PrefsTest::TearDown();
    }
    // Watches every step of the writes to come: their order (one entry for a run of writes),
    // and what the files hold when the step is about to be taken. The step `failing`, when
    // given, fails with EIO.
    void Watch(std::optional<Step> failing = std::nullopt) {
        FileSystem::SetWriteStepHook([this, failing](Step step, const std::string& path) {
            if (steps_.empty() || steps_.back() != step) steps_.push_back(step);
            paths_.push_back(path);
            if (step == Step::SyncFile) tempAtSync_ = FileSystem::ReadFile(path).value_or("<none>");
            if (step == Step::Rename) targetAtRename_ = FileSystem::ReadFile(target_).value_or("");
            return step == failing ? EIO : 0;
        });
    }
    void SetUp() override {
        PrefsTest::SetUp();
        target_ = dir_ + "/UserData.xml";
    }
    std::string target_;
    std::vector<Step> steps_;
    std::vector<std::string> paths_;
    std::string tempAtSync_, targetAtRename_;
};

// The new bytes go whole into a temporary file beside the old one, which is flushed to disk
// before it takes the old file's place; then the folder is flushed, so that the rename lasts.
TEST_F(AtomicWriteTest, WritesWholeThenSyncsThenRenamesThenSyncsTheFolder) {
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target_, "old"));
    const std::string bytes(20000, 'n');
    Watch();
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(target_, bytes, &error)) << error;
    EXPECT_EQ(steps_, (std::vector<Step>{Step::CreateTemporary, Step::WriteBytes, Step::SyncFile,
                                         Step::CloseFile, Step::Rename, Step::OpenFolder,
                                         Step::SyncFolder}));
    EXPECT_EQ(tempAtSync_, bytes);      // whole before it is flushed
    EXPECT_EQ(targetAtRename_, "old");  // the old file whole until the rename
    EXPECT_EQ(FileSystem::ReadFile(target_).value_or(""), bytes);
    // Every step on the one temporary file of this write, then on its folder.
    ASSERT_GE(paths_.size(), 7u);
    const std::string temp = paths_.front();
    EXPECT_EQ(fs::path(temp).parent_path(), fs::path(dir_));
    EXPECT_TRUE(FileSystem::IsTemporaryName(fs::path(temp).filename().string())) << temp;
    for (size_t i = 0; i + 2 < paths_.size(); ++i) EXPECT_EQ(paths_[i], temp) << i;
    EXPECT_EQ(paths_[paths_.size() - 2], dir_);
    EXPECT_EQ(paths_.back(), dir_);
    EXPECT_FALSE(fs::exists(temp));
}

// The calls themselves, where they reach the system: the temporary file's bytes are synced
// whole before it is renamed over the target, and the folder is synced after the rename.
TEST_F(AtomicWriteTest, TheSystemSeesTheFileSyncedBeforeTheRenameAndTheFolderAfter) {
    struct Case {
        const char* what;
        std::string target;
        std::function<void()> write;
    };
    const std::vector<Case> cases = {
        {"a write of 20000 bytes", target_,
         [this] { ASSERT_TRUE(FileSystem::WriteFileAtomic(target_, std::string(20000, 'n'))); }},
        {"the preferences", dir_ + "/prefs.xml",
         [] {
             Preferences::SetInt("a", 5);
             Preferences::Save();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FileSystem::WriteFileAtomic(c.target, "<prefs/>"));
        Preferences::Reload();
        SyncCallWatch watch;
        c.write();
        EXPECT_EQ(watch.Steps(c.target),
                  (std::vector<std::string>{"sync temporary file whole", "rename over target",
                                            "sync folder"}));
    }
}

// A step that fails stops the write there: the result is false, the error says which step and
// why, the old file is whole (or, once the rename is done, the new one is), and no temporary
// file stays behind.
TEST_F(AtomicWriteTest, AFailureAtAnyStepLeavesAWholeFileAndSaysWhichStep) {
    struct Case {
        Step step;
        const char* error;
        const char* after;  // what the file holds afterwards
    };
    const Case cases[] = {
        {Step::CreateTemporary, "cannot create a temporary file beside", "old"},
        {Step::WriteBytes, "cannot write", "old"},
        {Step::SyncFile, "cannot flush", "old"},
        {Step::CloseFile, "cannot close", "old"},
        {Step::Rename, "cannot replace", "old"},
        {Step::OpenFolder, "was replaced, but its folder cannot be opened", "new"},
        {Step::SyncFolder, "was replaced, but its folder cannot be flushed", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        FileSystem::SetWriteStepHook(nullptr);
        ASSERT_TRUE(FileSystem::WriteFileAtomic(target_, "old"));
        steps_.clear();
        Watch(c.step);
        std::string error;
        EXPECT_FALSE(FileSystem::WriteFileAtomic(target_, "new", &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
        EXPECT_EQ(FileSystem::ReadFile(target_).value_or("<none>"), c.after);
        ASSERT_FALSE(steps_.empty());
        EXPECT_EQ(steps_.back(), c.step);  // nothing after the failed step
        for (const std::string& name : filesIn(dir_))
            EXPECT_FALSE(FileSystem::IsTemporaryName(name)) << name;
    }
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

// Everything a folder holds, to the byte: each entry's name, kind, inode (a rename shows),
// time and content.
std::vector<std::string> snapshot(const std::string& dir) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir)) {
        struct stat st;
        ::lstat(entry.path().c_str(), &st);
        entries.push_back(entry.path().filename().string() + " " + std::to_string(st.st_mode) +
                          " " + std::to_string(st.st_ino) + " " +
                          std::to_string(st.st_mtim.tv_sec) + "." +
                          std::to_string(st.st_mtim.tv_nsec) + " " +
                          FileSystem::ReadFile(entry.path()).value_or("<unread>"));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A copy of the game that did not get the lock changes nothing in the folder: a damaged
// preference file stays where it is, a temporary file of the other copy stays, no log file is
// made and nothing is written, however the store is used.
TEST_F(StoredFileTest, ACopyWithoutTheLockChangesNothingInTheFolder) {
    const int held = ::open((dir_ + "/.lock").c_str(), O_RDWR | O_CREAT, 0644);  // the other copy
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    std::ofstream(dir_ + "/prefs.xml") << "<prefs><int key=\"a\"";
    std::ofstream(dir_ + "/UserData.xml.tmp-abc123") << "being written by the other copy";
    const std::vector<std::string> before = snapshot(dir_);
    Application::SetPersistentDataPath(dir_);
    Preferences::Reload();
    Debug::HoldForFile();

    EXPECT_EQ(Preferences::GetInt("a", 3), 3);
    Preferences::SetInt("a", 1);
    Preferences::Save();
    EXPECT_FALSE(Application::ClaimDataFolder());
    Preferences::Save();
    Debug::Log("a line for the log file");
    EXPECT_EQ(snapshot(dir_), before);
    EXPECT_EQ(Debug::Count("in use by another copy of the game"), 1);

    // The next run, which has the folder, keeps the damaged file aside, its log there, and
    // saves.
    ::close(held);
    Application::SetPersistentDataPath(dir_);
    Preferences::Reload();
    Debug::CloseFile();
    Debug::HoldForFile();
    EXPECT_EQ(Preferences::GetInt("a", 3), 3);
    EXPECT_TRUE(Application::ClaimDataFolder());
    Preferences::Save();
    Debug::CloseFile();
    EXPECT_EQ(filesIn(dir_), (std::vector<std::string>{".lock", "prefs.xml", "prefs.xml.corrupt",
                                                       Debug::kFileName}));
    EXPECT_NE(FileSystem::ReadFile(dir_ + "/" + Debug::kFileName).value_or("").find("is damaged"),
              std::string::npos);
}

// An entry whose key or text is not UTF-8 is dropped at the read, with a line in the log; the
// file written back holds only what any XML reader takes.
TEST_F(PrefsTest, EntriesThatAreNotUtf8AreDroppedAtTheRead) {
    struct Entry {
        const char* what;
        std::string kind, key, value;
        bool kept;
    };
    const std::vector<Entry> entries = {
        {"a Chinese text", "string", "lang", "\xE4\xB8\xAD\xE6\x96\x87", true},
        {"a four-byte character", "string", "emoji", "\xF0\x9F\x98\x80", true},
        {"a number", "int", "level", "7", true},
        {"a stray byte in a key", "int", "bad\xFFkey", "1", false},
        {"a stray continuation byte", "string", "k1",
         "a\x80"
         "b",
         false},
        {"an overlong slash", "string", "k2", "\xC0\xAF", false},
        {"a surrogate", "string", "k3", "\xED\xA0\x80", false},
        {"past U+10FFFF", "string", "k4", "\xF4\x90\x80\x80", false},
        {"a character cut short", "string", "k5", "\xE4\xB8", false},
    };
    std::string file = "<prefs>";
    for (const Entry& e : entries)
        file += "<" + e.kind + " key=\"" + e.key + "\" value=\"" + e.value + "\"/>";
    file += "</prefs>";
    std::ofstream(dir_ + "/prefs.xml", std::ios::binary) << file;

    for (const Entry& e : entries) EXPECT_EQ(Preferences::HasKey(e.key), e.kept) << e.what;
    EXPECT_EQ(Preferences::GetString("lang"), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(Debug::Count("is not UTF-8 text; it is dropped"), 5);
    EXPECT_FALSE(fs::exists(dir_ + "/prefs.xml.corrupt"));  // the file itself is sound
    Preferences::SetInt("level", 8);
    Preferences::Save();
    const std::string written = FileSystem::ReadFile(dir_ + "/prefs.xml").value_or("");
    for (const char* bad : {"\xFF",
                            "\x80"
                            "b",
                            "\xC0", "\xED\xA0", "\xF4\x90"})
        EXPECT_EQ(written.find(bad), std::string::npos) << written;

    // Many such entries cost a few lines and one that counts the rest.
    file = "<prefs>";
    for (int i = 0; i < 1000; ++i)
        file += "<string key=\"k" + std::to_string(i) + "\" value=\"\xFF\"/>";
    std::ofstream(dir_ + "/prefs.xml", std::ios::binary) << file + "</prefs>";
    Preferences::Reload();
    Debug::ClearHistory();
    EXPECT_FALSE(Preferences::HasKey("k0"));
    EXPECT_EQ(Debug::History().size(), 6u);
    EXPECT_TRUE(Debug::Contains("entries that are not UTF-8 dropped: ... and 995 more"));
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
