#include "content/Content.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/runtime/SceneManager.h"

namespace Content {
void RegisterBattleScene() {
    SceneManager::Register(1, "Battle", [] {
        // The battle camera, behind and above the tank's spawn point, looking down at the field.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 30, -22});
        cam->transform()->SetEulerAngles({55, 0, 0});
        cam->AddComponent<Camera>()->fieldOfView = 45;
    });
}
}  // namespace Content
