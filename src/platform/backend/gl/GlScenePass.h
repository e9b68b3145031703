#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/gl/GlFrameStats.h"
#include "platform/backend/gl/GlMeshes.h"
#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/GlStateCache.h"
#include "platform/backend/gl/GlTextures.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"

class Camera;
class Material;
class ParticleSystem;
class Renderer;
class Transform;

// Draws the 3D scene as one camera sees it, in three passes:
//   1. opaque surfaces with depth test and depth write, grouped by (lighting, facing, mesh,
//      texture) and each group drawn in one instanced call. First the surfaces whose bounding
//      box covers at least half the view on the screen (the ground), handed to GL at once
//      (glFlush): a renderer that fills pixels on threads of its own (Mesa's llvmpipe) fills
//      them while the rest of the frame is prepared, which on such a renderer costs more than
//      the few pixels the ground shades under what stands on it. Then the other groups roughly
//      front to back (by the nearest reach of their members) and the members of a group front
//      to back, so that hidden pixels fail the depth test before shading. Where a surface lies
//      at the same depth as one that fills the view, the smaller one shows;
//   2. surfaces that blend (transparent and additive ones, and any whose colour or texture has
//      alpha below 1), depth tested without writing depth, back to front by the view depth of
//      each object's origin (ties in the order the renderers were enabled), neighbours that draw
//      alike merged into one instanced call;
//   3. particles: soft round sprites facing the camera, emitters back to front, without depth
//      write, alike neighbours merged.
// What it draws: every renderer of Renderer::all() with a mesh and a material, and every
// particle of ParticleSystem::all(), on a layer in the camera's culling mask; a renderer whose
// mesh lies wholly outside the view is left out before anything is sent to GL, and a built-in
// cylinder or sphere less than 24 pixels across is drawn with Mesh::BuiltinCoarse.
//
// How a surface looks, from its material:
//   shader "Diffuse" (or any unknown name): lit: the scene's ambient light plus one sun
//     (SunDirection(), strength kSunStrength) by the surface's normal, at each pixel by the
//     interpolated normal, or once at each corner for a mesh of flat faces (a box, a quad),
//     whose light is the same all over each face; back faces culled.
//   "Unlit": the colour as it is; back faces culled.
//   "Transparent": unlit, alpha-blended, both faces drawn.
//   "Additive": unlit, added to what is behind it, both faces drawn.
//   The colour is "_Color" (the tint, with its alpha) times the brightness "_Color1" when the
//   material has one, read so that 0.6 grey is the model's normal look and white brightens it
//   to 1/0.6 (the hit flash). "_MainTex" names a procedural texture, placed by its offset and
//   scale and repeated outside 0 to 1 (a surface without one is not sampled at all). A mirroring
//   placement keeps the outside faces showing.
// A particle is a disc of the particle's size, opaque in its middle and fading to clear at its
// rim, in the particle's colour times the material's "_Color"; added for an "Additive"
// material, blended otherwise. A particle material with a texture shows the texture over the
// whole square instead.
class GlScenePass {
  public:
    GlScenePass(GlTextures& textures, GlMeshes& meshes, GlStateCache& state);
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    // Builds the shaders; false with `error` set when GL refuses them.
    bool Init(std::string* error);
    // Draws what `camera` sees into the bound framebuffer's viewport, which the caller has set
    // to the camera's rectangle; a camera other than the UI camera leaves out the renderers that
    // hang under the UI parent on the UI camera's layers (they draw with their screens).
    void Draw(const Camera& camera, GlFrameStats& stats);
    // Has GL make ready, ahead of the frames, the shader variants the passes above use (a draw
    // of each kind that covers no pixel, with `texture`).
    void Prepare(GLuint texture);
    // Draws only `renderers` as `camera` sees them, as above (the models of one UI screen).
    void DrawModels(const Camera& camera, const std::vector<const Renderer*>& renderers,
                    GlFrameStats& stats);

    // The unit direction toward the sun, the same in every scene: high, from the front left.
    static Vector3 SunDirection();
    static constexpr float kSunStrength = 0.8f;

