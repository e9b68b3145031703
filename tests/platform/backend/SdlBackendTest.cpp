/*
 * Drives the SDL backend with made-up SDL events and checks what the engine's Input, Screen and
 * Application report afterwards. Events are queued with SDL_PushEvent, PollEvents carries them
 * into the engine, and an engine frame then makes them readable as touches and keys. Further tests
 * cover screenshots, frame pacing and the error text when no display can be opened. Input, Screen,
 * Application and the SDL hints are shared by the whole process, so tests put back what they
 * change.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend/DrawFixture.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/storage/Application.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {
// A window through SDL's dummy video driver, 640 x 360.
class SdlBackendTest : public EngineTest {
  protected:
    // The dummy drivers have to be chosen before Open, because SDL picks its video driver when it
    // is initialised. The quit flag and the debug history are cleared first so that nothing from
    // an earlier test is counted here.
    void SetUp() override {
        EngineTest::SetUp();
        UseDummySdlDrivers();
        Application::ResetQuit();
        Debug::ClearHistory();
        backend = std::make_unique<SdlBackend>();
        BackendOptions options;
        options.width = 640;
        options.height = 360;
        std::string error;
        ASSERT_TRUE(backend->Open(options, &error)) << error;
    }
    // Open made the screen 640 x 360 and a test may have set a frame rate or asked to quit. These
    // are static state that outlives the fixture, so they go back to the values other tests
    // expect.
    void TearDown() override {
        KeepGlDriversLoaded();
        backend->Close();
        Application::ResetQuit();
        Application::targetFrameRate = -1;
        EngineTest::TearDown();
        Screen::SetResolution(1280, 720);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so a lost event fails here and not later as a puzzling missing touch. The
    // assertion leaves this helper only; the calling test runs on.
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(backend->window());
            e.motion.x = x, e.motion.y = y;
            // The left button is reported as held in every motion event, even when no press came
            // before. A backend that trusted this mask would start a touch from a bare move.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(backend->window());
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x, e.button.y = y;
        }
        Push(e);
    }
    // Just the key symbol is filled in and the scancode stays zero, so the backend has to
    // recognise keys by symbol.
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(backend->window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downward,
    // unlike the whole pixels of the mouse events.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        Push(e);
    }
    // The window's events into the engine, then one engine frame.
    void Step() {
        backend->PollEvents();
        Frames(1);
    }
    // Looks a touch up by its finger id, so tests need not depend on the order of the list. Null
    // means that no such finger is down or ending in this frame.
    static const Touch* FindTouch(int finger) {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger) return &t;
        return nullptr;
    }

    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlBackendTest, TheLeftMouseButtonIsFingerZeroFromPressThroughDragToRelease) {
    EXPECT_EQ(Screen::width(), 640);
    Mouse(SDL_MOUSEMOTION, 10, 10);  // moving without a press is no touch
    // The right button is pressed as well, to show that a button other than the left makes no
    // touch.
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_BUTTON_RIGHT);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL counts rows from the top and the engine from the bottom, so y becomes 360 - 1 - 50 =
    // 309. The drag below to y = 60 gives 299 in the same way.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 309)) << "from the lower-left corner";

    Mouse(SDL_MOUSEMOTION, 120, 60);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 299));

    Mouse(SDL_MOUSEBUTTONUP, 120, 60);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for one frame, and the next frame drops it.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlBackendTest, ADoubleClickRaisesTheTapCount) {
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 100);
    Mouse(SDL_MOUSEBUTTONUP, 200, 100);
    // Press and release arrive in the same poll, and the tap must still be visible for a frame
    // instead of cancelling itself out.
    Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Step();
    // The second press lies 2 pixels across and 1 down from the first and still counts as the same
    // spot. Both presses carry clicks = 1, so the tap count of 2 cannot be a copy of SDL's own
    // click count.
    Mouse(SDL_MOUSEBUTTONDOWN, 202, 101);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
}

TEST_F(SdlBackendTest, TouchScreenFingersGetFingerIdsOfTheirOwn) {
    // SDL's ids 77 and 78 become fingers 1 and 2, in order of arrival. The fractions scale to the
    // window with y turned over: (0.25, 0.5) is (160, 180), and (0.75, 0) at the top edge is (480,
    // 360).
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 78, 0.75f, 0.0f);
    Step();
    ASSERT_NE(FindTouch(1), nullptr);
    ASSERT_NE(FindTouch(2), nullptr);
    EXPECT_EQ(FindTouch(1)->position, Vector2(160, 180));
    EXPECT_EQ(FindTouch(2)->position, Vector2(480, 360));
    EXPECT_EQ(FindTouch(0), nullptr) << "finger 0 is the mouse";
    Finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
    Step();
    EXPECT_EQ(FindTouch(2)->position, Vector2(320, 180));
    EXPECT_EQ(FindTouch(1)->phase, TouchPhase::Ended);
    // Finger 1 has to leave the list before its id is free. Finger 2 is still held, so the new SDL
    // finger 79 gets id 1.
    Step();
    Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f);
    Step();
    ASSERT_NE(FindTouch(1), nullptr) << "a new finger takes the free id";
    EXPECT_EQ(FindTouch(1)->phase, TouchPhase::Began);
}

TEST_F(SdlBackendTest, EscapeAndTheBackKeyAreTheBackKeyAndLettersAreLetters) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_a, KeyCode::A},
                 {SDLK_i, KeyCode::I},
                 {SDLK_z, KeyCode::Z}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        Key(SDL_KEYDOWN, c.sdl);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        Key(SDL_KEYDOWN, c.sdl, true);  // the key repeating while held
        // The repeat and the release reach the engine in one frame: the repeat must not count as a
        // new press, while the release must show. Ending with the key up also lets the two Escape
        // cases follow one another cleanly.
        Key(SDL_KEYUP, c.sdl);
        Step();
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKeyUp(c.key));
    }
    // Space and 1 are keys the engine has no use for. Scanning the codes from Escape to Z shows
    // that they are not mistaken for another key.
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_1);
    Step();
    for (int k = static_cast<int>(KeyCode::Escape); k <= static_cast<int>(KeyCode::Z); ++k)
        EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(k))) << k;
}

TEST_F(SdlBackendTest, TheWindowsCloseButtonQuitsTheGame) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // Queuing the event changes nothing yet; the quit flag is raised when the backend polls.
    EXPECT_FALSE(Application::isQuitting());
    backend->PollEvents();
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(SdlBackendTest, ResizingTheWindowResizesTheScreen) {
    SDL_SetWindowSize(backend->window(), 800, 600);
    backend->PollEvents();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
}

TEST_F(SdlBackendTest, AScreenshotIsAPngOfTheFrame) {
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    // The scene holds no objects, so the background colour fills the whole picture and a single
    // pixel is enough to check.
    camera->backgroundColor = Color(1, 0, 0);
    backend->Present();
    const std::string path = Application::persistentDataPath() + "/window.png";
    std::string error;
    ASSERT_TRUE(backend->Screenshot(path, &error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 360);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*static_cast<Uint32*>(png->pixels), png->format, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    SDL_FreeSurface(png);
    // The folder does not exist, so the file cannot be written, and the message has to name the
    // path that failed.
    EXPECT_FALSE(backend->Screenshot("/no/such/folder/shot.png", &error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

TEST_F(SdlBackendTest, WithATargetFrameRateFramesAreAtLeastThatFarApart) {
    Application::targetFrameRate = 25;
    // The first call starts the clock and its result is ignored, since it measures from a moment
    // before the target was set. After that, 25 frames a second means at least 0.04 s, less 0.0001
    // s for rounding.
    backend->NextFrameTime();
    for (int i = 0; i < 3; ++i) EXPECT_GE(backend->NextFrameTime(), 1.0 / 25 - 1e-4);
}

TEST(SdlBackendOpenTest, WithNoDisplayOpeningSaysSoAndSuggestsHeadless) {
    // Override priority makes the hint win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-display", SDL_HINT_OVERRIDE);
    std::unique_ptr<Backend> backend = CreateSdlBackend();
    std::string error;
    const bool opened = backend->Open(BackendOptions{}, &error);
    // The hint is process-wide, so the result is kept in a variable and the hint reset before
    // anything is checked.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

TEST(SdlBackendOpenTest, SdlsWindowlessFallbackDriversCountAsNoDisplayUnlessAskedFor) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "this machine has a display";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A copy is taken because the pointer from getenv may no longer be valid once the variable is
    // unset.
    const std::string saved = asked ? asked : "";
    unsetenv("SDL_VIDEODRIVER");
    std::unique_ptr<Backend> backend = CreateSdlBackend();
    std::string error;
    const bool opened = backend->Open(BackendOptions{}, &error);
    // Close is called whether or not Open succeeded, so a backend that failed to open has to
    // accept it.
    backend->Close();
    if (!saved.empty()) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    if (opened) GTEST_SKIP() << "SDL found a display of another kind";
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

// The scripted runner's screenshot in a headless run: a red box seen by the main camera and a
// green sprite of the UI, checked in the saved picture.
TEST(HeadlessScreenshotTest, HeadlessRunsDrawTheirScreenshotsOffScreen) {
    Engine::Instance().Reset();
    UseDummySdlDrivers();
    HeadlessBackend headless;
    BackendOptions options;
    options.width = 640;
    options.height = 360;
    std::string error;
    ASSERT_TRUE(headless.Open(options, &error));
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = Color(0, 0, 1);
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({-2, 0, 0});
    MeshRenderer* r = box->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Builtin(Mesh::Primitive::Box));
    // An unlit material shows its colour unchanged by light, so the box can be compared with pure
    // red.
    r->SetSharedMaterial(std::make_shared<Material>("Red", "Unlit"));
    r->sharedMaterial()->SetColor(Color::red());
    UIRoot* root = UIRoot::Create();
    GameObject* screen = GameObject::Create("Screen", root->uiParent.get());
    UISprite* sprite = screen->AddComponent<UISprite>();
    sprite->spriteName = "white";
    sprite->color = Color::green();
    sprite->width = sprite->height = 100;
    screen->transform()->SetLocalPosition(Vector3(300, 200, 0));  // UI units of a 720-high screen

    const std::string path = Application::persistentDataPath() + "/headless.png";
    ASSERT_TRUE(headless.Screenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded picture may have another pixel layout. Converting it to 32-bit ARGB lets the
    // lambda below take the channels out with fixed shifts.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(png->w, 640);
    EXPECT_EQ(png->h, 360);
    // A pixel counted from the lower-left corner, as the engine counts them.
    auto at = [&](Vector2 p) {
        // Rows in the surface run downward, so y = 20 is row 360 - 1 - 20 = 339. The pitch is in
        // bytes and a pixel takes four, hence the division when indexing.
        const int x = static_cast<int>(p.x), y = png->h - 1 - static_cast<int>(p.y);
        const Uint32 v = static_cast<const Uint32*>(png->pixels)[y * png->pitch / 4 + x];
        return SDL_Color{static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8),
                         static_cast<Uint8>(v), 255};
    };
    // The places to look at come from the camera's projection and the sprite's own rectangle, so
    // the picture is checked against the engine's idea of where things are. At half a pixel per UI
    // unit the sprite's centre is (320 + 150, 180 + 100) = (470, 280).
    const Vector3 boxPixel = camera->WorldToScreenPoint(box->transform()->position());
    EXPECT_TRUE(SameColor(at({boxPixel.x, boxPixel.y}), 255, 0, 0));
    EXPECT_TRUE(SameColor(at(sprite->screenRect().center()), 0, 255, 0));
    EXPECT_TRUE(SameColor(at({600, 20}), 0, 0, 255));
    SDL_FreeSurface(png);
    CloseOffscreenGl();
    Engine::Instance().Reset();
    Screen::SetResolution(1280, 720);
}
}  // namespace
