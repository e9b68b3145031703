/*
 * Draws the surfaces and particles one camera sees. Begin stores the camera's matrices, planes and
 * pixel scale and empties the lists. Collect, or DrawModels with a given list, then turns
 * renderers into opaque or blended items, and Collect also turns particle systems into emitters.
 * Render sorts them, packs neighbours of equal state into instanced runs and draws opaque
 * surfaces, blended surfaces and particles in that order. Begin has to come first, because the
 * culling and size tests read what it stored, and Init has to succeed before anything is drawn.
 */
#include "platform/backend/gl/GlScenePass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIRoot.h"

namespace {
// "_Color1" at this grey is a model's normal brightness.
constexpr float kRestBrightness = 0.6f;
// A built-in cylinder or sphere less than this many pixels across is drawn coarse.
constexpr float kCoarsePixels = 24.0f;

// Each instance brings the top three rows of its placement, so one dot product a row moves a
// corner into the world. Locations 3 to 7 have to agree with the attributes GlMeshes enables and
// with the order in which DrawRun points them.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUv;
uniform mat4 uViewProjection;
uniform vec3 uAmbient;
uniform vec4 uSun;    // direction toward the sun, and its strength
uniform float uLight;  // 0 unlit, 1 lit at each pixel, 2 lit at each corner
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
    // Normals go through the inverse transpose (here its multiple, the cofactor matrix), so
    // that non-uniform scale keeps them true; a mirroring placement turns them round.
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 x12 = cross(c1, c2);
    vec3 n = aNormal.x * x12 + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1);
    vNormal = dot(c0, x12) < 0.0 ? -n : n;
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = iColor;
    // A surface of flat faces is lit here, once a corner: the light is the same all over a face.
    vLight = vec3(1.0);
    if (uLight > 1.5) vLight = uAmbient + uSun.w * max(dot(normalize(vNormal), uSun.xyz), 0.0);
}
)";

// With uLight at 1 the light is worked out here from the interpolated normal; at 0 or 2 the value
// from the vertex shader stands, which is plain 1 for an unlit surface. The colour leaves already
// multiplied by the instance's alpha, but the texture's own alpha is not multiplied into it here.
const char* kSurfaceFragment = R"(
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec3 uAmbient;
uniform vec4 uSun;
uniform float uLight;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
out vec4 fragColor;
void main() {
    vec4 t = vec4(1.0);
    if (uTextured > 0.5) t = texture(uTexture, vUv);
    vec3 light = vLight;
    if (uLight > 0.5 && uLight < 1.5) {
        vec3 n = normalize(vNormal);
        light = uAmbient + uSun.w * max(dot(n, uSun.xyz), 0.0);
    }
    fragColor = vec4(t.rgb * vColor.rgb * light * vColor.a, t.a * vColor.a);
}
)";

// Spreads a quad round the particle's centre along the camera's right and up, so it faces the
// view. Corners run from -1 to 1 and are scaled by half the size: a particle of size 2 reaches 1
// unit each way. For the texture, -1 maps to 0 and 1 to 1 before scale and offset apply.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iUv;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = iCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * iCenterSize.w);
    gl_Position = uViewProjection * vec4(p, 1.0);
    vCorner = aCorner;
    vUv = (aCorner * 0.5 + 0.5) * iUv.xy + iUv.zw;
    vColor = iColor;
}
)";

// With uRound at 1 the particle is solid up to 0.3 of the way out and fades to nothing at distance
// 1, so the quad's corners, about 1.41 out, do not show. With uRound at 0 the texture alone shapes
// it.
const char* kParticleFragment = R"(
uniform sampler2D uTexture;
uniform float uRound;
in vec2 vCorner;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    float soft = mix(1.0, 1.0 - smoothstep(0.3, 1.0, length(vCorner)), uRound);
    float a = vColor.a * soft;
    fragColor = vec4(t.rgb * vColor.rgb * a, t.a * a);
}
)";

// The column-major array GL takes for a matrix.
void ColumnMajor(const Matrix4x4& m, float out[16]) {
    // The matrix is indexed by row, then column, so the translation entry m[0][3] lands in
    // out[12].
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c * 4 + r] = m.m[r][c];
}

