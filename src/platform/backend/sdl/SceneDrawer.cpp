/*
 * Draws one camera's view of the scene with SDL's 2D geometry calls, using a painter's sort in
 * place of a depth buffer. Draw stores the camera's matrices and pixel rectangle in members, then
 * turns each visible mesh and particle into clip-space corners. These pass through AddTriangle,
 * which clips them and cuts repeated textures, then AddPolygon and Emit, which project them and
 * append to triangles_. Nothing from a mesh or particle reaches SDL until Flush sorts that list
 * and sends it in batches, so the frame members must be set before anything is added, and Flush
 * must come last.
 */
#include "platform/backend/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/backend/sdl/TextureCache.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace {
// Clip-space x and y are kept within this many half-views of the middle, so that nothing far
// off screen reaches the rasteriser with huge coordinates.
constexpr float kGuardBand = 2.0f;
// A triangle is cut in four while its far corner is this many times farther than its near one
// and it spans more than kSplitPixels on screen, at most kMaxSplits times over.
constexpr float kSplitDepthRatio = 1.3f;
// Measured on the width or height of the triangle's bounding box, so a long thin triangle still
// counts as large.
constexpr float kSplitPixels = 64.0f;
// Each round turns one triangle into four, so one triangle can become at most 4 × 4 × 4 × 4 = 256.
constexpr int kMaxSplits = 4;
// Within the part of a triangle in view a texture repeats at most this many times before its
// coordinates are clamped instead.
constexpr int kMaxRepeats = 1024;
// Corners a clipped polygon may have: a triangle cut by six view planes and four texture lines.
constexpr int kMaxCorners = 16;
// A renderer covering more pixels than this with an opaque, tinted texture is drawn with a
// tinted copy of the texture: SDL's software renderer is several times faster without colour
// modulation.
constexpr float kTintedCopyArea = 20000.0f;
// "_Color1" at this grey is a model's normal brightness.
constexpr float kRestBrightness = 0.6f;

// Maps 0 to 1 onto 0 to 255, rounding to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values
// outside the range are clamped first, because converting an out-of-range float to Uint8 is
// undefined.
Uint8 Byte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool IsWhite(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// Clips a polygon to the side where `distance` is not negative (Sutherland-Hodgman).
template <class V, class D>
int ClipPolygon(const V* in, int count, V* out, D distance) {
    // `in` and `out` must be different arrays. A convex polygon crosses the plane at most twice,
    // so `out` needs room for count + 1 corners. A count of 0 is fine and returns 0, which lets
    // calls be chained without testing between them.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const V& a = in[i];
        const V& b = in[(i + 1) % count];
        const float da = distance(a), db = distance(b);
        if (da >= 0.0f) out[n++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // The two distances lie on different sides of zero here, so the divisor cannot be 0.
            // With da = 3 and db = -1, t is 0.75. Interpolating before the divide by w keeps u, v
            // and depth correct in perspective.
            const float t = da / (da - db);
            V m;
            m.x = a.x + (b.x - a.x) * t;
            m.y = a.y + (b.y - a.y) * t;
            m.z = a.z + (b.z - a.z) * t;
            m.w = a.w + (b.w - a.w) * t;
            m.u = a.u + (b.u - a.u) * t;
            m.v = a.v + (b.v - a.v) * t;
            m.depth = a.depth + (b.depth - a.depth) * t;
            out[n++] = m;
        }
    }
    return n;
}

// The 4D product of a matrix and the point (p, 1).
void Transform4(const Matrix4x4& m, Vector3 p, float out[4]) {
    // The result is left undivided, because the clipping needs w and a corner behind the camera
    // has no meaningful x / w.
    for (int r = 0; r < 4; ++r)
        out[r] = m.m[r][0] * p.x + m.m[r][1] * p.y + m.m[r][2] * p.z + m.m[r][3];
}