  private:
    enum class Light : uint8_t { None, Pixels, Corners };
    struct Instance {
        float rows[3][4];  // the model matrix's top three rows
        float color[4];    // straight alpha
        float uv[4];       // scale, then offset
    };
    struct ParticleInstance {
        float centerSize[4];
        float color[4];
        float uv[4];
    };
    struct Item {
        const GlMeshes::Buffers* mesh;
        GLuint texture;
        GlPipeline::Blend blend;
        Light light;
        bool textured;
        bool cull;
        bool flip;
        bool fills;   // opaque, and covers at least half the view
        float depth;  // of the object's origin along the view
        float reach;  // of its farthest possible point
        uint32_t order;
        Instance instance;
    };
    struct Group {
        bool fills;
        float nearest;
        uint32_t first, end;
    };
    struct Run {
        const GlMeshes::Buffers* mesh;
        GLuint texture;
        GlPipeline pipeline;
        Light light;
        bool textured;
        int first, count;
    };
    // What a material makes of a surface, kept until the material changes.
    struct Look {
        std::weak_ptr<Material> owner;
        int version = -1;
        Color albedo;
        GLuint texture = 0;
        bool textured = false;  // a texture of its own, not plain white
        GlPipeline::Blend blend = GlPipeline::Blend::None;
        bool lit = true;
        bool cull = true;
        float uv[4] = {};  // scale, then offset
    };
    struct Emitter {
        const ParticleSystem* system;
        GLuint texture;
        GlPipeline::Blend blend;
        bool round;
        Color albedo;
        float uv[4];
        float depth;
        uint32_t order;
    };

    // Takes the camera's view and empties the lists of what to draw.
    void Begin(const Camera& camera);
    // Lists what the camera sees.
    void Collect(const Camera& camera);
    // Draws what is listed.
    void Render(const Camera& camera, GlFrameStats& stats);
    // True when `t` lies somewhere below `ancestor`.
    static bool HangsUnder(const Transform* t, const Transform* ancestor);
    const Look& LookOf(const std::shared_ptr<Material>& material);
    // An object's local-to-world placement, scale and parents included (as
    // Renderer::localToWorldMatrix), within one Collect.
    Matrix4x4 Placement(const Transform* transform);
    // False for a sphere wholly outside the camera's view.
    bool InView(Vector3 centre, float radius) const;
    // How many pixels `size` world units at view depth `depth` span on the screen.
    float PixelsAcross(float size, float depth) const;
    // True when the screen rectangle of `mesh`'s bounding box placed by `model` covers at least
    // half the view (a box reaching behind the camera covers all of it); `radius` and `depth`
    // are its bounding sphere's, in world units.
    bool FillsView(const Matrix4x4& model, const GlMeshes::Buffers& mesh, float radius,
                   float depth) const;
    void AddRenderer(const Renderer& renderer, uint32_t order);
    void AddEmitter(const ParticleSystem& system, uint32_t order);
    void DrawSurfaces(GlFrameStats& stats);
    void DrawParticles(GlFrameStats& stats);
    void DrawRun(const Run& run);

    GlTextures& textures_;
    GlMeshes& meshes_;
    GlStateCache& state_;
    GlProgram surfaces_;
    GlProgram particles_;

    GLint surfaceViewProjection_ = -1, surfaceAmbient_ = -1, surfaceSun_ = -1, surfaceLight_ = -1;
    GLint surfaceTextured_ = -1;
    GLint particleViewProjection_ = -1, particleRight_ = -1, particleUp_ = -1, particleRound_ = -1;
    GLuint instanceBuffer_ = 0;
    GLuint particleArray_ = 0, particleCorners_ = 0, particleBuffer_ = 0;

    // The camera being drawn, its clip matrix (depth 0 to w), and the six planes of its view
    // (inside: a x + b y + c z + d >= 0).
    Matrix4x4 view_;
    Matrix4x4 clip_;
    float viewPixels_ = 0.0f;  // the view's area in pixels
    float planes_[6][4] = {};
    bool perspective_ = true;
    float pixelsPerUnit_ = 0.0f;
    Vector3 right_, up_;
    // Scratch kept between frames.
    std::vector<Item> opaque_, blended_;
    std::vector<uint32_t> sorted_;
    std::vector<Group> groups_;
    std::vector<Run> runs_;
    std::vector<Instance> instances_;
    std::vector<Emitter> emitters_;
    std::unordered_map<const Material*, Look> looks_;
    size_t looksKept_ = 0;
    const Transform* lastParent_ = nullptr;
    Matrix4x4 lastParentPlacement_;
    std::vector<ParticleInstance> particleInstances_;
};
