/*
 * Turns meshes into GL vertex arrays, kept in a map under the mesh's address. Get returns the
 * stored entry while it still matches the mesh; otherwise it filters the triangles, settles the
 * normals, measures the shape and uploads the result. Sweep drops the entries of expired meshes.
 * The map does not move its elements when it grows, so a pointer from Get holds until its entry is
 * swept.
 */
#include "platform/backend/gl/GlMeshes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

void Release(GlMeshes::Buffers& b) {
    if (b.vertexArray) glDeleteVertexArrays(1, &b.vertexArray);
    if (b.vertices) glDeleteBuffers(1, &b.vertices);
    if (b.indices) glDeleteBuffers(1, &b.indices);
    b.vertexArray = b.vertices = b.indices = 0;
}
}  // namespace

GlMeshes::~GlMeshes() {
    for (auto& e : meshes_) Release(e.second);
}

const GlMeshes::Buffers* GlMeshes::Get(const std::shared_ptr<Mesh>& mesh) {
    Buffers& b = meshes_[mesh.get()];
    // The version alone is not enough: a new mesh may sit at the address of a deleted one with the
    // same version, and the weak pointer tells them apart.
    if (b.vertexArray && b.version == mesh->version() && b.mesh.lock() == mesh)
        return b.indexCount > 0 ? &b : nullptr;
    b.mesh = mesh;
    b.version = mesh->version();
    const std::vector<Vector3>& positions = mesh->vertices();
    const std::vector<Vector2>& uv = mesh->uv();
    const std::vector<int>& triangles = mesh->triangles();
    const size_t count = positions.size();
    std::vector<GLuint> indices;
    indices.reserve(triangles.size());
    // Stops at the last whole triangle: of 7 indices, 6 are used.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], c1 = triangles[t + 1], c2 = triangles[t + 2];
        const int n = static_cast<int>(count);
        // The code below indexes positions and normals without checks and relies on this filter.
        if (a < 0 || c1 < 0 || c2 < 0 || a >= n || c1 >= n || c2 >= n) continue;
        indices.insert(indices.end(),
                       {static_cast<GLuint>(a), static_cast<GLuint>(c1), static_cast<GLuint>(c2)});
    }
    std::vector<Vector3> normals = mesh->normals();
    if (normals.size() != count) {
        normals.assign(count, Vector3());
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 a = positions[indices[i]], b2 = positions[indices[i + 1]],
                          c = positions[indices[i + 2]];
            // The cross product's length is twice the triangle's area, so larger faces weigh more
            // in the normal of a corner they share.
            const Vector3 face = Vector3::Cross(b2 - a, c - a);
            for (int k = 0; k < 3; ++k) normals[indices[i + static_cast<size_t>(k)]] += face;
        }
        for (Vector3& v : normals) v = v.normalized();
    }
    // A mesh of flat faces is lit alike all over each triangle.
    b.flat = true;
    // The limit is on the squared difference, so normals up to 0.0001 apart count as equal.
    for (size_t i = 0; b.flat && i + 2 < indices.size(); i += 3) {
        const Vector3 n = normals[indices[i]];
        for (size_t k = 1; k < 3; ++k)
            if ((normals[indices[i + k]] - n).sqrMagnitude() > 1e-8f) b.flat = false;
    }
    std::vector<Vertex> vertices(count);
    b.radius = 0.0f;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    b.low = count ? positions[0] : Vector3();
    b.high = b.low;
    for (size_t i = 0; i < count; ++i) {
        const Vector3 p = positions[i];
        // Measured from the mesh's origin and not the box's centre, because the scene places its
        // bounding sphere at the model's origin.
        b.radius = std::max(b.radius, p.magnitude());
        b.low = Vector3::Min(b.low, p);
        b.high = Vector3::Max(b.high, p);
        const Vector2 t = i < uv.size() ? uv[i] : Vector2();
        vertices[i] = {{positions[i].x, positions[i].y, positions[i].z},
                       {normals[i].x, normals[i].y, normals[i].z},
                       {t.x, t.y}};
    }
    // A changed mesh keeps its GL names and only has its contents replaced.
    if (!b.vertexArray) {
        glGenVertexArrays(1, &b.vertexArray);
        glGenBuffers(1, &b.vertices);
        glGenBuffers(1, &b.indices);
    }
    glBindVertexArray(b.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is recorded in the bound vertex array, so it has to happen between
    // binding and unbinding that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(kFirstInstanceAttribute + i);
        glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(indices.size());
    return b.indexCount > 0 ? &b : nullptr;
}

void GlMeshes::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}
