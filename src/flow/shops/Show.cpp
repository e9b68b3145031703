/*
 * Turns a model and shows the weapon and armor parts that fit an upgrade level. A level, given or
 * taken from UserData, becomes a stage, and showOnly leaves just that stage's parts visible.
 */
#include "flow/shops/Show.h"

#include "data/UserData.h"
#include "platform/render/MeshRenderer.h"

namespace {
// The look stage of an upgrade level; -1 for a negative level (no change).
int stageFor(int level) {
    if (level >= 12) return 3;
    if (level >= 8) return 2;
    if (level >= 4) return 1;
    if (level >= 0) return 0;
    return -1;
}

// The member pointer picks weapons or armors, so one loop serves both. All stages go dark first;
// an index outside the list therefore leaves nothing visible.
void showOnly(std::vector<Attribute>& stages, int shown,
              std::vector<MeshRenderer*> Attribute::*parts) {
    for (Attribute& stage : stages)
        for (MeshRenderer* r : stage.*parts)
            if (r) r->SetEnabled(false);
    if (shown < 0 || shown >= static_cast<int>(stages.size())) return;
    for (MeshRenderer* r : stages[static_cast<size_t>(shown)].*parts)
        if (r) r->SetEnabled(true);
}
}  // namespace

void Show::Start() {
    modelTransform = transform();
}

void Show::Update() {
    if (modelTransform) modelTransform->Rotate(0.0f, kDegreesPerSecond * RealTimeDelta(), 0.0f);
}

void Show::WeaponsChange(int level, bool useGiven) {
    const int l = useGiven ? level : UserData::Instance().attribute.weaponsLevel;
    // A negative level gives -1 and keeps the earlier stage.
    if (const int stage = stageFor(l); stage >= 0) weaponStage = stage;
    ChangeWeapons();
}

void Show::ArmorsChange(int level, bool useGiven) {
    const int l = useGiven ? level : UserData::Instance().attribute.armorLevel;
    if (const int stage = stageFor(l); stage >= 0) {
        // Level 7 is stage 1 and gets 0.8, level 8 is stage 2 and gets full size. The weapons are
        // scaled too, so their size follows the armor level.
        const float s = stage >= 2 ? 1.0f : 0.8f;
        if (armors) armors->SetLocalScale({s, s, s});
        if (weapons) weapons->SetLocalScale({s, s, s});
        armorStage = stage;
    }
    ChangeArmor();
}

void Show::ChangeWeapons() {
    showOnly(attribute, weaponStage, &Attribute::weapons);
}

void Show::ChangeArmor() {
    showOnly(attribute, armorStage, &Attribute::armors);
}
