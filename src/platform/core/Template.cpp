/*
 * Keeps named factories in one shared map and turns a factory into live objects. Each way of
 * instantiating goes through the same stages: build while the world's build is open, attach to the
 * parent, place, and last call World::FinishBuild. The hooks run in that last step, so they find
 * the hierarchy already parented and placed.
 */
#include "platform/core/Template.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/runtime/Debug.h"

namespace {
std::map<std::string, std::unique_ptr<Template>>& library() {
    static std::map<std::string, std::unique_ptr<Template>> lib;
    return lib;
}

// Objects that World::NewObject makes between BeginBuild and EndBuild stay unconstructed, which
// holds their hooks back until FinishBuild.
GameObject* buildDetached(const Template* tmpl) {
    World& world = World::Instance();
    world.BeginBuild();
    GameObject* root = tmpl->Build();
    world.EndBuild();
    return root;
}
}  // namespace

// The returned pointer holds until the same name is registered again, which replaces and frees the
// earlier template.
const Template* Template::Register(std::string name, BuildFn build) {
    auto& lib = library();
    auto t = std::make_unique<Template>(name, std::move(build));
    const Template* raw = t.get();
    lib[name] = std::move(t);
    return raw;
}

const Template* Template::Find(const std::string& name) {
    auto it = library().find(name);
    return it == library().end() ? nullptr : it->second.get();
}

namespace {
// Builds a template and hangs it under `parent`, ready to be placed; none without a template.
GameObject* buildUnder(const Template* tmpl, Transform* parent) {
    if (!tmpl) {
        Debug::LogError("Instantiate: no template");
        return nullptr;
    }
    GameObject* root = buildDetached(tmpl);
    if (root && parent) root->transform()->SetParent(parent, false);
    return root;
}
}  // namespace

GameObject* Instantiate(const Template* tmpl, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    GameObject* root = buildUnder(tmpl, parent);
    if (!root) return nullptr;
    // Position and rotation are world values, so they are set once the parent is attached and
    // converted against it.
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    World::Instance().FinishBuild(root);
    return root;
}

namespace {
// Switches off each object in the tree by itself, not just the root.
void SwitchOffBelow(GameObject* go) {
    go->SetActive(false);
    for (Transform* child : go->transform()->children()) SwitchOffBelow(child->gameObject());
}
}  // namespace

GameObject* InstantiateInactive(const Template* tmpl, Vector3 position, Quaternion rotation) {
    GameObject* root = buildUnder(tmpl, nullptr);
    if (!root) return nullptr;
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    // Still under construction: switching off runs no hook.
    SwitchOffBelow(root);
    World::Instance().FinishBuild(root);
    return root;
}

GameObject* Instantiate(const Template* tmpl, Transform* parent) {
    GameObject* root = buildUnder(tmpl, parent);
    if (root) World::Instance().FinishBuild(root);
    return root;
}