// The sign tells whether a placement mirrors: a scale of (-1, 1, 1) gives -1, while two negative
// axes cancel out to a plain turn.
float Determinant3(const Matrix4x4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

// A layer outside 0 to 31 is on no mask, and the range test also keeps the shift defined. Layer 5
// passes when bit 5 of the mask is set.
bool OnMask(const GameObject* go, uint32_t mask) {
    const int layer = go->layer();
    return layer >= 0 && layer <= 31 && ((mask >> layer) & 1u);
}

// A material's colour: the tint times its brightness.
Color Albedo(const Material* material) {
    // Without a material the colour is white.
    Color c = material ? material->color() : Color::white();
    if (material && material->HasColor("_Color1")) {
        const Color b = material->GetColor("_Color1");
        // A grey of 0.6 leaves the tint as it is, 0.3 halves it and 0.9 gives one and a half times
        // as much. Alpha is not scaled.
        c = Color(c.r * b.r / kRestBrightness, c.g * b.g / kRestBrightness,
                  c.b * b.b / kRestBrightness, c.a);
    }
    return c;
}

void CopyColor(Color c, float out[4]) {
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}
}  // namespace

GlScenePass::GlScenePass(GlTextures& textures, GlMeshes& meshes, GlStateCache& state)
    : textures_(textures), meshes_(meshes), state_(state) {}

// Names are still 0 if Init did not get as far as making them. The GL context has to be current
// here.
GlScenePass::~GlScenePass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (particleBuffer_) glDeleteBuffers(1, &particleBuffer_);
    if (particleCorners_) glDeleteBuffers(1, &particleCorners_);
    if (particleArray_) glDeleteVertexArrays(1, &particleArray_);
}

// The shaders use this directly in a dot product with a unit normal, so it has to have length 1.
Vector3 GlScenePass::SunDirection() {
    return Vector3(-0.35f, 0.85f, -0.4f).normalized();
}

