#pragma once
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/SteppedBehaviour.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIKit.h"
#include "platform/ui/UIRoot.h"
#include "support/EngineFixture.h"

// Records the messages it is sent by name, with the name of the object they carry.
class UIRecorder : public SteppedBehaviour {
  public:
    std::vector<std::string> log;
    explicit UIRecorder(std::vector<std::string> methods = {"ButtonMessage"}) {
        for (const std::string& m : methods)
            RegisterMessage(m, [this, m](const MessageArg& arg) {
                GameObject* go = arg.asObject();
                log.push_back(go ? m + ":" + go->name() : m);
            });
    }
};

// A fresh engine with a UI root on a 1280 x 720 screen (one pixel per UI unit, so UI point
// (x, y) is pixel (640 + x, 360 + y)), and the kit's hooks cleared.
class UITest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
        ClearHooks();
        Audio::ClearHistory();
        Debug::ClearHistory();
        root = UIRoot::Create();
        uiParent = root->uiParent->gameObject();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ClearHooks();
        Screen::SetResolution(1280, 720);
    }
    static void ClearHooks() {
        UIKit::SetGameStateGetter({});
        UIKit::SetClickSoundPlayer({});
        UIRoot::SetCoverSource({});
        Localization::SetLanguage("");
    }
    // A strip of `bottom` pixels along the bottom of the screen and `top` along its top that
    // something over the UI covers, as a shown banner does.
    static void Cover(float bottom, float top = 0.0f) {
        UIRoot::SetCoverSource([bottom, top] { return UIRoot::Cover{bottom, top}; });
    }

    // An empty screen directly under the UI parent at local z.
    GameObject* MakeScreen(const std::string& name, float z) {
        GameObject* s = GameObject::Create(name, uiParent->transform());
        s->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, z));
        return s;
    }
    // A button: a touch box of `size` at UI position `at` under `parent`, sending
    // "ButtonMessage" to `target` on a click.
    static UIButtonMessage* MakeButton(GameObject* parent, const std::string& name,
                                       Vector2 at = {0, 0}, Vector2 size = {100, 50},
                                       GameObject* target = nullptr) {
        GameObject* b = GameObject::Create(name, parent->transform());
        b->transform()->SetLocalPosition(Vector3(at.x, at.y, 0.0f));
        b->AddComponent<UIBoxCollider>()->size = Vector3(size.x, size.y, 0.0f);
        UIButtonMessage* msg = b->AddComponent<UIButtonMessage>();
        msg->functionName = "ButtonMessage";
        msg->target = target;
        return msg;
    }
    static Vector2 Pixel(float x, float y) { return {640.0f + x, 360.0f + y}; }

    // A finger (the mouse is finger 0) down and up at a pixel: two frames.
    static void Tap(Vector2 pixel, int finger = 0) {
        Input::QueueTouchDown(finger, pixel);
        Input::QueueTouchUp(finger, pixel);
        Frames(2);
    }
    // The back key down and up; it is released in the second frame.
    static void ReleaseBack() {
        Input::QueueKey(KeyCode::Escape, true);
        Input::QueueKey(KeyCode::Escape, false);
        Frames(2);
    }

    UIRoot* root = nullptr;
    GameObject* uiParent = nullptr;
};
