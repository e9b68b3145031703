#pragma once
#include <memory>
#include <unordered_map>

#include "platform/backend/gl/Gl.h"
#include "platform/render/Mesh.h"

// The meshes in GL buffers, in the current GL context: each mesh's vertices (position, normal,
// texture coordinates) and triangles uploaded once, and again only when the mesh changes (its
// version rises). A mesh without normals gets them from its triangles; triangles with an index
// out of range are left out.
//
// Each mesh's vertex array also enables the per-instance attributes of the scene's instanced
// draws (locations 3 to 7); the scene points them into its instance buffer before each draw.
class GlMeshes {
  public:
    struct Buffers {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        float radius = 0.0f;  // the farthest vertex from the mesh's origin
        Vector3 low, high;    // the corners of the box round its vertices
        bool flat = false;    // the three corners of every triangle share one normal
        int version = -1;
        std::weak_ptr<Mesh> mesh;
    };
    static constexpr GLuint kFirstInstanceAttribute = 3;
    static constexpr GLuint kInstanceAttributes = 5;

    GlMeshes() = default;
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    // The buffers of a mesh, made or refreshed as needed; none for a mesh without triangles.
    const Buffers* Get(const std::shared_ptr<Mesh>& mesh);
    // Lets go of the buffers of meshes that no longer exist.
    void Sweep();

  private:
    std::unordered_map<const Mesh*, Buffers> meshes_;
};
