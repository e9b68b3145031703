#pragma once
#include <memory>
#include <string>

class GameObject;

// Shared by an engine object and every weak reference to it; cleared when the object is
// destroyed so references can tell.
struct LifeToken {
    bool alive = true;
};

// Base of everything the engine owns: game objects and their components.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // False once the engine has destroyed the object (at the end of the frame of Destroy).
    bool alive() const { return life_->alive; }
    // True from the call of Destroy until the object is gone.
    bool destroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

    // Destroys a game object (with everything under it) or a component at the end of the
    // current frame. Destroying twice, or destroying nothing, is harmless.
    static void Destroy(Object* obj);
    // Destroys at once; only for the engine and tests (never inside a hook of the object).
    static void DestroyImmediate(Object* obj);
    // Keeps the object's root (and everything under it) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

  protected:
    friend class Engine;
    std::shared_ptr<LifeToken> life_;
    int instanceId_;
    bool destroyRequested_ = false;
};