// Only the upper-left 3 × 3 part counts, so translation has no influence. A scale of (-1, 1, 1)
// gives -1, the sign of a mirrored placement.
float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}
}  // namespace

// The renderer is taken from the cache because an SDL texture can be drawn only by the renderer
// that created it.
SceneDrawer::SceneDrawer(TextureCache& textures)
    : textures_(textures), renderer_(textures.renderer()) {}

// Points from the surface toward the light, so a positive dot product with a normal means the face
// is lit.
Vector3 SceneDrawer::SunDirection() {
    return Vector3(-0.35f, 0.85f, -0.4f).normalized();
}

// Turns a material into the settings used for all triangles of one renderer or particle system. A
// null material counts as white "Transparent". Any shader name other than "Additive",
// "Transparent" and "Unlit" gives a lit surface for meshes, while particles are neither lit nor
// culled.
SceneDrawer::Style SceneDrawer::StyleOf(const Material* material, bool particle) {
    static const std::string kTransparent = "Transparent";
    Style s;
    const std::string& shader = material ? material->shader() : kTransparent;
    const bool additive = shader == "Additive";
    const bool transparent = shader == "Transparent";
    s.lit = !particle && !additive && !transparent && shader != "Unlit";
    s.cull = !particle && !additive && !transparent;
    Color c = material ? material->color() : Color::white();
    // Dividing by the resting grey makes 0.6 leave the colour unchanged, 0.3 halve it and 0.9
    // raise it by half. Alpha comes from the main colour alone.
    if (material && material->HasColor("_Color1")) {
        const Color b = material->GetColor("_Color1");
        c = Color(c.r * b.r / kRestBrightness, c.g * b.g / kRestBrightness,
                  c.b * b.b / kRestBrightness, c.a);
    }
    // Kept as floats and not clamped, so that a brightened colour survives until the light is
    // applied: 1.5 under a light of 0.6 gives 0.9, where an early clamp would give 0.6.
    s.albedo = c;
    if (material && !material->mainTexture().empty()) {
        const TextureCache::Texture& t = textures_.Named(material->mainTexture());
        s.texture = t.texture;
        s.opaqueTexture = t.opaque;
        // This points into the material's own string, so the style must not be kept beyond the
        // material or a change of its texture.
        s.textureName = &material->mainTexture();
        const Vector2 offset = material->mainTextureOffset();
        const Vector2 scale = material->mainTextureScale();
        s.offsetU = offset.x, s.offsetV = offset.y, s.scaleU = scale.x, s.scaleV = scale.y;
    }
    // Additive wins over the other cases. An otherwise opaque shader also blends when its alpha is
    // below 1 or its texture has clear parts, and then Flush paints it after the opaque surfaces,
    // though it stays lit and culled.
    if (additive)
        s.blend = SDL_BLENDMODE_ADD;
    else if (transparent || particle || c.a < 1.0f || (s.texture && !s.opaqueTexture))
        s.blend = SDL_BLENDMODE_BLEND;
    else
        s.blend = SDL_BLENDMODE_NONE;
    s.color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    return s;
}

