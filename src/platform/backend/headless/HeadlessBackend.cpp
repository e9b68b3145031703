/*
 * Sets the screen to the requested size without opening a window, and hands screenshots to the
 * function held by offscreenScreenshot(), when there is one.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/runtime/Screen.h"

bool HeadlessBackend::Open(const BackendOptions& options, std::string*) {
    Screen::SetResolution(options.width, options.height);
    return true;
}

bool HeadlessBackend::Screenshot(const std::string& path, std::string* error) {
    const auto& shot = offscreenScreenshot();
    if (!shot) {
        if (error) *error = "screenshots need the drawing backend, which this build does not have";
        return false;
    }
    bool noContext = false;
    const bool saved = shot(path, error, &noContext);
    // Only a missing context marks drawing as unavailable; other failures just return false.
    if (noContext) SetDrawingUnavailable();
    return saved;
}
