/*
 * Gives an enabled flash renderer a new random size and turn each frame of a running battle,
 * optionally after facing it to the main camera.
 */
#include "battle/effects/MuzzleFlashAnimate.h"

#include "flow/UIManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Random.h"

void MuzzleFlashAnimate::Start() {
    cachedTransform = transform();
}

void MuzzleFlashAnimate::Update() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    if (!fireRender || !fireRender->enabled()) return;
    if (tankType == 1)
        if (Camera* cam = Camera::main()) cachedTransform->LookAt(cam->transform()->position());
    const float s = Random::Range(0.5f, 1.5f);
    cachedTransform->SetLocalScale({s, s, s});
    if (rotationAxis == "z") {
        // The angles are read after LookAt, so the random value replaces just one of them and the
        // other two keep the camera facing.
        const Vector3 e = cachedTransform->localEulerAngles();
        cachedTransform->SetLocalEulerAngles({e.x, e.y, Random::Range(0.0f, 90.0f)});
    } else if (rotationAxis == "x") {
        const Vector3 e = cachedTransform->localEulerAngles();
        cachedTransform->SetLocalEulerAngles({Random::Range(0.0f, 90.0f), e.y, e.z});
    }
}
