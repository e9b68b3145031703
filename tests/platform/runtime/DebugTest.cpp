#include "platform/runtime/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/DebugRepeated.h"
#include "platform/storage/Application.h"
#include "platform/storage/FileSystem.h"

namespace {
namespace fs = std::filesystem;

// Puts the log back as the test binary has it: muted (unless asked for), not verbose, no file.
class DebugTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = Application::persistentDataPath() + "/debug-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Debug::ClearHistory();
    }
    void TearDown() override {
        Debug::CloseFile();
        Debug::SetVerbose(false);
        Debug::SetEcho(std::getenv("TANK_TEST_LOG") != nullptr);
        fs::remove_all(dir_);
    }
    std::string file(const char* name) const {
        return FileSystem::ReadFile(dir_ + "/" + name).value_or("<none>");
    }
    std::string dir_;
};

TEST_F(DebugTest, LongValuesAreCutAtACharacterWithTheirLengthSaid) {
    struct Case {
        std::string value;
        size_t limit;
        std::string cut;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"abc", 3, "abc", "\"abc\""},
        {"", 3, "", "\"\""},
        {"abcd", 3, "abc... (4 bytes in all)", "\"abc...\" (4 bytes in all)"},
        // Three-byte characters: the cut never splits one.
        {"\xE4\xB8\xAD\xE6\x96\x87", 4, "\xE4\xB8\xAD... (6 bytes in all)",
         "\"\xE4\xB8\xAD...\" (6 bytes in all)"},
        {std::string(10 * 1024 * 1024, 'x'), 200,
         std::string(200, 'x') + "... (10,485,760 bytes in all)",
         "\"" + std::string(200, 'x') + "...\" (10,485,760 bytes in all)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 20));
        EXPECT_EQ(Debug::Cut(c.value, c.limit), c.cut);
        EXPECT_EQ(Debug::Quote(c.value, c.limit), c.quoted);
    }
    const std::pair<uint64_t, const char*> numbers[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {899995, "899,995"}, {10485760, "10,485,760"}};
    for (auto [n, text] : numbers) EXPECT_EQ(Debug::Number(n), text);
}

// Whatever a caller hands it, one line stays within its bound.
TEST_F(DebugTest, ALineNeverRunsPastItsBound) {
    Debug::LogWarning("value " + std::string(10 * 1024 * 1024, 'v'));
    ASSERT_EQ(Debug::History().size(), 1u);
    const std::string& line = Debug::History()[0].text;
    EXPECT_LE(line.size(), Debug::kLineLimit + 40);
    EXPECT_NE(line.find("(10,485,766 bytes in all)"), std::string::npos);
}

// A line repeated for every record of a large file: a few logged, the rest counted once.
TEST_F(DebugTest, RepeatedLinesAreLoggedAFewTimesThenCounted) {
    struct Case {
        long long adds;
        int lines;  // logged, the counting line included
        const char* counted;
    };
    const Case cases[] = {{0, 0, nullptr},
                          {5, 5, nullptr},
                          {6, 6, "entries: ... and 1 more"},
                          {900000, 6, "entries: ... and 899,995 more"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adds);
        Debug::ClearHistory();
        long long made = 0;
        {
            DebugRepeated repeated("entries");
            for (long long i = 0; i < c.adds; ++i)
                repeated.Add([&] {
                    ++made;
                    return "entry " + std::to_string(i);
                });
            EXPECT_EQ(repeated.count(), c.adds);
        }
        EXPECT_EQ(static_cast<int>(Debug::History().size()), c.lines);
        EXPECT_EQ(made, std::min(c.adds, 5LL));  // the text is made only for lines logged
        EXPECT_EQ(Debug::Count("entry "), std::min(c.adds, 5LL));
        if (c.counted) {
            EXPECT_EQ(Debug::History().back().text, c.counted);
            EXPECT_EQ(Debug::History().back().level, Debug::Level::Warning);
        }
    }
}

// Standard error gets warnings and errors; the debug lines only when verbose.
TEST_F(DebugTest, StandardErrorGetsWarningsAndErrorsUnlessVerbose) {
    Debug::SetEcho(true);
    testing::internal::CaptureStderr();
    Debug::Log("maxBlood 100");
    Debug::LogWarning("a warning");
    Debug::LogError("an error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: a warning\nerror: an error\n");
    Debug::SetVerbose(true);
    testing::internal::CaptureStderr();
    Debug::Log("maxBlood 100");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "maxBlood 100\n");
    EXPECT_EQ(Debug::Count("maxBlood 100"), 2);  // the history has every line either way
}

// The lines before the folder is known are held, then written with the later ones; the run
// before keeps its file as the previous log.
TEST_F(DebugTest, TheLogFileHoldsTheWholeRunAndThePreviousRunsFile) {
    std::ofstream(dir_ + "/" + Debug::kFileName) << "the run before\n";
    std::ofstream(dir_ + "/" + Debug::kPreviousFileName) << "the run before that\n";
    Debug::HoldForFile();
    Debug::Log("held");
    Debug::LogError("held error");
    EXPECT_EQ(file(Debug::kFileName), "the run before\n");  // nothing written before the open
    ASSERT_TRUE(Debug::OpenFile(dir_));
    Debug::Log("after");
    EXPECT_EQ(file(Debug::kFileName), "held\nerror: held error\nafter\n");
    EXPECT_EQ(file(Debug::kPreviousFileName), "the run before\n");
}

// One run writes at most the bound into its file, and then says that the rest is left out.
TEST_F(DebugTest, TheLogFileIsBounded) {
    Debug::HoldForFile();
    const std::string line(999, 'a');                // 1000 bytes a line, its end included
    for (int i = 0; i < 600; ++i) Debug::Log(line);  // held: 600,000 bytes
    ASSERT_TRUE(Debug::OpenFile(dir_));
    for (int i = 0; i < 600; ++i) Debug::Log(line);
    const std::string written = file(Debug::kFileName);
    EXPECT_LE(written.size(), Debug::kFileLimit + 200);
    EXPECT_GE(written.size(), Debug::kFileLimit - 1000);
    EXPECT_EQ(written.find("the log has reached 1,048,576 bytes"), written.rfind("the log has"));
    EXPECT_NE(written.find("the rest of this run's lines are left out"), std::string::npos);
    EXPECT_EQ(Debug::Count(line), 1200);  // the history goes on
}

// A run that never owns the folder writes nothing there; one that was never asked to keep a
// file (the tests) keeps none.
TEST_F(DebugTest, NoFileWithoutTheFolder) {
    Debug::HoldForFile();
    Debug::LogError("held");
    Debug::DropFile();
    Debug::Log("later");
    EXPECT_FALSE(Debug::OpenFile(dir_));
    Debug::CloseFile();
    Debug::Log("not held");
    EXPECT_FALSE(Debug::OpenFile(dir_));
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
