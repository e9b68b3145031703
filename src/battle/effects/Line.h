#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/runtime/SteppedBehaviour.h"

class Mesh;
class MeshRenderer;

// A lightning beam: a textured flat strip between two points with a six-frame texture
// animation (frames stacked from the top of the texture down). Its head runs from point[0]
// to point[1] at 180 units a second ("move1"), then the beam stays stretched between them
// and fades out over 2/3 s ("move2") and destroys itself. It goes at once when either end
// is gone or inactive. Made at the world origin with no rotation, so that world positions
// serve as mesh positions; only the electricity shot's chain makes one.
class Line : public SteppedBehaviour {
  public:
    // The two ends, set by the creator: where the beam starts and where it goes.
    std::array<Ref<Transform>, 2> point{};
    bool moveOver = false;  // the head has reached point[1]
    std::array<Vector3, 4> vertices{};
    std::array<Vector2, 4> uvs{Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
    std::array<int, 6> triangles{2, 0, 3, 3, 0, 1};
    // The object's mesh holder (in this engine the renderer holds the mesh).
    MeshRenderer* meshFilter = nullptr;
    // The tail and the head of the beam: two marker objects "point1" and "point2".
    Ref<Transform> startPoint;
    Ref<Transform> endPoint;
    std::string moveState = "move1";
    float alpha = 1.0f;
    MeshRenderer* lineRender = nullptr;
    int32_t frameIndex = 0;
    float frameTimer = 0.0f;

    // Destroys the beam's object and its two markers.
    void DestroyThis();
    // One step of the texture animation: the next frame every 0.1 s.
    void Offset();
    // The strip's corners: point[0] - side, point[0] + side, point[1] - side, point[1] + side.
    void ChangeMesh(Vector3 side);

  protected:
    // First activation: the two markers 2 units above point[0], the mesh and its strip layout.
    void Start() override;
    // Each frame, in every game state: the run of the head or the fade, the texture frame and
    // the strip.
    void Update() override;

  private:
    std::shared_ptr<Mesh> mesh_;
};