bool GlScenePass::Init(std::string* error) {
    if (!surfaces_.Build(kSurfaceVertex, kSurfaceFragment, error)) return false;
    if (!particles_.Build(kParticleVertex, kParticleFragment, error)) return false;

    surfaceViewProjection_ = surfaces_.Uniform("uViewProjection");
    surfaceAmbient_ = surfaces_.Uniform("uAmbient");
    surfaceSun_ = surfaces_.Uniform("uSun");
    surfaceLight_ = surfaces_.Uniform("uLight");
    surfaceTextured_ = surfaces_.Uniform("uTextured");
    particleViewProjection_ = particles_.Uniform("uViewProjection");
    particleRight_ = particles_.Uniform("uRight");
    particleUp_ = particles_.Uniform("uUp");
    particleRound_ = particles_.Uniform("uRound");
    // glUniform1i writes to the program in use, so each program is bound in turn. Unit 0 matches
    // the texture unit the drawing code activates.
    glUseProgram(surfaces_.id());
    glUniform1i(surfaces_.Uniform("uTexture"), 0);
    glUseProgram(particles_.id());
    glUniform1i(particles_.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &particleBuffer_);
    glGenBuffers(1, &particleCorners_);
    glGenVertexArrays(1, &particleArray_);
    glBindVertexArray(particleArray_);
    // Lower left, lower right, upper left, upper right: the order a four-corner triangle strip
    // needs.
    const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The three vectors of a particle advance once per instance. Their pointers are set at drawing
    // time, when the run's place in the buffer is known.
    for (GLuint i = 1; i <= 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return true;
}

const GlScenePass::Look& GlScenePass::LookOf(const std::shared_ptr<Material>& material) {
    // A new entry has no owner yet, which counts as expired, so it goes on to be filled in. The
    // material must not be null.
    Look& look = looks_[material.get()];
    // The entry is this material's while its owner lives (a newer material at the same address
    // finds the old owner gone).
    if (!look.owner.expired() && look.version == material->version()) return look;
    look.owner = material;
    look.version = material->version();
    const std::string& shader = material->shader();
    const bool additive = shader == "Additive";
    const bool transparent = shader == "Transparent";
    look.albedo = Albedo(material.get());
    // Additive and transparent surfaces take no light, and they are drawn from both sides.
    look.lit = !additive && !transparent && shader != "Unlit";
    look.cull = !additive && !transparent;
    const std::string& textureName = material->mainTexture();
    const GlTextures::Texture& texture =
        textures_.Named(textureName.empty() ? "white" : textureName);
    look.texture = texture.id;
    look.textured = !textureName.empty();
    // Additive wins over everything else. Any other shader still blends when its tint or texture
    // is not fully opaque: a lit material with alpha 0.5 goes to the blended list yet stays lit
    // and culled.
    if (additive)
        look.blend = GlPipeline::Blend::Add;
    else if (transparent || look.albedo.a < 1.0f || !texture.opaque)
        look.blend = GlPipeline::Blend::Alpha;
    else
        look.blend = GlPipeline::Blend::None;
    // Without a texture the scale and offset are neutral, whatever the material holds.
    const Vector2 scale = textureName.empty() ? Vector2::one() : material->mainTextureScale();
    const Vector2 offset = textureName.empty() ? Vector2() : material->mainTextureOffset();
    look.uv[0] = scale.x, look.uv[1] = scale.y, look.uv[2] = offset.x, look.uv[3] = offset.y;
    return look;
}

Matrix4x4 GlScenePass::Placement(const Transform* t) {
    // Works up through the parents by recursion; a transform without a parent is placed by its
    // local matrix alone.
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const Transform* parent = t->parent();
    if (!parent) return local;
    // The parts of a model follow one another and share their parents: the last parent's
    // placement is kept for the next part.
    if (parent != lastParent_) {
        // The nested call may store a grandparent in the same two fields, so the pointer is set
        // only after it returns. That way the pair again describes this parent.
        lastParentPlacement_ = Placement(parent);
        lastParent_ = parent;
    }
    return lastParentPlacement_ * local;
}

void GlScenePass::AddRenderer(const Renderer& renderer, uint32_t order) {
    const Look& look = LookOf(renderer.sharedMaterial());
    // An alpha under half a step of 8 bits would round to 0, so the surface is left out.
    if (look.albedo.a < 0.5f / 255.0f) return;
    const Matrix4x4 model = Placement(renderer.transform());
    float axes[3];
    // The length of each column is the scale along that axis, with the scales of the parents
    // included.
    for (int c = 0; c < 3; ++c)
        axes[c] = Vector3(model.m[0][c], model.m[1][c], model.m[2][c]).magnitude();
    // The largest scale keeps the bounding sphere big enough when the axes differ: scale (1, 3, 1)
    // turns a radius of 0.5 into 1.5.
    const float stretch = std::max({axes[0], axes[1], axes[2]});
    const Vector3 origin(model.m[0][3], model.m[1][3], model.m[2][3]);
    const float depth = view_.MultiplyPoint3x4(origin).z;
    // A round built-in shape only a few pixels across (a cylinder measured across its round
    // section) is drawn with fewer sides.
    const std::shared_ptr<Mesh>* source = &renderer.mesh();
    // Only x and z count for the cylinder, so a long thin one can still be drawn coarse.
    if (*source == Mesh::Builtin(Mesh::Primitive::Cylinder) &&
        PixelsAcross(std::max(axes[0], axes[2]), depth) < kCoarsePixels)
        source = &Mesh::BuiltinCoarse(Mesh::Primitive::Cylinder);
    else if (*source == Mesh::Builtin(Mesh::Primitive::Sphere) &&
             PixelsAcross(stretch, depth) < kCoarsePixels)
        source = &Mesh::BuiltinCoarse(Mesh::Primitive::Sphere);
    // Comes before the view test because the radius is known only from the buffers, so a mesh is
    // uploaded even if its first renderer turns out to be out of view.
    const GlMeshes::Buffers* mesh = meshes_.Get(*source);
    if (!mesh) return;
    const float radius = mesh->radius * stretch;
    if (!InView(origin, radius)) return;

    Item& item = (look.blend == GlPipeline::Blend::None ? opaque_ : blended_).emplace_back();
    item.mesh = mesh;
    // Faces with one normal get the same light all over, so lighting their corners is enough;
    // curved surfaces are lit at each pixel.
    item.light = !look.lit ? Light::None : (mesh->flat ? Light::Corners : Light::Pixels);
    item.textured = look.textured;
    item.cull = look.cull;
    item.texture = look.texture;
    item.blend = look.blend;
    // A mirroring placement reverses the winding of the triangles, which the culling side later
    // has to follow.
    item.flip = Determinant3(model) < 0.0f;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) item.instance.rows[r][c] = model.m[r][c];
    CopyColor(look.albedo, item.instance.color);
    std::copy(look.uv, look.uv + 4, item.instance.uv);
    item.depth = depth;
    item.fills = item.blend == GlPipeline::Blend::None && FillsView(model, *mesh, radius, depth);
    // The far end of the bounding sphere: depth 10 with radius 2 gives 12. Groups of opaque
    // surfaces are ordered by this and not by the centre, so a large surface centred close by does
    // not jump ahead of small things standing on it.
    item.reach = item.depth + radius;
    item.order = order;
}

