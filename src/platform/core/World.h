#pragma once
#include <memory>
#include <string>
#include <vector>

class Component;
class GameObject;
class Object;
struct LifeToken;
class Transform;

// Owns every live game object and runs the object lifecycle: creation hooks when an object
// first becomes active, enabling and disabling as objects and components switch, deferred
// destruction at the end of the frame, and builds (templates and scenes) whose hooks wait
// until the whole build is placed.
class World {
  public:
    static World& Instance();

    // Every live object, in creation order.
    const std::vector<GameObject*>& Objects() const { return objects_; }
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // Destroys everything (disabling and destruction hooks included) and forgets all state.
    void Clear();

    // Builds: objects created while a build is open are not active until FinishBuild.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild() { --buildDepth_; }
    bool building() const { return buildDepth_ > 0; }
    // Marks everything below `root` as built and, if it is active in the hierarchy, runs the
    // creation and enabling hooks.
    void FinishBuild(GameObject* root);
    // FinishBuild for every top of a build among the objects created after the first `count`
    // (a root, or an object hung under something that was already built).
    void FinishBuildsSince(size_t count);

    // Objects asked to be destroyed this frame go at the end of the frame.
    void RequestDestroy(Object* obj);
    // Destroys what was requested (called by the frame loop at the end of each frame).
    void FlushDestroyed();
    // Destroys an object and everything under it at once.
    void DestroyNow(GameObject* obj);
    // Destroys every root object that is not kept across scene loads.
    void DestroySceneObjects();

    // Lifecycle steps the engine types call.
    GameObject* NewObject(std::string name, Transform* parent);
    void OnActiveChanged(GameObject* obj, bool wasActiveInHierarchy);
    void OnParentChanged(GameObject* obj, bool wasActiveInHierarchy);
    void OnComponentAttached(Component* c);
    void OnComponentEnabledChanged(Component* c);

  private:
    void Activate(GameObject* obj);
    void Deactivate(GameObject* obj);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c, bool deactivating);
    void DestroyHierarchy(GameObject* obj);
    void DestroyComponent(Component* c);
    // Marks an object and everything under it as gone and notes them in released_.
    void Release(GameObject* obj);
    // Drops the objects noted from `first` on from the lists and deletes them.
    void Forget(size_t first);
    bool ParentActive(const GameObject* obj) const;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> objects_;
    std::vector<Object*> destroyQueue_;
    std::vector<Object*> destroyBatch_;
    std::vector<std::shared_ptr<LifeToken>> destroyTokens_;
    std::vector<GameObject*> released_;
    // Up to this many objects released at once are looked up one by one.
    static constexpr size_t kFewReleased = 16;
    int buildDepth_ = 0;
};
