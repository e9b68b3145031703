#include "battle/effects/ExploControl.h"

#include "flow/UIManager.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace {
// The longest particle life of the emitter on a template's root object, or a negative value
// when it carries none. The template is built without running anything, looked at and dropped
// again.
float EmitterLife(const Template* tmpl) {
    if (!tmpl) return -1.0f;
    World& world = World::Instance();
    world.BeginBuild();
    GameObject* probe = tmpl->Build();
    world.EndBuild();
    if (!probe) return -1.0f;
    const auto* emitter = probe->GetComponent<ParticleSystem>();
    const float life = emitter ? emitter->longestParticleLife() : -1.0f;
    world.DestroyNow(probe);
    return life;
}
}  // namespace

void ExploControl::Start() {
    if (exploClip) UIManager::PlayMusic(exploClip);
    float life = 0.0f;
    for (const ExplosionPart& part : ambientEmitters) {
        StartCoroutine(InstantiateDelayed(part));
        const float emitterLife = EmitterLife(part.gameObject);
        if (emitterLife >= 0.0f) life = MathUtil::Max(life, part.delay + emitterLife);
    }
    StartCoroutine(DestroyAfter(life + 0.5f));
}

Coroutine ExploControl::InstantiateDelayed(ExplosionPart part) {
    co_await WaitForSeconds{part.delay};
    if (part.gameObject)
        Instantiate(part.gameObject, transform()->position() + Vector3(0.0f, part.yOffset, 0.0f),
                    Quaternion::identity());
}

Coroutine ExploControl::DestroyAfter(float seconds) {
    co_await WaitForSeconds{seconds};
    Object::Destroy(gameObject());
}
