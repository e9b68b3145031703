/*
 * Keeps the list of enabled renderers, decides when a material is copied, and computes the
 * object's world matrix.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"

SlotList<Renderer>& Renderer::list() {
    // The lambda runs once, so the room is reserved before the first renderer is added.
    static SlotList<Renderer>& entries = []() -> SlotList<Renderer>& {
        static SlotList<Renderer> made([](Renderer* r) -> size_t& { return r->listSlot_; });
        // Room for a full battle's models, blanks included, so that play needs no memory here.
        made.Reserve(8192);
        return made;
    }();
    return entries;
}

const std::vector<Renderer*>& Renderer::all() {
    return list().Items();
}

void Renderer::EngineEnabled() {
    list().Add(this);
}

void Renderer::EngineDisabled(bool) {
    list().Remove(this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Makes the next material() call copy again, even if an own copy was held before.
    ownsMaterial_ = false;
}

void Renderer::SetOwnMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Owning nothing is not recorded.
    ownsMaterial_ = material_ != nullptr;
}

std::shared_ptr<Material> Renderer::OwnCopy(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->SetName(source.name() + " (Instance)");
    return copy;
}

Material* Renderer::material() {
    if (!material_) return nullptr;
    if (!ownsMaterial_) {
        material_ = OwnCopy(*material_);
        ownsMaterial_ = true;
    }
    return material_.get();
}

Matrix4x4 Renderer::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(transform()->localPosition(), transform()->localRotation(),
                                 transform()->localScale());
    // Each parent multiplies from the left, so it acts after its child: under an unrotated parent
    // at x = 10 with scale 2, a child at x = 1 lands at 12.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return m;
}