void GlScenePass::AddEmitter(const ParticleSystem& system, uint32_t order) {
    const Material* material = system.material.get();
    Emitter e;
    e.system = &system;
    // Without a material the particles are white, round and alpha blended.
    e.blend = material && material->shader() == "Additive" ? GlPipeline::Blend::Add
                                                           : GlPipeline::Blend::Alpha;
    e.albedo = Albedo(material);
    const std::string* textureName = material ? &material->mainTexture() : nullptr;
    // No texture means a soft round dot; the shader shapes it over the white texture.
    e.round = !textureName || textureName->empty();
    e.texture = textures_.Named(e.round ? "white" : *textureName).id;
    const Vector2 scale = e.round ? Vector2::one() : material->mainTextureScale();
    const Vector2 offset = e.round ? Vector2() : material->mainTextureOffset();
    e.uv[0] = scale.x, e.uv[1] = scale.y, e.uv[2] = offset.x, e.uv[3] = offset.y;
    // The system's own position stands for all its particles, so systems are sorted whole against
    // each other.
    e.depth = view_.MultiplyPoint3x4(system.transform()->position()).z;
    e.order = order;
    emitters_.push_back(e);
}

// With 500 pixels a unit at depth 1, a size of 2 at depth 10 covers 100 pixels. At or behind the
// camera the answer is huge, so such a shape is never taken for a small one.
float GlScenePass::PixelsAcross(float size, float depth) const {
    if (!perspective_) return size * pixelsPerUnit_;
    return depth > 0.0f ? size * pixelsPerUnit_ / depth : 1e9f;
}

bool GlScenePass::FillsView(const Matrix4x4& model, const GlMeshes::Buffers& mesh, float radius,
                            float depth) const {
    // The bounding sphere first: most surfaces are far too small to cover half the view.
    if (!perspective_ || depth > radius) {
        // Measured at the sphere's nearest point, where it looks largest; the condition above
        // keeps that depth positive.
        const float span = PixelsAcross(2.0f * radius, perspective_ ? depth - radius : depth);
        // For a view of 1280 x 720 the span has to reach about 679 pixels, whose square is half of
        // the 921,600.
        if (span * span < 0.5f * viewPixels_) return false;
    }
    const Matrix4x4 toClip = clip_ * model;
    // The bounds start inside out, so a box wholly to one side gets no area: corners with x from 2
    // to 3 leave x0 at 1, and the clipped width is 1 - 1 = 0.
    float x0 = 1.0f, y0 = 1.0f, x1 = -1.0f, y1 = -1.0f;
    // The bits of k choose low or high on each axis: k = 5 takes high x, low y and high z.
    for (int k = 0; k < 8; ++k) {
        const Vector3 corner((k & 1) ? mesh.high.x : mesh.low.x, (k & 2) ? mesh.high.y : mesh.low.y,
                             (k & 4) ? mesh.high.z : mesh.low.z);
        const float w = toClip.W(corner);
        // A corner at or behind the eye cannot be divided by w, so the surface is taken to fill
        // the view.
        if (w <= 1e-4f) return true;
        const Vector3 c = toClip.MultiplyPoint3x4(corner);
        x0 = std::min(x0, c.x / w), x1 = std::max(x1, c.x / w);
        y0 = std::min(y0, c.y / w), y1 = std::max(y1, c.y / w);
    }
    // The rectangle is clipped to the view before it is measured. A floor across the full width
    // and the lower half gives 2 x 1 = 2, just enough to count.
    const float w = std::min(x1, 1.0f) - std::max(x0, -1.0f);
    const float h = std::min(y1, 1.0f) - std::max(y0, -1.0f);
    // The view spans 2 x 2 in these units.
    return w > 0.0f && h > 0.0f && w * h >= 2.0f;
}

