#include "content/Content.h"
#include "platform/runtime/SceneManager.h"

namespace Content {
void RegisterMenuScene() {
    SceneManager::Register(2, "Menu", [] {});
}
}  // namespace Content