void SceneDrawer::Draw(const Camera& camera, int width, int height) {
    trianglesDrawn_ = 0;
    drawCalls_ = 0;
    triangles_.clear();
    view_ = camera.worldToCameraMatrix();
    viewProjection_ = camera.projectionMatrix() * view_;
    cameraRight_ = camera.transform()->right();
    cameraUp_ = camera.transform()->up();
    cullingMask_ = camera.cullingMask;
    perspective_ = !camera.orthographic;
    pixelWidth_ = camera.pixelWidth();
    pixelHeight_ = camera.pixelHeight();
    // The camera's rect is measured from the lower-left corner. On a 1280 × 720 target, a rect at
    // x 0.5 and y 0 that is 360 pixels high gives left_ = 640 and top_ = 720 - 360 = 360.
    left_ = camera.rect.x * static_cast<float>(width);
    // SDL rows run downward: the top of the camera's rectangle in SDL pixels.
    top_ = static_cast<float>(height) - (camera.rect.y * static_cast<float>(height) + pixelHeight_);
    ambient_ = RenderSettings::ambientLight();

    const SDL_Rect area{static_cast<int>(std::lround(left_)), static_cast<int>(std::lround(top_)),
                        static_cast<int>(std::lround(pixelWidth_)),
                        static_cast<int>(std::lround(pixelHeight_))};
    const bool fullFrame =
        area.x <= 0 && area.y <= 0 && area.x + area.w >= width && area.y + area.h >= height;
    if (camera.clearColor) {
        const Color bg = camera.backgroundColor;
        // A filled rectangle is used because SDL_RenderClear ignores the clip rectangle and would
        // wipe the whole target, including what other cameras drew. With blending off, the fill
        // replaces the old pixels.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, &area);
    }
    // The guard band lets triangles reach past the camera's rectangle, so SDL has to cut them
    // there. The clip must stay set until Flush has drawn, and is then removed so that later
    // drawing is not confined to this area.
    if (!fullFrame) SDL_RenderSetClipRect(renderer_, &area);

    for (const Renderer* r : Renderer::all()) {
        if (!r->mesh() || !r->sharedMaterial()) continue;
        const int layer = r->gameObject()->layer();
        // The range test comes first because shifting a 32-bit mask by a negative amount or by 32
        // or more is undefined. Layer 3 is drawn when bit 3 of the mask is set.
        if (layer < 0 || layer > 31 || !((cullingMask_ >> layer) & 1u)) continue;
        AddRenderer(*r);
    }
    for (const ParticleSystem* p : ParticleSystem::all()) {
        if (!p || p->particles().empty()) continue;
        const int layer = p->gameObject()->layer();
        if (layer < 0 || layer > 31 || !((cullingMask_ >> layer) & 1u)) continue;
        AddParticles(*p);
    }
    // Meshes and particles share one flush, so a smoke puff can sort behind one transparent mesh
    // and in front of another.
    Flush();
    if (!fullFrame) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Transforms each vertex once into the shared scratch arrays, then builds triangles from them by
// index. The arrays hold this renderer's data only until the next call.
void SceneDrawer::AddRenderer(const Renderer& renderer) {
    const Mesh& mesh = *renderer.mesh();
    const Material* material = renderer.sharedMaterial().get();
    const Style style = StyleOf(material, false);
    // Alpha that rounds to 0 contributes nothing under either blend mode, so the vertex work can
    // be skipped.
    if (style.color.a == 0) return;

    const Matrix4x4 model = renderer.localToWorldMatrix();
    const Matrix4x4 mvp = viewProjection_ * model;
    const Matrix4x4 modelView = view_ * model;
    const Matrix4x4 inverse = model.inverse();
    // A mirroring placement turns the winding round.
    const bool flip = Determinant3(model) < 0.0f;

    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<Vector3>& normals = mesh.normals();
    const std::vector<Vector2>& uv = mesh.uv();
    const size_t count = vertices.size();
    clip_.resize(count);
    worldPositions_.resize(count);
    // Normals are used only if there is one per vertex. Otherwise the lighting falls back to a
    // face normal computed from world positions.
    const bool hasNormals = style.lit && normals.size() == count;
    worldNormals_.resize(hasNormals ? count : 0);
    for (size_t i = 0; i < count; ++i) {
        float c[4];
        Transform4(mvp, vertices[i], c);
        ClipVertex& v = clip_[i];
        v.x = c[0], v.y = c[1], v.z = c[2], v.w = c[3];
        const Vector2 t = i < uv.size() ? uv[i] : Vector2();
        v.u = t.x * style.scaleU + style.offsetU;
        v.v = t.y * style.scaleV + style.offsetV;
        v.depth = modelView.MultiplyPoint3x4(vertices[i]).z;
        // Filled only for the fallback normals. In other cases the array may still hold an earlier
        // renderer's positions and must not be read.
        if (style.lit && !hasNormals) worldPositions_[i] = model.MultiplyPoint3x4(vertices[i]);
        if (hasNormals) {
            // Normals go through the inverse transpose, so non-uniform scale keeps them true.
            const Vector3 n = normals[i];
            // Reading the inverse by column applies its transpose without building another matrix.
            // The fourth column is left out because translation must not affect a direction.
            worldNormals_[i] =
                Vector3(inverse.m[0][0] * n.x + inverse.m[1][0] * n.y + inverse.m[2][0] * n.z,
                        inverse.m[0][1] * n.x + inverse.m[1][1] * n.y + inverse.m[2][1] * n.z,
                        inverse.m[0][2] * n.x + inverse.m[1][2] * n.y + inverse.m[2][2] * n.z)
                    .normalized();
        }
    }

    const Vector3 sun = SunDirection();
    // An index rather than a pointer, since the list may reallocate as triangles are added. It
    // marks where this renderer's triangles begin for the tinting pass below.
    const size_t first = triangles_.size();
    const std::vector<int>& tris = mesh.triangles();
    const int n = static_cast<int>(count);
    // One or two leftover indices at the end are ignored, and a triangle that names a vertex
    // outside the mesh is skipped whole.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const ClipVertex corners[3] = {clip_[static_cast<size_t>(a)], clip_[static_cast<size_t>(b)],
                                       clip_[static_cast<size_t>(c)]};
        if (style.cull && FacesAway(corners, flip)) continue;
        SDL_Color color = style.color;
        // Lighting is worked out once per triangle, so all three corners get the same colour. The
        // tinting pass relies on this when it reads only the first corner's colour.
        if (style.lit) {
            Vector3 normal;
            if (hasNormals) {
                normal =
                    (worldNormals_[static_cast<size_t>(a)] + worldNormals_[static_cast<size_t>(b)] +
                     worldNormals_[static_cast<size_t>(c)])
                        .normalized();
            } else {
                const Vector3 pa = worldPositions_[static_cast<size_t>(a)];
                normal = Vector3::Cross(worldPositions_[static_cast<size_t>(b)] - pa,
                                        worldPositions_[static_cast<size_t>(c)] - pa)
                             .normalized();
                // Mirroring reverses the winding and with it the cross product, so the normal is
                // turned back to the outer side. Supplied normals need no such step, because the
                // inverse transpose already handles mirroring.
                if (flip) normal = normal * -1.0f;
            }
            // A face turned away from the sun gets 0 here rather than a negative value, which
            // leaves it with the ambient light alone.
            const float sunlight = kSunStrength * std::max(0.0f, Vector3::Dot(normal, sun));
            color.r = Byte(style.albedo.r * (ambient_.r + sunlight));
            color.g = Byte(style.albedo.g * (ambient_.g + sunlight));
            color.b = Byte(style.albedo.b * (ambient_.b + sunlight));
        }
        AddTriangle(corners, style, color, flip);
    }

    // A large opaque textured surface (the ground) is drawn with tinted copies of its texture.
    if (style.texture && style.opaqueTexture && style.blend == SDL_BLENDMODE_NONE &&
        triangles_.size() > first) {
        // Sums the projected areas in pixels after clipping and culling. Overlapping triangles
        // count separately, and parts in the guard band beyond the view count too.
        float area = 0.0f;
        for (size_t i = first; i < triangles_.size(); ++i) {
            const SDL_Vertex* v = triangles_[i].v;
            area += std::fabs(
                        (v[1].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y) -
                        (v[2].position.x - v[0].position.x) * (v[1].position.y - v[0].position.y)) *
                    0.5f;
        }
        if (area >= kTintedCopyArea) {
            // Remembers the last tint, so a run of triangles with equal colour, such as flat
            // ground, asks the cache only once.
            SDL_Color lastColor{255, 255, 255, 255};
            SDL_Texture* lastTexture = style.texture;
            for (size_t i = first; i < triangles_.size(); ++i) {
                Triangle& tri = triangles_[i];
                const SDL_Color c = tri.v[0].color;
                if (IsWhite(c)) continue;
                if (!SameColor(c, lastColor)) {
                    lastColor = c;
                    lastTexture = textures_.Tinted(*style.textureName, c).texture;
                }
                // Without a tinted copy the triangle keeps its original texture and vertex colour,
                // which gives the same look by the slower path.
                if (!lastTexture) continue;
                tri.texture = lastTexture;
                // The copy already contains the tint, so the vertices go white; otherwise the
                // colour would be applied twice.
                for (SDL_Vertex& v : tri.v) v.color = {255, 255, 255, c.a};
            }
        }
    }
}

