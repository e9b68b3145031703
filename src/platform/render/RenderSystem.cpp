/*
 * Drives the per-frame stepping of animations and emitters and restores the ambient light. The one
 * instance registers with the engine when first asked for, so code that depends on it calls
 * Instance() beforehand, as enabling an emitter does.
 */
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
    // Indexes: a step may enable more (stepped from this frame on) or disable some (blanked
    // until the walk ends).
    SlotList<Animation>& animations = Animation::list();
    const std::vector<Animation*>& a = animations.Items();
    animations.BeginWalk();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i]) a[i]->Step(dt, real);
    animations.EndWalk();
    // Emitters come second, so one enabled by an animation's step already moves in this frame.
    // They get game time only, whereas animations also receive the unscaled time.
    SlotList<ParticleSystem>& emitters = ParticleSystem::list();
    const std::vector<ParticleSystem*>& e = emitters.Items();
    emitters.BeginWalk();
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i]) e[i]->Step(dt);
    emitters.EndWalk();
}

void RenderSystem::SceneLoading() {
    RenderSettings::SetAmbientLight(RenderSettings::kDefaultAmbientLight);
}

void RenderSystem::Reset() {
    RenderSettings::SetAmbientLight(RenderSettings::kDefaultAmbientLight);
}
