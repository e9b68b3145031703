/*
 * Passes each save to the provider the backend set; without one it returns false, with a message
 * when error is given.
 */
#include "platform/runtime/ScreenCapture.h"

namespace {
ScreenCapture::Provider& provider() {
    static ScreenCapture::Provider p;
    return p;
}
}  // namespace

bool ScreenCapture::Save(const std::string& path, std::string* error) {
    if (provider()) return provider()(path, error);
    if (error) *error = "no backend to take screenshots";
    return false;
}

void ScreenCapture::SetProvider(Provider p) {
    provider() = std::move(p);
}
