#pragma once
#include "platform/physics/Collider.h"

// A box of `size` (full edge lengths along the object's local axes) around the centre.
class BoxCollider : public Collider {
  public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

  protected:
    btCollisionShape* CreateShape(Vector3 scale) const override;

  private:
    Vector3 size_ = Vector3::one();
};
