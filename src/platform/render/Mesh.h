#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// Triangles to draw: positions (in the object's local frame), normals and texture coordinates by
// vertex, and triangles as three vertex indices each. A triangle's front is the side its normal
// Cross(b - a, c - a) points to (seen from the front its corners run clockwise on the screen).
// Arrays may be set in any order; a drawer skips indices out of range and treats missing
// normals and texture coordinates as zero.
class Mesh {
  public:
    enum class Primitive {
        Box,       // a cube of edge 1 around the origin
        Cylinder,  // radius 0.5, from y -1 to 1, with caps
        Sphere,    // diameter 1
        Quad,      // 1 × 1 in the xy plane, facing -z (toward a camera in front of it)
    };

    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetTriangles(std::vector<int> triangles);
    // Normals from the triangles: each vertex gets the average of the faces that use it.
    void RecalculateNormals();
    void Clear();
    // Rises with every change, so a drawer can keep what it built from the mesh.
    int version() const { return version_; }

    // A new mesh of a built-in shape, to change at will.
    static std::shared_ptr<Mesh> Create(Primitive shape);
    // The shared built-in mesh of a shape (not to be changed).
    static const std::shared_ptr<Mesh>& Builtin(Primitive shape);
    // The same shape with fewer sides, the same size, for a drawer to use where the shape is
    // only a few pixels across on the screen (not to be changed).
    static const std::shared_ptr<Mesh>& BuiltinCoarse(Primitive shape);

  private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    int version_ = 0;
};
