/*
 * Start sets the material's texture scale and offset once; Update then rewrites its colour with a
 * falling alpha until the object goes back to the pool. OnEnable restores the opacity alone.
 */
#include "battle/effects/TexAnima.h"

#include "battle/ObjectBuffer.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

TexAnima::TexAnima() {
    RegisterMethod("DestroyThis", &TexAnima::DestroyThis);
}

Material* TexAnima::DecalMaterial() const {
    Renderer* renderer = GetComponentInChildren<Renderer>(true);
    return renderer ? renderer->material() : nullptr;
}

void TexAnima::Start() {
    cellIndex = Random::Range(0, 9);
    if (Material* material = DecalMaterial()) {
        material->SetMainTextureScale(Vector2(0.33f, 0.33f));
        // Offsets count from the bottom of the texture, so the top row starts at 0.34 + 0.33. Cell
        // 5 is column 2 of row 1 and gets (0.66, 0.34).
        material->SetMainTextureOffset(
            Vector2(0.33f * static_cast<float>(cellIndex % 3),
                    1.0f - 0.33f - 0.33f * static_cast<float>(cellIndex / 3)));
    }
}

void TexAnima::OnEnable() {
    alpha = 1.0f;
}

void TexAnima::Update() {
    alpha -= 0.1f * Time::deltaTime();
    if (alpha <= 0.0f) {
        alpha = 0.0f;
        DestroyThis();
    }
    if (Material* material = DecalMaterial()) material->SetColor(Color(1.0f, 1.0f, 1.0f, alpha));
}

void TexAnima::DestroyThis() {
    ObjectBuffer::DestroyBufferObject(gameObject());
}
