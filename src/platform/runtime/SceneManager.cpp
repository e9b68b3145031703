/*
 * Keeps the scene builders by index and runs one when a scene is loaded. Both load calls go
 * through Engine, which clears the old scene and then calls Build.
 */
#include "platform/runtime/SceneManager.h"

#include <map>

#include "platform/core/World.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"

namespace {
struct SceneEntry {
    std::string name;
    SceneManager::Builder builder;
};
std::map<int, SceneEntry>& scenes() {
    static std::map<int, SceneEntry> s;
    return s;
}
}  // namespace

void SceneManager::Register(int index, std::string name, Builder builder) {
    // Registering an index again replaces its scene.
    scenes()[index] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int index) {
    return scenes().count(index) != 0;
}

const std::string& SceneManager::NameOf(int index) {
    static const std::string none;
    auto it = scenes().find(index);
    return it == scenes().end() ? none : it->second.name;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int index) {
    return Engine::Instance().RequestSceneLoad(index);
}

void SceneManager::LoadScene(int index) {
    Engine::Instance().LoadSceneNow(index);
}

int SceneManager::activeSceneIndex() {
    return active_;
}

void SceneManager::Build(int index) {
    auto it = scenes().find(index);
    // Set before the result is checked, so an unregistered index still becomes the active one,
    // with no objects built.
    active_ = index;
    if (it == scenes().end()) {
        Debug::LogError("scene " + std::to_string(index) + " is not registered");
        return;
    }
    World& world = World::Instance();
    // Everything the builder makes waits for its hooks until the whole scene stands.
    const size_t before = world.objectCount();
    world.BeginBuild();
    it->second.builder();
    world.EndBuild();
    // The count from before the builder ran tells this scene's objects from those kept across the
    // load.
    world.FinishBuildsSince(before);
}
