#pragma once
#include "platform/physics/Collider.h"

// A ball of `radius` around the centre; the radius scales with the largest axis of the object.
class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    btCollisionShape* CreateShape(Vector3 scale) const override;

  private:
    float radius_ = 0.5f;
};
