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
    // Frees what is left at exit, without hooks.
    ~World();

    // Every live object, in creation order.
    const std::vector<GameObject*>& Objects() const {
        Compact();
        return objects_;
    }
    int objectCount() const {
        Compact();
        return static_cast<int>(objects_.size());
    }

    // What becomes of the objects' memory when everything is destroyed at once.
    enum class Memory {
        Free,  // freed, object by object
        // Left for the end of the process to give back: at the program's end freeing thousands
        // of objects one by one is work for nothing. The objects stay reachable (a leak check
        // does not count them) but read as destroyed through every reference.
        LeaveToExit,
    };
    // Destroys everything (disabling and destruction hooks included) and forgets all state.
    void Clear(Memory memory = Memory::Free);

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
    void Release(GameObject* obj);
    bool ParentActive(const GameObject* obj) const;
    // Closes the gaps that released objects left in the list (their slots are blanked at once,
    // so a release costs the same however many objects there are).
    void Compact() const;

    // Every object the world owns, in creation order; a released object leaves a blank slot
    // until the next Compact.
    mutable std::vector<GameObject*> objects_;
    mutable size_t blanks_ = 0;
    // Deferred destructions, each with the object's life token taken when it was asked for, so
    // a request for an object that went with another one is passed over, never followed.
    struct DestroyRequest {
        Object* object;
        std::shared_ptr<LifeToken> token;
    };
    std::vector<DestroyRequest> destroyQueue_;
    std::vector<DestroyRequest> destroyBatch_;
    int buildDepth_ = 0;
    Memory release_ = Memory::Free;  // what Release does with an object's memory
};
