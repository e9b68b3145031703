#include "platform/ui/ShowFps.h"

#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"
#include "platform/ui/UILabel.h"

void ShowFps::Awake() {
    Application::targetFrameRate = 60;
}

void ShowFps::Start() {
    lastInterval = Time::realtimeAsDouble();
    frames = 0;
}

void ShowFps::OnDisable() {
    // Removed at the end of the frame: destroying objects inside a disabling hook would cut
    // into the deactivation or destruction that is running.
    if (gui) Object::Destroy(gui->gameObject());
}
