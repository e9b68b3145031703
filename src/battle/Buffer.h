#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;
class Template;

// One pool of the registry (ObjectBuffer): instances of one template made in advance and
// handed out round-robin. An instance is free exactly when its object is inactive.
class Buffer {
  public:
    // Set in the scene: the template every instance is made from, and how many to make.
    const Template* prefab = nullptr;
    int32_t bufferSize = 0;

    // The pre-made instances, filled by Init; never resized.
    std::vector<Ref<GameObject>> objects;
    // Round-robin cursor: the slot at which the next search starts.
    int32_t index = 0;
    // The object examined last by the search.
    Ref<GameObject> obj;
    // Overflow instances ("CanDestroy") made since Init: a pool sized for play makes none.
    int32_t overflowCount = 0;

    // Makes bufferSize instances from prefab, each switched off with everything under it.
    // Called once, when the registry is created.
    void Init();
    // A free instance, inactive: the first inactive one from the cursor on (the cursor then
    // moves past it). When every slot is in use, a new inactive instance named "CanDestroy"
    // that belongs to no slot. None for a pool without a template or without slots.
    GameObject* GetGameObject();

  private:
    GameObject* MakeInstance() const;
};