// The planes point inward and have unit normals, so each sum is a distance in world units. With
// radius 2, a centre 1.5 outside a plane is kept and one 2.5 outside is dropped. Near the view's
// edges a sphere may pass without being visible, which costs only a draw.
bool GlScenePass::InView(Vector3 c, float radius) const {
    for (const float(&p)[4] : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

// The search starts at the parent, so a transform does not hang under itself.
bool GlScenePass::HangsUnder(const Transform* t, const Transform* ancestor) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

void GlScenePass::Begin(const Camera& camera) {
    view_ = camera.worldToCameraMatrix();
    perspective_ = !camera.orthographic;
    // Pixels a unit spans at depth 1 (perspective) or anywhere (orthographic).
    const float halfHeight = perspective_
                                 ? std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f)
                                 : camera.orthographicSize;
    // A field of view of 60 degrees on 720 pixels gives 360 / 0.577, about 624 pixels a unit at
    // depth 1; an orthographic size of 5 gives 72 at any depth. A half height of zero or less
    // gives 0 instead of a division by it.
    pixelsPerUnit_ = halfHeight > 0.0f ? camera.pixelHeight() * 0.5f / halfHeight : 0.0f;
    viewPixels_ = camera.pixelWidth() * camera.pixelHeight();
    right_ = camera.transform()->right();
    up_ = camera.transform()->up();
    // The view's planes from the rows of the camera's clip matrix (depth 0 to w).
    clip_ = camera.projectionMatrix() * view_;
    const Matrix4x4& clip = clip_;
    // In turn these give w + x, w - x, w + y, w - y, z and w - z, each at least 0 inside the view.
    // The near plane is the z row alone, so its sign is not used.
    const float sign[6] = {1, -1, 1, -1, 0, -1};
    const int axis[6] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i) {
        float* p = planes_[i];
        for (int k = 0; k < 4; ++k)
            p[k] = i == 4 ? clip.m[2][k] : clip.m[3][k] + sign[i] * clip.m[axis[i]][k];
        // Dividing by the normal's length makes the plane values true distances, which InView
        // compares with a radius.
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (length > 0.0f)
            for (float& v : planes_[i]) v /= length;
    }
    opaque_.clear();
    blended_.clear();
    emitters_.clear();
    // Transforms may have moved since the last pass, so the kept placement must not outlive it.
    lastParent_ = nullptr;
    // Now and then the looks of materials that are gone are let go of.
    if (looks_.size() > 2 * looksKept_ + 64) {
        // The limit follows the number kept last time: after 100 are kept, the next sweep comes
        // above 264. Sweeping here, before any renderer is added, means that no look is in use
        // while entries go.
        std::erase_if(looks_, [](const auto& entry) { return entry.second.owner.expired(); });
        looksKept_ = looks_.size();
    }
}

void GlScenePass::Collect(const Camera& camera) {
    // The models that hang under the UI's screens draw with the UI.
    const UIRoot* root = UIRoot::Instance();
    const Camera* uiCamera = root ? root->uiCamera.get() : nullptr;
    const Transform* uiParent = root ? root->uiParent.get() : nullptr;
    // The mask is 0 without a UI camera or UI parent, and when the UI camera itself is drawn, so
    // the skip in the loop below then applies to nothing.
    const uint32_t uiMask = uiCamera && uiParent && uiCamera != &camera ? uiCamera->cullingMask : 0;
    uint32_t order = 0;
    for (const Renderer* r : Renderer::all()) {
        // AddRenderer reads the mesh and the material without checking them.
        if (!r || !r->mesh() || !r->sharedMaterial()) continue;
        if (!OnMask(r->gameObject(), camera.cullingMask)) continue;
        if (OnMask(r->gameObject(), uiMask) && HangsUnder(r->transform(), uiParent)) continue;
        // The running number decides between items of equal depth, so that ties do not flicker
        // from frame to frame while the list keeps its order.
        AddRenderer(*r, order++);
    }
    for (const ParticleSystem* p : ParticleSystem::all()) {
        if (!p || p->particles().empty()) continue;
        // Particle systems are chosen by mask alone; they have no view test like that of the
        // surfaces.
        if (!OnMask(p->gameObject(), camera.cullingMask)) continue;
        AddEmitter(*p, order++);
    }
}

void GlScenePass::Draw(const Camera& camera, GlFrameStats& stats) {
    Begin(camera);
    Collect(camera);
    Render(camera, stats);
}

void GlScenePass::DrawModels(const Camera& camera, const std::vector<const Renderer*>& renderers,
                             GlFrameStats& stats) {
    Begin(camera);
    uint32_t order = 0;
    // Neither the camera's mask nor null entries are looked at here: the caller's list has to hold
    // renderers with a material and a mesh.
    for (const Renderer* r : renderers) AddRenderer(*r, order++);
    Render(camera, stats);
}

