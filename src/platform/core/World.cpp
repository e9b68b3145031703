/*
 * Owns the game objects and drives their life: creation, activation, deactivation and destruction,
 * with the component hooks run in a fixed order. Objects made during a build wait, unconstructed,
 * until FinishBuild activates them. Destroy requests are queued and carried out by FlushDestroyed.
 * Since a hook can change nearly anything, the code loops by index, sets its flags before calling
 * out, and checks life tokens before touching an object again. Released objects leave blanks in
 * the list, which Compact closes up.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/GameObject.h"

World& World::Instance() {
    static World world;
    return world;
}

World::~World() {
    // Objects still here are deleted without any hooks; deleting a blank does nothing.
    for (GameObject* go : objects_) delete go;
}

GameObject* World::NewObject(std::string name, Transform* parent) {
    // Holds the object until the list has taken it, so that a failing push_back does not leak it.
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    objects_.push_back(owned.get());
    GameObject* go = owned.release();
    go->worldSlot_ = objects_.size() - 1;
    go->name_ = std::move(name);
    // During a build this stays false, and the activation below is skipped until FinishBuild.
    go->constructed_ = !building();
    if (parent) {
        // Linked directly rather than through SetParent: a new object has no earlier placement to
        // keep and no active state to compare.
        go->transform_.parent_ = parent;
        go->transform_.Touch();
        parent->children_.push_back(&go->transform_);
        go->layer_ = parent->gameObject()->layer();
    }
    if (go->constructed_ && ParentActive(go)) Activate(go);
    return go;
}

bool World::ParentActive(const GameObject* obj) const {
    const Transform* p = obj->transform_.parent_;
    return !p || p->gameObject()->activeInHierarchy_;
}

void World::FinishBuild(GameObject* root) {
    // Mark the build done first, so hooks that run below see a complete hierarchy.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->constructed_ = true;
        for (Transform* child : go->transform_.children_) stack.push_back(child->gameObject());
    }
    // The last test keeps an object that is already active from being activated twice.
    if (root->activeSelf_ && ParentActive(root) && !root->activeInHierarchy_) Activate(root);
}

// `count` is an index into the object list; entries from there on are considered.
void World::FinishBuildsSince(size_t count) {
    std::vector<GameObject*> tops;
    for (size_t i = count; i < objects_.size(); ++i) {
        GameObject* go = objects_[i];
        if (!go) continue;
        const Transform* p = go->transform_.parent_;
        // Takes only the top of each unfinished tree, since FinishBuild goes through everything
        // below it.
        if (!go->constructed_ && (!p || p->gameObject()->constructed_)) tops.push_back(go);
    }
    // Hooks of one tree may destroy another, so the tokens are taken before any of them runs.
    std::vector<std::shared_ptr<LifeToken>> tokens;
    for (GameObject* go : tops) tokens.push_back(go->lifeToken());
    for (size_t i = 0; i < tops.size(); ++i)
        if (tokens[i]->alive) FinishBuild(tops[i]);
}

// Acts only on a change: an object switched on under an inactive parent is still inactive, so
// nothing runs.
void World::OnActiveChanged(GameObject* obj, bool wasActive) {
    if (!obj->constructed_) return;
    const bool now = obj->activeSelf_ && ParentActive(obj);
    if (now && !wasActive) Activate(obj);
    if (!now && wasActive) Deactivate(obj);
}

void World::OnParentChanged(GameObject* obj, bool wasActive) {
    OnActiveChanged(obj, wasActive);
}

void World::OnComponentAttached(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go->constructed_ || !go->activeInHierarchy_) return;
    auto token = c->lifeToken();
    c->awoken_ = true;
    c->Awake();
    // The token is tested first, because c may be read only while it is alive.
    if (!token->alive || c->destroyed_ || !go->activeInHierarchy_) return;
    if (c->enabled_) EnableComponent(c);
}

void World::OnComponentEnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go->constructed_ || !go->activeInHierarchy_ || c->destroyed_) return;
    if (c->enabled_ && !c->enableCalled_) {
        if (!c->awoken_) {
            // Set before the call, so that a nested change made inside Awake cannot run Awake a
            // second time.
            c->awoken_ = true;
            c->Awake();
            if (!c->enabled_ || !go->activeInHierarchy_) return;
        }
        EnableComponent(c);
    } else if (!c->enabled_ && c->enableCalled_) {
        DisableComponent(c, false);
    }
}

void World::EnableComponent(Component* c) {
    // Set before the hooks, so that a component disabling itself in OnEnable still gets its
    // OnDisable.
    c->enableCalled_ = true;
    c->EngineEnabled();
    c->OnEnable();
}

void World::DisableComponent(Component* c, bool deactivating) {
    // Pairs the hooks: without an earlier enable there is no OnDisable.
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    c->EngineDisabled(deactivating);
    c->OnDisable();
}

void World::Activate(GameObject* go) {
    go->activeInHierarchy_ = true;
    auto token = go->lifeToken();
    // Creation and enabling, component by component. A hook may switch the object off again,
    // add components or destroy things; re-check after every call.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!token->alive || !go->activeInHierarchy_) return;
        }
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
            EnableComponent(c);
            if (!token->alive || !go->activeInHierarchy_) return;
        }
    }
    // Children come after the object's own components, so a parent's Awake and OnEnable run before
    // those of its children. The index is checked afresh each time, as hooks may add or remove
    // children.
    for (size_t i = 0; i < go->transform_.children_.size(); ++i) {
        GameObject* child = go->transform_.children_[i]->gameObject();
        if (child->activeSelf_ && child->constructed_ && !child->activeInHierarchy_) {
            Activate(child);
            if (!token->alive || !go->activeInHierarchy_) return;
        }
    }
}

void World::Deactivate(GameObject* go) {
    // Cleared before the hooks, so that OnDisable already sees the object as inactive.
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->enableCalled_) DisableComponent(c, true);
    }
    // A second pass, so that each component has been disabled before any gets this call.
    for (size_t i = 0; i < go->components_.size(); ++i)
        go->components_[i]->EngineObjectDeactivated();
    for (size_t i = 0; i < go->transform_.children_.size(); ++i) {
        GameObject* child = go->transform_.children_[i]->gameObject();
        if (child->activeInHierarchy_) Deactivate(child);
    }
}

void World::RequestDestroy(Object* obj) {
    // The token outlives the object, which lets the flush recognise a request whose object is
    // already gone, such as a second request for the same game object.
    destroyQueue_.push_back({obj, obj->lifeToken()});
}

void World::FlushDestroyed() {
    // Destroying may call hooks that ask for more destruction; loop until nothing is left.
    while (!destroyQueue_.empty()) {
        // The buffers are kept between frames, so a steady game allocates nothing here.
        std::vector<DestroyRequest>& batch = destroyBatch_;
        batch.clear();
        // Requests made by hooks go into the emptied queue, so the batch does not change while it
        // is being walked.
        batch.swap(destroyQueue_);
        for (const DestroyRequest& r : batch) {
            if (!r.token->alive) continue;
            if (auto* go = dynamic_cast<GameObject*>(r.object))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(r.object))
                DestroyComponent(c);
        }
        batch.clear();
    }
}

void World::DestroyComponent(Component* c) {
    // A transform is part of its game object and cannot be destroyed separately.
    if (c->destroyed_ || dynamic_cast<Transform*>(c)) return;
    GameObject* go = c->gameObject_;
    auto token = c->lifeToken();
    DisableComponent(c, false);
    // Set before the hooks, so that a nested call for the same component returns at once.
    c->destroyed_ = true;
    c->EngineDestroyed();
    // OnDestroy runs only where Awake did; a component that was never active goes without it.
    if (c->awoken_) c->OnDestroy();
    if (!token->alive) return;
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
}

// Runs the destruction hooks from the deepest children up. Nothing is freed yet, so hooks can
// still reach the rest of the tree; Release does the freeing.
void World::DestroyHierarchy(GameObject* go) {
    for (size_t i = 0; i < go->transform_.children_.size(); ++i)
        DestroyHierarchy(go->transform_.children_[i]->gameObject());
    for (auto& c : go->components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        c->EngineDestroyed();
        if (c->awoken_) c->OnDestroy();
    }
}

void World::DestroyNow(GameObject* go) {
    if (!go->alive()) return;
    // Disabling hooks first (everything that was running), then destruction hooks.
    if (go->activeInHierarchy_) Deactivate(go);
    DestroyHierarchy(go);
    if (Transform* p = go->transform_.parent_) {
        auto& s = p->children_;
        s.erase(std::remove(s.begin(), s.end(), &go->transform_), s.end());
        // Cut off from its parent before the release, so that the parent's child list never holds
        // a freed transform.
        go->transform_.parent_ = nullptr;
    }
    Release(go);
}

void World::Release(GameObject* go) {
    // Children first; their transforms point at this one.
    std::vector<Transform*> children = go->transform_.children_;
    for (Transform* child : children) {
        child->parent_ = nullptr;
        Release(child->gameObject());
    }
    go->transform_.children_.clear();
    // Tokens go dead before the memory does, so each Ref to these objects or components reads as
    // none.
    for (auto& c : go->components_) c->life_->alive = false;
    go->transform_.life_->alive = false;
    go->life_->alive = false;
    // Only the object's own entry is blanked, which leaves the positions of the others as they
    // are.
    if (go->worldSlot_ < objects_.size() && objects_[go->worldSlot_] == go) {
        objects_[go->worldSlot_] = nullptr;
        ++blanks_;
        if (release_ == Memory::Free) {
            delete go;
        } else {
            // Never freed, and reachable from here to the end.
            static auto* const left = new std::vector<GameObject*>();
            left->push_back(go);
        }
    }
}

// Keeps the order and renews each slot: A, blank, B, blank, C becomes A, B, C with slots 0, 1, 2.
void World::Compact() const {
    if (blanks_ == 0) return;
    size_t kept = 0;
    for (GameObject* go : objects_) {
        if (!go) continue;
        go->worldSlot_ = kept;
        objects_[kept++] = go;
    }
    objects_.resize(kept);
    blanks_ = 0;
}

void World::DestroySceneObjects() {
    // Gathered before anything is destroyed, because hooks may change the object list. Only the
    // root's persistent flag counts, so children of a persistent root stay.
    std::vector<GameObject*> roots;
    for (GameObject* go : Objects())
        if (!go->transform_.parent_ && !go->persistent_) roots.push_back(go);
    std::vector<std::shared_ptr<LifeToken>> tokens;
    for (GameObject* go : roots) tokens.push_back(go->lifeToken());
    for (size_t i = 0; i < roots.size(); ++i)
        if (tokens[i]->alive) DestroyNow(roots[i]);
}

void World::Clear(Memory memory) {
    release_ = memory;
    // Waiting requests can be dropped, as their objects are about to be destroyed anyway.
    destroyQueue_.clear();
    std::vector<GameObject*> roots;
    for (GameObject* go : Objects())
        if (!go->transform_.parent_) roots.push_back(go);
    std::vector<std::shared_ptr<LifeToken>> tokens;
    for (GameObject* go : roots) tokens.push_back(go->lifeToken());
    for (size_t i = 0; i < roots.size(); ++i)
        if (tokens[i]->alive) DestroyNow(roots[i]);
    // Anything created by the hooks above.
    while (objectCount() > 0) DestroyNow(objects_.back()->transform_.root()->gameObject());
    // Drops the requests that hooks made meanwhile, whose objects are gone by now.
    destroyQueue_.clear();
    buildDepth_ = 0;
    release_ = Memory::Free;
}
