#include "platform/render/RenderSystem.h"

#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Time.h"

RenderSystem& RenderSystem::Instance() {
    static RenderSystem system;
    return system;
}

RenderSystem::RenderSystem() {
    Engine::Instance().AddSystem(this);
}

void RenderSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    stepping_ = true;
    // Indexes: a step may enable more (stepped from this frame on) or disable some (blanked).
    auto& animations = Animation::list();
    for (size_t i = 0; i < animations.size(); ++i)
        if (animations[i]) animations[i]->Step(dt, real);
    auto& emitters = ParticleSystem::list();
    for (size_t i = 0; i < emitters.size(); ++i)
        if (emitters[i]) emitters[i]->Step(dt);
    stepping_ = false;
    if (dirty_) {
        animations.erase(std::remove(animations.begin(), animations.end(), nullptr),
                         animations.end());
        emitters.erase(std::remove(emitters.begin(), emitters.end(), nullptr), emitters.end());
        dirty_ = false;
    }
}

void RenderSystem::Reset() {
    RenderSettings::SetAmbientLight(RenderSettings::kDefaultAmbientLight);
}
