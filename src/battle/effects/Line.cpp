/*
 * Draws a beam as a four-corner mesh and steps it through a run, a fade and its own destruction.
 * Start makes two marker objects and the mesh; Update moves the markers by moveState, then has
 * Offset pick the texture frame and ChangeMesh rebuild the corners. The markers supply only the
 * beam's direction, while the corners are taken from the two entries of point. DestroyThis must
 * remove the markers too, since they are separate objects.
 */
#include "battle/effects/Line.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Time.h"

namespace {
bool EndPresent(const Ref<Transform>& end) {
    return end && end->gameObject()->activeInHierarchy();
}
}  // namespace

void Line::Start() {
    const Vector3 at =
        (point[0] ? point[0]->position() : Vector3::zero()) + Vector3(0.0f, 2.0f, 0.0f);
    startPoint = GameObject::Create("point1")->transform();
    endPoint = GameObject::Create("point2")->transform();
    startPoint->SetPosition(at);
    endPoint->SetPosition(at);
    meshFilter = GetComponent<MeshRenderer>();
    lineRender = meshFilter;
    if (meshFilter) {
        mesh_ = std::make_shared<Mesh>("Line");
        mesh_->SetUV(std::vector<Vector2>(uvs.begin(), uvs.end()));
        mesh_->SetTriangles(std::vector<int>(triangles.begin(), triangles.end()));
        meshFilter->SetMesh(mesh_);
    }
}

void Line::Update() {
    // This check has to stay first, because both ends are dereferenced without a further test
    // below.
    if (!EndPresent(point[0]) || !EndPresent(point[1])) {
        DestroyThis();
        return;
    }
    const float dt = Time::deltaTime();
    const Vector3 from = point[0]->position();
    const Vector3 to = point[1]->position();
    if (moveState == "move1") {
        startPoint->SetPosition(from);
        // The turn comes before the step, which moves along forward(); at 0.01 s a frame the step
        // is 1.8 units.
        endPoint->LookAt(to);
        endPoint->SetPosition(endPoint->position() + endPoint->forward() * (180.0f * dt));
        if (Vector3::Distance(endPoint->position(), to) <= 3.0f) {
            moveOver = true;
            moveState = "move2";
        }
    } else if (moveState == "move2") {
        startPoint->SetPosition(from);
        endPoint->SetPosition(to);
        alpha -= 1.5f * dt;
        if (alpha <= 0.0f) {
            // Update still runs on after DestroyThis, so the clamp keeps the colour set below from
            // getting a negative alpha.
            alpha = 0.0f;
            DestroyThis();
        }
        if (lineRender)
            if (Material* m = lineRender->material()) m->SetColor(Color(1, 1, 1, alpha));
    }
    Offset();
    const Vector3 along = (endPoint->position() - startPoint->position()).normalized();
    // The cross product with up is a level side vector of length 1 for a level beam, making the
    // strip 2 units wide; a steeper beam gets a shorter vector and a narrower strip.
    ChangeMesh(Vector3::Cross(along, Vector3::up()));
}

void Line::Offset() {
    frameTimer += Time::deltaTime();
    if (frameTimer <= 0.1f) return;
    frameTimer = 0.0f;
    frameIndex = frameIndex >= 5 ? 0 : frameIndex + 1;
    if (!lineRender) return;
    if (Material* m = lineRender->material()) {
        m->SetMainTextureScale({1.0f, 1.0f / 6.0f});
        // Frame 0 gets offset 5/6, the top sixth of the texture, and frame 5 gets 0, the bottom
        // sixth.
        m->SetMainTextureOffset({0.0f, 1.0f - 1.0f / 6.0f - static_cast<float>(frameIndex) / 6.0f});
    }
}

void Line::ChangeMesh(Vector3 side) {
    if (!point[0] || !point[1]) return;
    const Vector3 a = point[0]->position();
    const Vector3 b = point[1]->position();
    vertices = {a - side, a + side, b - side, b + side};
    if (mesh_) mesh_->SetVertices(std::vector<Vector3>(vertices.begin(), vertices.end()));
}

void Line::DestroyThis() {
    Object::Destroy(gameObject());
    if (startPoint) Object::Destroy(startPoint->gameObject());
    if (endPoint) Object::Destroy(endPoint->gameObject());
}
