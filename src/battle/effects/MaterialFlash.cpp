#include "battle/effects/MaterialFlash.h"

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

void MaterialFlash::SetAll(const char* property, Color value) {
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