void GlScenePass::Render(const Camera& camera, GlFrameStats& stats) {
    if (opaque_.empty() && blended_.empty() && emitters_.empty()) return;

    // The camera's clip space has depth 0 to 1; GL's runs from -1 to 1.
    Matrix4x4 toGl;
    // These two entries turn z into 2z - w: a depth of 0 becomes -w and a depth of w stays w.
    toGl.m[2][2] = 2.0f;
    toGl.m[2][3] = -1.0f;
    const Matrix4x4 viewProjection = toGl * camera.projectionMatrix() * view_;
    float vp[16];
    ColumnMajor(viewProjection, vp);
    // Clockwise triangles face front here, the reverse of GL's default.
    glFrontFace(GL_CW);
    glActiveTexture(GL_TEXTURE0);

    glUseProgram(surfaces_.id());
    glUniformMatrix4fv(surfaceViewProjection_, 1, GL_FALSE, vp);
    const Color ambient = RenderSettings::ambientLight();
    glUniform3f(surfaceAmbient_, ambient.r, ambient.g, ambient.b);
    const Vector3 sun = SunDirection();
    glUniform4f(surfaceSun_, sun.x, sun.y, sun.z, kSunStrength);
    DrawSurfaces(stats);

    // Particles come after the surfaces, so they blend over the finished colours and are tested
    // against the finished depth.
    if (!emitters_.empty()) {
        glUseProgram(particles_.id());
        glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, vp);
        glUniform3f(particleRight_, right_.x, right_.y, right_.z);
        glUniform3f(particleUp_, up_.x, up_.y, up_.z);
        DrawParticles(stats);
    }
    // Unbinding the vertex array keeps later index buffer bindings from being recorded in it.
    glBindVertexArray(0);
    glUseProgram(0);
}