// Builds a square for each particle from the camera's right and up vectors, so it always faces the
// view. Size is the full side length, hence the half in h.
void SceneDrawer::AddParticles(const ParticleSystem& system) {
    const Style style = StyleOf(system.material.get(), true);
    for (const Particle& p : system.particles()) {
        const float h = p.size * 0.5f;
        const Vector3 r = cameraRight_ * h, u = cameraUp_ * h;
        const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                    p.position - r + u};
        // Corners run bottom-left, bottom-right, top-right, top-left, and the texture coordinates
        // follow the same order with v upward.
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        ClipVertex cv[4];
        for (int i = 0; i < 4; ++i) {
            float c[4];
            Transform4(viewProjection_, corners[i], c);
            cv[i] = {c[0],
                     c[1],
                     c[2],
                     c[3],
                     us[i] * style.scaleU + style.offsetU,
                     vs[i] * style.scaleV + style.offsetV,
                     view_.MultiplyPoint3x4(corners[i]).z};
        }
        const SDL_Color color{Byte(style.albedo.r * p.color.r), Byte(style.albedo.g * p.color.g),
                              Byte(style.albedo.b * p.color.b), Byte(style.albedo.a * p.color.a)};
        if (color.a == 0) continue;
        // Top-left, top-right, bottom-right, then top-left, bottom-right, bottom-left: SDL
        // recognises the pair as a rectangle and copies it quickly.
        const ClipVertex first[3] = {cv[3], cv[2], cv[1]};
        const ClipVertex second[3] = {cv[3], cv[1], cv[0]};
        AddTriangle(first, style, color, false);
        AddTriangle(second, style, color, false);
    }
}

