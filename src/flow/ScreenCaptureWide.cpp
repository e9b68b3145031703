/*
 * Names screenshots after the screen's shape and saves them on a timer or a key press. Update
 * works the shape out again each frame, so a resized window gets the right name on its next
 * capture.
 */
#include "flow/ScreenCaptureWide.h"

#include <array>

#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/ScreenCapture.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"

const char* ScreenCaptureWide::ShapeName(int width, int height) {
    // Dividing as floats keeps the fraction: 1920 x 1080 gives about 1.78, a Phone, and 2048 x
    // 1536 about 1.33, a Tablet.
    const float r = static_cast<float>(width) / static_cast<float>(height);
    if (r >= 2.0f) return "PhoneX";
    if (r >= 1.55f) return "Phone";
    return "Tablet";
}

void ScreenCaptureWide::Update() {
    const std::string shape = ShapeName(Screen::width(), Screen::height());
    elapsed += Time::deltaTime();
    if (elapsed >= captureInterval) {
        Capture(std::to_string(captureIndex) + "_" + shape + ".png");
        // Restarting from zero drops the overshoot, so timed captures come at least one interval
        // apart.
        elapsed = 0.0f;
        captureIndex += 1;
    }
    if (Input::GetKeyDown(KeyCode::I)) Capture("Icon1024.png");
    if (Input::GetKeyDown(KeyCode::J)) Capture("FratureImage.png");
    static const std::array<KeyCode, 8> kKeys = {KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::D,
                                                 KeyCode::E, KeyCode::F, KeyCode::G, KeyCode::H};
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (Input::GetKeyDown(kKeys[i])) Capture(std::to_string(i + 1) + "_" + shape + ".png");
}

void ScreenCaptureWide::Capture(const std::string& fileName) {
    const std::string path = Application::persistentDataPath() + "/" + fileName;
    std::string error;
    if (!ScreenCapture::Save(path, &error))
        Debug::LogWarning("ScreenCaptureWide: " + path + " was not saved: " + error);
}