void GlScenePass::DrawSurfaces(GlFrameStats& stats) {
    runs_.clear();
    instances_.clear();
    // Opaque surfaces grouped so that each group is one draw, the members of a group front to
    // back.
    sorted_.resize(opaque_.size());
    // Indices are sorted in place of the items, which are large to move.
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    auto sameGroup = [](const Item& x, const Item& y) {
        return x.fills == y.fills && x.light == y.light && x.flip == y.flip && x.mesh == y.mesh &&
               x.texture == y.texture;
    };
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
        const Item& x = opaque_[a];
        const Item& y = opaque_[b];
        // Any fixed order of the groups would do at this step, as it only has to bring equal items
        // together; the groups themselves are ordered next.
        if (x.fills != y.fills) return y.fills;
        if (x.light != y.light) return x.light < y.light;
        if (x.flip != y.flip) return x.flip < y.flip;
        // The address order means nothing in itself and only puts the same mesh side by side.
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.texture != y.texture) return x.texture < y.texture;
        if (x.depth != y.depth) return x.depth < y.depth;
        return x.order < y.order;
    });
    // Then the groups that fill the view first, and the others front to back by the nearest
    // reach of their members.
    groups_.clear();
    for (uint32_t i = 0; i < sorted_.size(); ++i) {
        const Item& item = opaque_[sorted_[i]];
        // A group is the range from first up to, but not including, end in sorted_. Comparing with
        // its first member is enough, since all members share these fields.
        if (groups_.empty() || !sameGroup(opaque_[sorted_[groups_.back().first]], item))
            groups_.push_back({item.fills, item.reach, i, i + 1});
        else
            groups_.back().nearest = std::min(groups_.back().nearest, item.reach),
            ++groups_.back().end;
    }
    // A group whose closest member reaches 12 goes ahead of one that starts at 30, so that near
    // surfaces hide far ones before their pixels are shaded.
    std::stable_sort(groups_.begin(), groups_.end(), [](const Group& a, const Group& b) {
        if (a.fills != b.fills) return a.fills;
        return a.nearest < b.nearest;
    });
    // Runs below `sealed` are complete: the ones that fill the view are drawn apart.
    size_t sealed = 0;
    auto add = [this, &sealed](const Item& item, bool opaque) {
        GlPipeline p;
        // Blended surfaces leave the depth alone, so they do not block what is drawn behind or
        // between them later.
        p.depthWrite = opaque;
        // What fills the view comes first; what stands on it takes the pixels they share.
        p.passOnTie = !item.fills;
        p.blend = item.blend;
        // Mirrored triangles wind the other way, so their back sides look like fronts to GL and
        // the front is culled instead.
        p.cull = !item.cull ? GlPipeline::Cull::None
                            : (item.flip ? GlPipeline::Cull::Front : GlPipeline::Cull::Back);
        // Only the latest run may grow. That keeps the drawing order and makes the instances of a
        // run lie next to each other in the buffer.
        Run* last = runs_.size() > sealed ? &runs_.back() : nullptr;
        if (last && last->mesh == item.mesh && last->texture == item.texture &&
            last->light == item.light && last->pipeline.blend == p.blend &&
            last->pipeline.passOnTie == p.passOnTie && last->pipeline.cull == p.cull &&
            last->pipeline.depthWrite == p.depthWrite) {
            ++last->count;
        } else {
            runs_.push_back({item.mesh, item.texture, p, item.light, item.textured,
                             static_cast<int>(instances_.size()), 1});
        }
        instances_.push_back(item.instance);
    };
    // The runs up to `opaqueRuns` are opaque; those before `fillEnd` among them fill the view
    // and are drawn apart, and handed to GL at once.
    size_t fillEnd = 0;
    bool filling = true;
    for (const Group& g : groups_) {
        if (filling && !g.fills) {
            // With two filling runs ahead of the rest this stores 2: the next item starts a new
            // run, and the flush comes after the second draw.
            fillEnd = sealed = runs_.size();
            filling = false;
        }
        for (uint32_t i = g.first; i < g.end; ++i) add(opaque_[sorted_[i]], true);
    }
    const size_t opaqueRuns = runs_.size();
    // Reached when no group came after the filling ones, or when there are no opaque surfaces at
    // all; then fillEnd is 0 and no flush happens.
    if (filling) fillEnd = opaqueRuns;
    sealed = opaqueRuns;

    // Blended surfaces back to front.
    sorted_.resize(blended_.size());
    for (uint32_t i = 0; i < sorted_.size(); ++i) sorted_[i] = i;
    // What lies behind has to be in the picture before something is blended over it, so the order
    // here is by depth and not by state.
    std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t a, uint32_t b) {
        const Item& x = blended_[a];
        const Item& y = blended_[b];
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.order < y.order;
    });
    // Neighbours in depth that share their state still merge, since the instances of a draw are
    // blended in their order.
    for (uint32_t i : sorted_) add(blended_[i], false);
    if (runs_.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Giving the buffer new contents as a whole lets GL keep the old storage for draws still under
    // way, in place of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    GLuint boundTexture = 0;
    // No real value is -1, so the first run sets both uniforms, whatever an earlier pass left in
    // the program.
    int light = -1, textured = -1;
    for (size_t r = 0; r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        state_.Apply(run.pipeline);
        if (run.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            boundTexture = run.texture;
        }
        if (static_cast<int>(run.light) != light) {
            light = static_cast<int>(run.light);
            glUniform1f(surfaceLight_, static_cast<float>(light));
        }
        if (static_cast<int>(run.textured) != textured) {
            textured = run.textured;
            glUniform1f(surfaceTextured_, run.textured ? 1.0f : 0.0f);
        }
        DrawRun(run);
        ++stats.drawCalls;
        // A mesh of 36 indices drawn 10 times counts 36 / 3 * 10 = 120 triangles.
        stats.triangles += run.mesh->indexCount / 3 * run.count;
        if (r + 1 == fillEnd) glFlush();
    }
}

