/*
 * Plays short hit effects from templates and reuses one emitter per template where it can. Burst
 * looks the template up in the static list behind shared() and takes one of three ways: emit from
 * the kept emitter, instantiate anew, or instantiate and decide whether this object becomes the
 * kept one. That decision is stored in the entry, so later calls follow it.
 */
#include "battle/effects/HitSparks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/ParticleSystem.h"

std::vector<HitSparks::Shared>& HitSparks::shared() {
    static std::vector<Shared> list;
    return list;
}

void HitSparks::Burst(const Template* effect, Vector3 position, Quaternion rotation) {
    if (!effect) return;
    Shared* entry = nullptr;
    for (Shared& s : shared())
        if (s.effect == effect) entry = &s;
    // An entry whose emitter is gone falls through to the creation below, which refills the same
    // entry instead of adding a second.
    if (entry && entry->shareable && entry->emitter) {
        auto* ps = entry->emitter->GetComponent<ParticleSystem>();
        if (ps && entry->emitter->activeInHierarchy()) {
            ps->Emit(ps->burst, position, rotation);
            return;
        }
    }
    if (entry && !entry->shareable) {
        Instantiate(effect, position, rotation);
        return;
    }
    // The first burst of this template in this scene: made as it is, and kept when it can be
    // shared.
    GameObject* go = Instantiate(effect, position, rotation);
    if (!go) return;
    if (!entry) {
        shared().push_back(Shared{effect, nullptr, true});
        entry = &shared().back();
    }
    auto* ps = go->GetComponent<ParticleSystem>();
    const bool alone = ps && go->components().size() == 1 && go->transform()->childCount() == 0;
    entry->shareable = alone && ps->burst > 0;
    if (!entry->shareable) return;
    entry->emitter = go;
    ps->destroyWhenDone = false;
    // With a burst of 20 this allows 20 * 64 = 1280 live particles.
    ps->maxParticles = ps->burst * kBurstsAtOnce;
    ps->Emit(0);  // makes room for them all now
}
