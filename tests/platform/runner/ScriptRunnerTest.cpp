#include "platform/runner/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"
#include "support/EngineFixture.h"

namespace {

class ScriptRunnerTest : public EngineTest {};

// Numbers a command cannot honour are script errors (exit 2) with the line number, never a
// count that wraps round to no frames; a field that is not in the dump matches no value.
TEST_F(ScriptRunnerTest, OutOfRangeNumbersAndAbsentFieldsNeverPass) {
    struct Case {
        const char* script;
        int exit;
        long long frames;  // frames run
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"frames 3\n", 0, 3, ""},
        {"wait 0.05\n", 0, 3, ""},
        {"frames 0\nwait 0\n", 0, 0, ""},
        {"wait 1e12\n", 2, 0, "t:1: wait needs a number of seconds"},
        {"wait 1e400\n", 2, 0, "t:1: wait needs"},
        {"wait -1\n", 2, 0, "t:1: wait needs"},
        {"frames 1\nframes 4294967296\n", 2, 1, "t:2: frames needs a whole number"},
        {"frames 2147483648\n", 2, 0, "frames needs a whole number from 0 to 2147483647"},
        {"frames 99999999999999999999\n", 2, 0, "frames needs"},
        {"frames -1\n", 2, 0, "frames needs"},
        {"tap 1e300 5\n", 2, 0, "tap needs X and Y"},
        {"touch down 4294967296 1 1\n", 2, 0, "touch needs"},
        {"touch down 1 5 -1e30\n", 2, 0, "touch needs"},
        {"frames 2\nexpect frame 2\n", 0, 2, ""},
        {"expect no.such.field (missing)\n", 3, 0, "expect no.such.field: wanted (missing)"},
        {"expect no.such.field no such field\n", 3, 0, "got no such field"},
        {"expect frame.deeper 0\n", 3, 0, "expect frame.deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Engine::Instance().Reset();
        Debug::ClearHistory();
        HeadlessBackend backend;
        ScriptRunner runner(backend);
        std::istringstream script(c.script);
        testing::internal::CaptureStderr();
        const int rc = runner.Run(script, "t");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, c.exit) << err;
        EXPECT_EQ(Time::frameCount(), c.frames);
        EXPECT_NE(err.find(c.logged), std::string::npos) << err;
    }
}

// The game quitting ends the script where it stands, and the log names the line, so that a
// run whose later lines never ran is not taken for one that passed them.
TEST_F(ScriptRunnerTest, AQuitEndsTheScriptAndSaysAtWhichLine) {
    HeadlessBackend backend;
    ScriptRunner runner(backend);
    std::istringstream script("frames 2\nexpect frame 99\n");
    Application::Quit();
    testing::internal::CaptureStderr();
    const int rc = runner.Run(script, "t");
    const std::string err = testing::internal::GetCapturedStderr();
    Application::ResetQuit();
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(err, "t:1: the game quit\n");
}

// A script of one line without end (such as /dev/zero): zero bytes for ever.
class EndlessZeros : public std::streambuf {
  protected:
    int_type underflow() override {
        setg(zeros_, zeros_, zeros_ + sizeof zeros_);
        return 0;
    }

  private:
    char zeros_[4096] = {};
};

// A line longer than 64 KB is a script error with its line number, met at once and in bounded
// memory, whatever the script's source; a line of 64 KB is read as any other.
TEST_F(ScriptRunnerTest, LinesAreBounded) {
    const std::string most(64 * 1024 - 2, 'x');
    struct Case {
        const char* what;
        std::string script;
        int exit;
        long long frames;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"a comment line of 64 KB", "# " + most + "\nframes 2\n", 0, 2, ""},
        {"a last line without its end", "frames 1\nframes 2", 0, 3, ""},
        {"a line one byte longer", "frames 1\n# " + most + "x\nframes 2\n", 2, 1,
         "t:2: the line is longer than 65,536 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Instance().Reset();
        HeadlessBackend backend;
        ScriptRunner runner(backend);
        std::istringstream script(c.script);
        testing::internal::CaptureStderr();
        EXPECT_EQ(runner.Run(script, "t"), c.exit);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.logged);
        EXPECT_EQ(Time::frameCount(), c.frames);
    }
    Engine::Instance().Reset();
    HeadlessBackend backend;
    ScriptRunner runner(backend);
    EndlessZeros zeros;
    std::istream endless(&zeros);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runner.Run(endless, "/dev/zero"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "/dev/zero:1: the line is longer than 65,536 bytes\n");
}

}  // namespace
