#pragma once
#include "platform/physics/Collider.h"

// A capsule around the centre: `height` is its whole length including the two round ends, along
// the local axis `direction` (0 x, 1 y, 2 z). A height below twice the radius makes a ball.
class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

  protected:
    btCollisionShape* CreateShape(Vector3 scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};
