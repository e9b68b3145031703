#include "platform/render/RenderSettings.h"

#include "platform/render/RenderSystem.h"

namespace {
Color ambient = RenderSettings::kDefaultAmbientLight;
}  // namespace

Color RenderSettings::ambientLight() {
    return ambient;
}

void RenderSettings::SetAmbientLight(Color color) {
    RenderSystem::Instance();  // puts it back at the engine reset
    ambient = color;
}
