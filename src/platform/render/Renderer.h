#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SlotList.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

// Draws a mesh with a material at its object's place. Data only: the drawing backend draws
// every enabled renderer on an active object (all()) that has a mesh and a material, on the
// layers its camera sees, with localToWorldMatrix() placing the mesh's vertices.
class Renderer : public Behaviour {
  public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The material as set, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one (named "<name>
    // (Instance)") replaces it, so changes reach this renderer only. None when there is none.
    Material* material();
    // Uses `material` itself from now on (as SetSharedMaterial).
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Takes `material` as this renderer's own, the one material() hands out and changes from now
    // on. Several renderers may own one material: a change then reaches each of them.
    void SetOwnMaterial(std::shared_ptr<Material> material);
    // A copy of `source` to be owned, named "<name> (Instance)".
    static std::shared_ptr<Material> OwnCopy(const Material& source);

    // The object's local-to-world placement, scale and parents included.
    Matrix4x4 localToWorldMatrix() const;

    // Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<Renderer*>& all();

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;

  private:
    static SlotList<Renderer>& list();

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    size_t listSlot_ = SlotList<Renderer>::kNone;  // place in all()
};
