/*
 * Holds mesh arrays and generates the built-in shapes. Each generator fills local arrays and hands
 * them over through the setters, which take the data by move and raise the version, so a finished
 * shape starts at version 4. Create runs a generator on each call, while Builtin and BuiltinCoarse
 * run theirs once and then hand out the same shared meshes. The winding of every triangle must
 * agree with the outward normal, since the winding decides which side is the front.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/MathUtil.h"

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Rises even when the new data equals the old: nothing is compared.
    ++version_;
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++version_;
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    ++version_;
}

// Sums the face normals at each vertex and then scales the sums to unit length. Vertices are
// joined by index, not by position, so corners duplicated for a hard edge keep separate normals.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    const int count = static_cast<int>(vertices_.size());
    // Written as t + 2 < size, so that an empty list cannot underflow and one or two leftover
    // indices are ignored.
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // A triangle with a bad index is skipped whole, before anything is read through it.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Left unnormalized on purpose of weight: the length is twice the triangle's area, so a
        // face of area 2 adds a vector of length 4 and one of area 0.5 a vector of length 1.
        const Vector3 face =
            Vector3::Cross(vertices_[static_cast<size_t>(b)] - vertices_[static_cast<size_t>(a)],
                           vertices_[static_cast<size_t>(c)] - vertices_[static_cast<size_t>(a)]);
        n[static_cast<size_t>(a)] += face;
        n[static_cast<size_t>(b)] += face;
        n[static_cast<size_t>(c)] += face;
    }
    for (Vector3& v : n) v = v.normalized();
    normals_ = std::move(n);
    ++version_;
}

namespace {
// One flat face: four corners in order around it, so that (0, 1, 2) and (0, 2, 3) face `normal`.
void addFace(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv,
             std::vector<int>& tri, Vector3 c0, Vector3 c1, Vector3 c2, Vector3 c3) {
    // Must be read before the corners are appended. For a box's second face it is 4, which gives
    // the triangles (4, 5, 6) and (4, 6, 7).
    const int base = static_cast<int>(v.size());
    const Vector3 normal = Vector3::Cross(c1 - c0, c2 - c0).normalized();
    v.insert(v.end(), {c0, c1, c2, c3});
    n.insert(n.end(), {normal, normal, normal, normal});
    uv.insert(uv.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
    tri.insert(tri.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Each face brings its own four corners, 24 vertices in all, because a corner shared by three
// faces could hold only one normal.
std::shared_ptr<Mesh> makeBox() {
    auto mesh = std::make_shared<Mesh>("Box");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    const float h = 0.5f;
    // Each face listed counter-clockwise seen from inside, which is clockwise from outside.
    addFace(v, n, uv, t, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
    addFace(v, n, uv, t, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
    addFace(v, n, uv, t, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
    addFace(v, n, uv, t, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
    addFace(v, n, uv, t, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
    addFace(v, n, uv, t, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

std::shared_ptr<Mesh> makeQuad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // The corners are stored row by row (lower left, lower right, upper left, upper right), not
    // around the edge as addFace takes them, hence this index order for a front toward -z.
    mesh->SetTriangles({0, 3, 1, 3, 0, 2});
    return mesh;
}

// `rings` and `segments` are multiples of 2 and 4, so that the sphere keeps its full size.
std::shared_ptr<Mesh> makeSphere(int rings = 6, int segments = 12) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int r = 0; r <= rings; ++r) {
        const float polar = MathUtil::PI * static_cast<float>(r) / rings;  // 0 at the top
        // Runs to `segments` inclusive: the last column repeats the first one's positions with u =
        // 1 instead of 0, so that the texture does not run backwards across the seam. The default
        // 6 rings and 12 segments make 7 × 13 = 91 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * MathUtil::PI * static_cast<float>(s) / segments;
            const Vector3 dir(std::sin(polar) * std::sin(azimuth), std::cos(polar),
                              std::sin(polar) * std::cos(azimuth));
            v.push_back(dir * 0.5f);
            // On a sphere around the origin the unit direction is also the normal.
            n.push_back(dir);
            uv.emplace_back(static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / rings);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a and d lie on ring r, b and c below them on ring r + 1. With 12 segments a row is
            // 13 long, so r = 1, s = 2 gives a = 15, b = 28, c = 29, d = 16.
            const int a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            // Next to a pole one of the two triangles has no area: it is left out.
            if (r > 0) t.insert(t.end(), {a, c, d});
            if (r < rings - 1) t.insert(t.end(), {a, b, c});
        }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

// `segments` is a multiple of 4, so that the cylinder keeps its full width.
std::shared_ptr<Mesh> makeCylinder(int segments = 12) {
    auto mesh = std::make_shared<Mesh>("Cylinder");
    const float r = 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> t;
    for (int s = 0; s <= segments; ++s) {  // the side, bottom and top rings
        const float a = 2.0f * MathUtil::PI * static_cast<float>(s) / segments;
        const Vector3 dir(std::sin(a), 0, std::cos(a));
        const float u = static_cast<float>(s) / segments;
        // Bottom and top vertices alternate, so step s has its bottom at 2s and its top at 2s + 1;
        // the index arithmetic below relies on this.
        v.push_back(dir * r + Vector3(0, -1, 0));
        v.push_back(dir * r + Vector3(0, 1, 0));
        n.push_back(dir);
        n.push_back(dir);
        uv.emplace_back(u, 0.0f);
        uv.emplace_back(u, 1.0f);
    }
    for (int s = 0; s < segments; ++s) {
        // a and b are the bottom and top of this step, d and c those of the next. The extra step
        // at the seam keeps c and d in range for the last side.
        const int a = s * 2, b = a + 1, c = a + 3, d = a + 2;
        t.insert(t.end(), {a, c, b, a, d, c});
    }
    // Each cap is a polygon of `segments` sides, in segments - 2 triangles fanning out from its
    // first corner.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? 1.0f : -1.0f;
        const Vector3 normal(0, y, 0);
        // The caps get vertices of their own, since their normals point along y while the side's
        // point outward. They need no seam vertex: the texture is laid flat over the disc.
        const int first = static_cast<int>(v.size());
        for (int s = 0; s < segments; ++s) {
            const float a = 2.0f * MathUtil::PI * static_cast<float>(s) / segments;
            v.emplace_back(std::sin(a) * r, y, std::cos(a) * r);
            n.push_back(normal);
            uv.emplace_back(0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f);
        }
        // For 12 segments s runs from 1 to 10, giving 10 triangles a cap. The two caps use
        // opposite orders because they face opposite ways.
        for (int s = 1; s + 1 < segments; ++s) {
            const int p = first + s, q = p + 1;
            if (cap)
                t.insert(t.end(), {first, p, q});
            else
                t.insert(t.end(), {first, q, p});
        }
    }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Create(Primitive shape) {
    switch (shape) {
        case Primitive::Box:
            return makeBox();
        case Primitive::Cylinder:
            return makeCylinder();
        case Primitive::Sphere:
            return makeSphere();
        case Primitive::Quad:
            return makeQuad();
    }
    // Reached only by a value outside the enumeration.
    return makeBox();
}

const std::shared_ptr<Mesh>& Mesh::BuiltinCoarse(Primitive shape) {
    // The order must match the enumerators of Primitive, whose value is the index. The same holds
    // for Builtin.
    static const std::shared_ptr<Mesh> meshes[] = {makeBox(), makeCylinder(8), makeSphere(4, 8),
                                                   makeQuad()};
    return meshes[static_cast<int>(shape)];
}

const std::shared_ptr<Mesh>& Mesh::Builtin(Primitive shape) {
    static const std::shared_ptr<Mesh> meshes[] = {makeBox(), makeCylinder(), makeSphere(),
                                                   makeQuad()};
    return meshes[static_cast<int>(shape)];
}
