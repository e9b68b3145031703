/*
 * Changes two colour properties across all parts of a model, for a timed flash and for a lasting
 * tint. Flash, OnEnable and ChangeColor all go through SetAll, which first asks AllShow whether
 * anything would change, then lets ShareMaterials give the parts their own copies, and only then
 * writes the colour. isFlashing is raised by Flash and lowered at the end of FlashChange or by
 * OnEnable.
 */
#include "battle/effects/MaterialFlash.h"

#include <memory>
#include <utility>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {
constexpr Color kRest{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color kLit{1.0f, 1.0f, 1.0f, 1.0f};

void SetOn(Renderer* r, const char* property, Color value) {
    if (!r) return;
    if (Material* m = r->material()) m->SetColor(property, value);
}
}  // namespace

MaterialFlash::MaterialFlash() {
    RegisterMethod("Flash", &MaterialFlash::Flash);
    RegisterMethod("ChangeColor", &MaterialFlash::ChangeColor);
}

// Parts showing paints A, A and B end up with two copies: the first part makes a copy of A, the
// second finds A as a source and takes that copy, the third makes a copy of B. Only the total
// number of parts is compared, so a later call does nothing until that total changes.
void MaterialFlash::ShareMaterials() {
    const size_t parts = skinRender.size() + myRender.size();
    if (parts == sharedParts_) return;
    sharedParts_ = parts;
    auto share = [this](Renderer* r) {
        if (!r || !r->sharedMaterial()) return;
        const Material* shown = r->sharedMaterial().get();
        for (const auto& [source, copy] : copies_) {
            if (copy.get() == shown) return;  // shared already
            if (source == shown) {
                r->SetOwnMaterial(copy);
                return;
            }
        }
        copies_.emplace_back(shown, Renderer::OwnCopy(*shown));
        r->SetOwnMaterial(copies_.back().second);
    };
    for (SkinnedMeshRenderer* r : skinRender) share(r);
    for (MeshRenderer* r : myRender) share(r);
}

// Reads the shared material, and counts a missing renderer or material as already showing the
// colour, so such a part never forces a change.
bool MaterialFlash::AllShow(const char* property, Color value) const {
    auto shows = [&](const Renderer* r) {
        return !r || !r->sharedMaterial() || r->sharedMaterial()->GetColor(property) == value;
    };
    for (const SkinnedMeshRenderer* r : skinRender)
        if (!shows(r)) return false;
    for (const MeshRenderer* r : myRender)
        if (!shows(r)) return false;
    return true;
}

void MaterialFlash::SetAll(const char* property, Color value) {
    // A change that changes nothing makes no copies either: a model taken out of its pool at
    // rest goes on showing the paints it was given until its first flash or tint.
    if (AllShow(property, value)) return;
    ShareMaterials();
    for (SkinnedMeshRenderer* r : skinRender) SetOn(r, property, value);
    for (MeshRenderer* r : myRender) SetOn(r, property, value);
}

void MaterialFlash::OnEnable() {
    isFlashing = false;
    SetAll("_Color1", kRest);
}

void MaterialFlash::Flash() {
    if (isFlashing || !gameObject()->activeInHierarchy()) return;
    isFlashing = true;
    StartCoroutine(FlashChange());
}

Coroutine MaterialFlash::FlashChange() {
    SetAll("_Color1", kLit);
    co_await WaitForSeconds{0.1f};
    SetAll("_Color1", kRest);
    isFlashing = false;
}

void MaterialFlash::ChangeColor(int index) {
    if (index < 0 || index >= static_cast<int>(colors.size())) return;
    SetAll("_Color", colors[static_cast<size_t>(index)]);
}
