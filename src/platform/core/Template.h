#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class GameObject;
class Transform;

// A factory that builds a fresh object hierarchy with its field values set (what an editor
// would call a prefab). Fields that name a template hold a `const Template*`.
class Template {
  public:
    using BuildFn = std::function<GameObject*()>;
    Template(std::string name, BuildFn build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    // Builds the hierarchy inside an open world build (no hooks run yet). Used by Instantiate.
    GameObject* Build() const { return build_(); }

    // The library of named templates that content registers.
    static const Template* Register(std::string name, BuildFn build);
    static const Template* Find(const std::string& name);

  private:
    std::string name_;
    BuildFn build_;
};

// Builds a template, places it (world position and rotation, under `parent` if given), then
// runs the creation and enabling hooks of everything in it that is active.
GameObject* Instantiate(const Template* tmpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Builds a template at a world position and rotation, switched off with everything under it,
// so that nothing in it is created or enabled (no hook runs, nothing joins the physics or the
// drawing) until it is switched on.
GameObject* InstantiateInactive(const Template* tmpl, Vector3 position, Quaternion rotation);
// Builds a template under `parent` keeping the template's own local placement.
GameObject* Instantiate(const Template* tmpl, Transform* parent = nullptr);
