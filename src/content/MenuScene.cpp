#include "content/Content.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/runtime/SceneManager.h"

namespace Content {
void RegisterMenuScene() {
    // The menu screens live under the persistent UI root; the scene itself holds only the main
    // camera, so that scene-bound objects of a stage are gone when a stage is left.
    SceneManager::Register(2, "Menu", [] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 10, -10});
        cam->transform()->SetEulerAngles({45, 0, 0});
        cam->AddComponent<Camera>()->fieldOfView = 45;
    });
}
}  // namespace Content