bool SceneDrawer::FacesAway(const ClipVertex (&c)[3], bool flip) {
    // Only decided here for a triangle wholly in front of the camera; the rest after clipping.
    if (c[0].w <= 0.0f || c[1].w <= 0.0f || c[2].w <= 0.0f) return false;
    // Worked case: (0, 0), (0, 1), (1, 0) runs clockwise and gives 0 × 0 - 1 × 1 = -1, so it faces
    // the camera. With flip set the same corners count as facing away.
    const float x0 = c[0].x / c[0].w, y0 = c[0].y / c[0].w;
    const float x1 = c[1].x / c[1].w, y1 = c[1].y / c[1].w;
    const float x2 = c[2].x / c[2].w, y2 = c[2].y / c[2].w;
    // With rows upward, as in clip space, a front face runs clockwise: a negative area.
    const float area2 = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    return (area2 > 0.0f) != flip;
}

// Takes undivided clip-space corners, so a triangle may reach behind the camera. It is clipped
// first and only then cut at texture repeats, which keeps the repeat count down to what is near
// the view.
void SceneDrawer::AddTriangle(const ClipVertex (&corners)[3], const Style& style, SDL_Color color,
                              bool flip) {
    // Quick rejection: all three corners beyond the same plane of the view.
    auto outside = [&](auto plane) {
        // A triangle that misses the view without lying wholly beyond a single plane passes this
        // test; the clipping then reduces it to nothing.
        return plane(corners[0]) < 0.0f && plane(corners[1]) < 0.0f && plane(corners[2]) < 0.0f;
    };
    if (outside([](const ClipVertex& v) { return v.z; }) ||
        outside([](const ClipVertex& v) { return v.w - v.z; }) ||
        outside([](const ClipVertex& v) { return v.x + kGuardBand * v.w; }) ||
        outside([](const ClipVertex& v) { return kGuardBand * v.w - v.x; }) ||
        outside([](const ClipVertex& v) { return v.y + kGuardBand * v.w; }) ||
        outside([](const ClipVertex& v) { return kGuardBand * v.w - v.y; }))
        return;
    auto inside = [](const ClipVertex& v) {
        return v.z >= 0.0f && v.z <= v.w && std::fabs(v.x) <= kGuardBand * v.w &&
               std::fabs(v.y) <= kGuardBand * v.w;
    };
    const bool allInside = inside(corners[0]) && inside(corners[1]) && inside(corners[2]);
    // Clip to the near and far planes and the guard band; each plane adds at most one corner.
    ClipVertex a[kMaxCorners], b[kMaxCorners];
    std::copy(corners, corners + 3, a);
    int n = 3;
    if (!allInside) {
        // The passes alternate between a and b, and the even number of them brings the result back
        // to a, which the code below reads. Adding or removing a single plane would leave it in b.
        n = ClipPolygon(a, n, b, [](const ClipVertex& v) { return v.z; });
        n = ClipPolygon(b, n, a, [](const ClipVertex& v) { return v.w - v.z; });
        n = ClipPolygon(a, n, b, [](const ClipVertex& v) { return v.x + kGuardBand * v.w; });
        n = ClipPolygon(b, n, a, [](const ClipVertex& v) { return kGuardBand * v.w - v.x; });
        n = ClipPolygon(a, n, b, [](const ClipVertex& v) { return v.y + kGuardBand * v.w; });
        n = ClipPolygon(b, n, a, [](const ClipVertex& v) { return kGuardBand * v.w - v.y; });
        if (n < 3) return;
    }
    if (!style.texture) {
        AddPolygon(a, n, style, color, flip);
        return;
    }
    // Texture coordinates outside 0 to 1 repeat: cut what is in view at whole coordinates and
    // move each piece back into 0 to 1.
    float umin = a[0].u, umax = umin, vmin = a[0].v, vmax = vmin;
    for (int i = 1; i < n; ++i) {
        umin = std::min(umin, a[i].u), umax = std::max(umax, a[i].u);
        vmin = std::min(vmin, a[i].v), vmax = std::max(vmax, a[i].v);
    }
    // Infinite or NaN coordinates must stop here, since converting them to an integer tile count
    // is undefined.
    if (!std::isfinite(umin + umax + vmin + vmax)) return;
    const float u0 = std::floor(umin), v0 = std::floor(vmin);
    // With u from -0.25 to 1.5, u0 is -1 and the count is 2 - (-1) = 3 tiles. The minimum of 1
    // covers a polygon whose u is one whole number throughout, where floor and ceil are equal.
    const int tilesU = std::max(1, static_cast<int>(std::ceil(umax) - u0));
    const int tilesV = std::max(1, static_cast<int>(std::ceil(vmax) - v0));
    if (tilesU == 1 && tilesV == 1) {
        // A polygon within a single repeat only needs shifting: u from 3.2 to 3.9 becomes 0.2 to
        // 0.9.
        for (int i = 0; i < n; ++i) a[i].u -= u0, a[i].v -= v0;
        AddPolygon(a, n, style, color, flip);
        return;
    }
    // The limit is on the product: 32 × 32 = 1024 tiles are still cut, while 33 × 32 = 1056 are
    // not.
    if (tilesU * tilesV > kMaxRepeats) {
        AddPolygon(a, n, style, color, flip);  // clamped when painted
        return;
    }
    ClipVertex column[kMaxCorners], piece[kMaxCorners], tmp[kMaxCorners];
    for (int i = 0; i < tilesU; ++i) {
        const float lo = u0 + static_cast<float>(i);
        // Cuts one strip in u first, then reuses it for every row in v, so the two u cuts are not
        // repeated for each tile.
        int m = ClipPolygon(a, n, tmp, [lo](const ClipVertex& v) { return v.u - lo; });
        m = ClipPolygon(tmp, m, column, [lo](const ClipVertex& v) { return lo + 1.0f - v.u; });
        if (m < 3) continue;
        for (int j = 0; j < tilesV; ++j) {
            const float vlo = v0 + static_cast<float>(j);
            int k = ClipPolygon(column, m, tmp, [vlo](const ClipVertex& v) { return v.v - vlo; });
            k = ClipPolygon(tmp, k, piece, [vlo](const ClipVertex& v) { return vlo + 1.0f - v.v; });
            if (k < 3) continue;
            // Shifts only the finished piece. The strip keeps its original coordinates because the
            // next row is cut from it.
            for (int c = 0; c < k; ++c) piece[c].u -= lo, piece[c].v -= vlo;
            AddPolygon(piece, k, style, color, flip);
        }
    }
}