void GlScenePass::Prepare(GLuint texture) {
    const GlMeshes::Buffers* mesh = meshes_.Get(Mesh::Builtin(Mesh::Primitive::Box));
    if (!mesh) return;
    // An instance whose placement is all zeros puts every corner at the origin: no pixel.
    const Instance nowhere{};
    // A particle of size 0 puts its four corners on one point, so it covers no pixel either.
    const ParticleInstance none{};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUseProgram(surfaces_.id());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof nowhere, &nowhere, GL_STREAM_DRAW);
    glFrontFace(GL_CW);
    const GlPipeline::Blend blends[3] = {GlPipeline::Blend::None, GlPipeline::Blend::Alpha,
                                         GlPipeline::Blend::Add};
    for (GlPipeline::Blend blend : blends)
        for (bool passOnTie : {true, false}) {
            // Only opaque items are ever marked as filling the view, so a blended draw that fails
            // on ties does not occur.
            if (blend != GlPipeline::Blend::None && !passOnTie) continue;
            GlPipeline p;
            p.blend = blend;
            // Depth writing and culling follow the blend in the same way as in the usual draws of
            // DrawSurfaces, so that the pipelines made ready are ones the frames use.
            p.depthWrite = blend == GlPipeline::Blend::None;
            p.passOnTie = passOnTie;
            p.cull =
                blend == GlPipeline::Blend::None ? GlPipeline::Cull::Back : GlPipeline::Cull::None;
            state_.Apply(p);
            DrawRun({mesh, texture, p, Light::Pixels, true, 0, 1});
        }
    glUseProgram(particles_.id());
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof none, &none, GL_STREAM_DRAW);
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(i * 4 * sizeof(float)));
    // The two blends AddEmitter can choose, with the same depth and culling settings as
    // DrawParticles.
    for (GlPipeline::Blend blend : {GlPipeline::Blend::Alpha, GlPipeline::Blend::Add}) {
        GlPipeline p;
        p.blend = blend;
        p.depthWrite = false;
        p.cull = GlPipeline::Cull::None;
        state_.Apply(p);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, 1);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void GlScenePass::DrawRun(const Run& run) {
    // The pointers below are recorded in the bound vertex array and take the buffer bound to
    // GL_ARRAY_BUFFER, so the caller has to have bound the instance buffer.
    glBindVertexArray(run.mesh->vertexArray);
    // OpenGL ES 3.0 has no draw call that starts at a later instance, so the attributes are
    // pointed at the run's first instance instead.
    const size_t base = static_cast<size_t>(run.first) * sizeof(Instance);
    for (GLuint i = 0; i < GlMeshes::kInstanceAttributes; ++i)
        glVertexAttribPointer(GlMeshes::kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE,
                              sizeof(Instance),
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, run.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            run.count);
}

void GlScenePass::DrawParticles(GlFrameStats& stats) {
    // Systems go from far to near. The particles inside one keep the order the system holds them
    // in.
    std::stable_sort(emitters_.begin(), emitters_.end(), [](const Emitter& a, const Emitter& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    struct ParticleRun {
        GLuint texture;
        GlPipeline::Blend blend;
        bool round;
        int first, count;
    };
    std::vector<ParticleRun> runs;
    particleInstances_.clear();
    for (const Emitter& e : emitters_) {
        const int first = static_cast<int>(particleInstances_.size());
        for (const Particle& p : e.system->particles()) {
            ParticleInstance in;
            in.centerSize[0] = p.position.x, in.centerSize[1] = p.position.y;
            in.centerSize[2] = p.position.z, in.centerSize[3] = p.size;
            in.color[0] = e.albedo.r * p.color.r, in.color[1] = e.albedo.g * p.color.g;
            in.color[2] = e.albedo.b * p.color.b, in.color[3] = e.albedo.a * p.color.a;
            // Particles that cannot be seen are dropped before they are stored, so the count taken
            // below covers only what is drawn.
            if (in.color[3] <= 0.0f || p.size <= 0.0f) continue;
            std::copy(e.uv, e.uv + 4, in.uv);
            particleInstances_.push_back(in);
        }
        const int count = static_cast<int>(particleInstances_.size()) - first;
        // A system with nothing visible makes no run, and so does not part two neighbours that
        // could merge.
        if (count == 0) continue;
        // Neighbours of equal state share a draw: 5 particles followed by 3 become one run of 8,
        // as their instances are adjacent.
        if (!runs.empty() && runs.back().texture == e.texture && runs.back().blend == e.blend &&
            runs.back().round == e.round)
            runs.back().count += count;
        else
            runs.push_back({e.texture, e.blend, e.round, first, count});
    }
    if (runs.empty()) return;
    glBindVertexArray(particleArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(particleInstances_.size() * sizeof(ParticleInstance)),
                 particleInstances_.data(), GL_STREAM_DRAW);
    for (const ParticleRun& run : runs) {
        GlPipeline p;
        // Particles are tested against the depth of the surfaces but do not write their own, so
        // they do not cut holes into one another.
        p.depthWrite = false;
        p.blend = run.blend;
        p.cull = GlPipeline::Cull::None;
        state_.Apply(p);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glUniform1f(particleRound_, run.round ? 1.0f : 0.0f);
        // Moves the three pointers to the run's first particle, as DrawRun does for surfaces; the
        // particle array and buffer bound above have to stay bound.
        const size_t base = static_cast<size_t>(run.first) * sizeof(ParticleInstance);
        for (GLuint i = 0; i < 3; ++i)
            glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                  reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, run.count);
        ++stats.drawCalls;
        stats.triangles += 2 * run.count;
    }
}
