#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Message.h"
#include "platform/core/Object.h"

class GameObject;
class Transform;

// Anything attached to a game object. The hooks below are called by the engine:
//   Awake      once, when the object is first active in the hierarchy (inside the creating
//              call for an object created active; after its first activation otherwise);
//   OnEnable   each time the component becomes enabled on an object active in the hierarchy;
//   OnDisable  the reverse of OnEnable: on disabling, on deactivation, before destruction;
//   OnDestroy  once, when the object (or the component) is destroyed, if Awake ran.
class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Messages by name to this component's object (and, for Broadcast, everything below it).
    void SendMessage(std::string_view method, const MessageArg& arg = {}) const;
    void BroadcastMessage(std::string_view method, const MessageArg& arg = {}) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Turns the component on or off (the public form lives on Behaviour).
    void SetEnabledInternal(bool enabled);

    // Engine-side bookkeeping around the hooks above (update lists, timed sequences, physics
    // registration). Called before OnEnable, before OnDisable and before OnDestroy.
    virtual void EngineEnabled() {}
    virtual void EngineDisabled(bool /*deactivating*/) {}
    virtual void EngineDestroyed() {}
    // Called for every component (enabled or not) when its object leaves the active hierarchy.
    virtual void EngineObjectDeactivated() {}
    // Calls this component's handler for a message sent by name; false when it has none.
    virtual bool HandleMessage(std::string_view /*method*/, const MessageArg& /*arg*/) {
        return false;
    }

  private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    bool isBehaviourScript_ = false;
    friend class SteppedBehaviour;
};

// A component that can be switched on and off.
// GetComponent and friends are defined in GameObject.h; include it to use them.
class Behaviour : public Component {
  public:
    void SetEnabled(bool enabled) { SetEnabledInternal(enabled); }
};