// Splits the polygon into a fan around its first corner, giving count - 2 triangles with the same
// winding. This works because a triangle clipped by planes stays convex.
void SceneDrawer::AddPolygon(const ClipVertex* poly, int count, const Style& style, SDL_Color color,
                             bool flip) {
    for (int i = 1; i + 1 < count; ++i) Emit(poly[0], poly[i], poly[i + 1], style, color, flip, 0);
}

// Projects one triangle to pixels and stores it, or splits it and calls itself on the parts. SDL
// interpolates texture coordinates linearly on the screen, which bends textures on surfaces that
// recede; smaller triangles keep that error small.
void SceneDrawer::Emit(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                       const Style& style, SDL_Color color, bool flip, int level) {
    if (a.w <= 0.0f || b.w <= 0.0f || c.w <= 0.0f) return;
    const ClipVertex* in[3] = {&a, &b, &c};
    SDL_Vertex out[3];
    float nearest = 1e30f, farthest = -1e30f;
    for (int i = 0; i < 3; ++i) {
        const ClipVertex& v = *in[i];
        // x / w of -1 lands on the left edge of the camera's rectangle, 0 in its middle and 1 on
        // the right edge. y is negated because SDL's rows run downward.
        out[i].position.x = left_ + (v.x / v.w * 0.5f + 0.5f) * pixelWidth_;
        out[i].position.y = top_ + (0.5f - v.y / v.w * 0.5f) * pixelHeight_;
        out[i].color = color;
        // SDL's texture rows run downward; the engine's v runs upward.
        out[i].tex_coord.x = Clamp01(v.u);
        out[i].tex_coord.y = Clamp01(1.0f - v.v);
        nearest = std::min(nearest, v.depth);
        farthest = std::max(farthest, v.depth);
    }
    const float area2 =
        (out[1].position.x - out[0].position.x) * (out[2].position.y - out[0].position.y) -
        (out[2].position.x - out[0].position.x) * (out[1].position.y - out[0].position.y);
    // Drops triangles that project to a line or a point, including those left by duplicate corners
    // after clipping.
    if (area2 == 0.0f || !std::isfinite(area2)) return;
    // Front faces run clockwise on the screen, which is a positive area with rows downward.
    if (style.cull && ((area2 < 0.0f) != flip)) return;

    // Depths of 10 and 14 qualify because 14 is more than 13; 10 and 12 do not. The test on
    // nearest keeps the ratio meaningful.
    if (level < kMaxSplits && nearest > 0.0f && farthest > nearest * kSplitDepthRatio) {
        float minX = out[0].position.x, maxX = minX, minY = out[0].position.y, maxY = minY;
        for (const SDL_Vertex& v : out) {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        if (maxX - minX > kSplitPixels || maxY - minY > kSplitPixels) {
            // Midpoints are taken in clip space, before the divide, so each new corner carries the
            // texture coordinate that is right in perspective.
            auto mid = [](const ClipVertex& p, const ClipVertex& q) {
                return ClipVertex{(p.x + q.x) * 0.5f,        (p.y + q.y) * 0.5f, (p.z + q.z) * 0.5f,
                                  (p.w + q.w) * 0.5f,        (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f,
                                  (p.depth + q.depth) * 0.5f};
            };
            const ClipVertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // Three corner triangles and the middle one, all listed in the parent's winding so
            // that culling still works. Each finds its own depth, so the parts also sort more
            // finely than the whole.
            Emit(a, ab, ca, style, color, flip, level + 1);
            Emit(ab, b, bc, style, color, flip, level + 1);
            Emit(ca, bc, c, style, color, flip, level + 1);
            Emit(ab, bc, ca, style, color, flip, level + 1);
            return;
        }
    }
    Triangle t;
    t.v[0] = out[0], t.v[1] = out[1], t.v[2] = out[2];
    t.texture = style.texture;
    t.blend = style.blend;
    // The farthest corner stands for the whole triangle in the sort.
    t.depth = farthest;
    triangles_.push_back(t);
}

void SceneDrawer::Flush() {
    // One key per triangle, in painting order: opaque surfaces first, then everything that
    // blends over them; each far to near; then in the order they were added.
    sorted_.resize(triangles_.size());
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const Triangle& t = triangles_[i];
        uint32_t bits;
        // Copies the raw bits so that depths can be compared as integers. 1.0 ends up as
        // 0x407FFFFF in the key and 2.0 as 0x3FFFFFFF, so the farther one sorts first.
        std::memcpy(&bits, &t.depth, sizeof bits);
        // Float bits that sort in the float's order, then flipped for far first.
        bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
        const uint64_t blended = t.blend != SDL_BLENDMODE_NONE ? 1ull : 0ull;
        // Bit 63 holds the blend group, bits 31 to 62 the inverted depth and the low 31 bits the
        // index. The index makes every key unique, so std::sort gives a fixed order although it is
        // not stable.
        sorted_[i] = (blended << 63) | (static_cast<uint64_t>(~bits) << 31) |
                     (static_cast<uint64_t>(i) & 0x7FFFFFFFull);
    }
    std::sort(sorted_.begin(), sorted_.end());
    batch_.clear();
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    // The blend mode is set before each draw because it is lasting state on the texture, and one
    // texture may serve both opaque and blended batches. Untextured geometry takes the renderer's
    // draw blend mode instead.
    auto send = [&] {
        if (batch_.empty()) return;
        if (texture)
            SDL_SetTextureBlendMode(texture, blend);
        else
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()),
                           nullptr, 0);
        ++drawCalls_;
        batch_.clear();
    };
    for (uint64_t key : sorted_) {
        const Triangle& t = triangles_[static_cast<size_t>(key & 0x7FFFFFFFull)];
        // Only neighbours in the sorted order share a batch. Gathering by texture across the list
        // would save calls but break the far-to-near order.
        if (t.texture != texture || t.blend != blend) {
            send();
            texture = t.texture;
            blend = t.blend;
        }
        batch_.insert(batch_.end(), t.v, t.v + 3);
    }
    // The loop sends a batch only when the state changes, so the last one is still waiting here.
    send();
    // Counts triangles after clipping, texture cuts and splits, so it can be far above the number
    // in the meshes.
    trianglesDrawn_ = static_cast<int>(triangles_.size());
}
