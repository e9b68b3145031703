/*
 * Checks which image files a ScreenCaptureWide asks for, by screen shape, by timer and by key. The
 * fixture swaps the engine's capture provider for one that records each requested path and reports
 * success. A test sets the resolution, creates the component, runs frames and compares the
 * recorded names. Provider and resolution are global state, so they are put back after each test.
 */
#include "flow/ScreenCaptureWide.h"

#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/ScreenCapture.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"
#include "support/EngineFixture.h"

namespace {
// The screenshots asked of the engine's screen capture.
struct RecordedShots {
    std::vector<std::string> shots;
};

class ScreenCaptureWideTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenCapture::SetProvider([this](const std::string& path, std::string*) {
            captured.shots.push_back(path);
            return true;
        });
    }
    void TearDown() override {
        // The recording lambda holds this fixture's address, so it must be gone before the fixture
        // is destroyed.
        ScreenCapture::SetProvider({});
        Screen::SetResolution(1280, 720);
        EngineTest::TearDown();
    }
    ScreenCaptureWide* MakeTool() {
        return GameObject::Create("ScreenCapture")->AddComponent<ScreenCaptureWide>();
    }
    // The shots' file names, without the data folder.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        const std::string folder = Application::persistentDataPath() + "/";
        for (const std::string& path : captured.shots) {
            // Searching from position 0 only makes this a prefix test: the path must start with
            // the data folder.
            EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
            names.push_back(path.substr(folder.size()));
        }
        return names;
    }
    static void Press(KeyCode key) {
        // Both edges are queued before a frame runs, so callers must run frames afterwards for the
        // tool to react.
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
    }

    RecordedShots captured;
};

TEST_F(ScreenCaptureWideTest, ShapeByAspectRatio) {
    struct Case {
        int w, h;
        const char* shape;
    };
    // Pairs around the limits: 2160/1080 = 2.0 is still PhoneX, 1550/1000 = 1.55 is still Phone
    // and 1.549 is Tablet. Portrait, at 0.5625, counts as Tablet too.
    const Case cases[] = {{2400, 1080, "PhoneX"}, {2160, 1080, "PhoneX"}, {1920, 1080, "Phone"},
                          {1550, 1000, "Phone"},  {1549, 1000, "Tablet"}, {2048, 1536, "Tablet"},
                          {1080, 1920, "Tablet"}};
    for (const Case& c : cases)
        EXPECT_STREQ(ScreenCaptureWide::ShapeName(c.w, c.h), c.shape) << c.w << "x" << c.h;
}

TEST_F(ScreenCaptureWideTest, TimedCapturesEveryTwoSecondsNamedByIndexAndShape) {
    Screen::SetResolution(2400, 1080);
    ScreenCaptureWide* tool = MakeTool();
    // Shots fall due at 2, 4 and 6 seconds; the extra 0.1 keeps the third clear of the boundary.
    RunFor(6.1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"1_PhoneX.png", "2_PhoneX.png", "3_PhoneX.png"}));
    EXPECT_EQ(tool->captureIndex, 4);
}

TEST_F(ScreenCaptureWideTest, KeyCapturesByShape) {
    struct Case {
        int w, h;
        KeyCode key;
        const char* file;
    };
    const Case cases[] = {
        {1920, 1080, KeyCode::A, "1_Phone.png"},  {2048, 1536, KeyCode::A, "1_Tablet.png"},
        {2400, 1080, KeyCode::H, "8_PhoneX.png"}, {1920, 1080, KeyCode::D, "4_Phone.png"},
        {2048, 1536, KeyCode::I, "Icon1024.png"}, {2048, 1536, KeyCode::J, "FratureImage.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Engine::Instance().Reset();
        captured.shots.clear();
        Screen::SetResolution(c.w, c.h);
        MakeTool();
        Press(c.key);
        Frames(2);
        EXPECT_EQ(Names(), std::vector<std::string>{c.file});
    }
}

TEST_F(ScreenCaptureWideTest, KeysWorkWhileTimeStandsAndEachKeyMakesItsOwnCapture) {
    Screen::SetResolution(1920, 1080);
    MakeTool();
    // At scale 0, five real seconds would otherwise bring two timed shots.
    Time::SetTimeScale(0.0f);
    RunFor(5.0);
    EXPECT_TRUE(captured.shots.empty());
    Press(KeyCode::I);
    Press(KeyCode::B);
    Press(KeyCode::G);
    Frames(2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Icon1024.png", "2_Phone.png", "7_Phone.png"}));
}

TEST_F(ScreenCaptureWideTest, AFailedCaptureIsLogged) {
    ScreenCapture::SetProvider({});
    // With the history emptied, the message found below can only come from this test.
    Debug::ClearHistory();
    MakeTool();
    Press(KeyCode::J);
    Frames(2);
    EXPECT_TRUE(Debug::Contains("FratureImage.png was not saved"));
}
}  // namespace
