#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"

class Camera;
class Material;
class Renderer;
class ParticleSystem;
class TextureCache;

// Draws the 3D scene as one camera sees it, as shaded, textured triangles through
// SDL_RenderGeometry.
//
// What it draws: every renderer of Renderer::all() with a mesh and a material on a layer in the
// camera's culling mask, and every particle of ParticleSystem::all() on such a layer as a square
// facing the camera. Triangles are clipped to the near and far planes (and to a guard band
// around the view), sorted far to near by their farthest corner and painted in that order: first
// every opaque triangle, then every triangle that blends (transparent and additive surfaces,
// particles), so that decals and effects lying on the ground always show. Large triangles that
// reach far in depth are cut smaller first, so that sorting and the screen-space texture
// mapping hold up on a wide ground.
//
// How a triangle looks, from its material:
//   shader "Diffuse" (or any unknown name): lit: the scene's ambient light plus a fixed sun
//     (SunDirection(), strength kSunStrength), one shade per triangle from its normals;
//     back faces are not drawn.
//   "Unlit": the colour as it is; back faces are not drawn.
//   "Transparent": unlit, alpha-blended, both faces drawn.
//   "Additive": unlit, added to what is behind it, both faces drawn.
//   The colour is "_Color" (the tint, with its alpha) times the brightness "_Color1" when the
//   material has one, read so that 0.6 grey is the model's normal look and white brightens it
//   to 1/0.6 (the hit flash). "_MainTex" names a procedural texture (ProceduralTextures.h),
//   placed by its offset and scale and repeated outside 0 to 1 (up to 1024 repeats within the
//   part of one triangle in view; beyond that the coordinates are clamped). Diffuse and Unlit
//   surfaces blend only when their alpha is below 1 or their texture has transparent pixels.
// Particles are unlit: the particle's colour times the material's "_Color" and texture,
// added for an "Additive" material and blended otherwise; without a material, plain squares.
class SceneDrawer {
  public:
    explicit SceneDrawer(TextureCache& textures);

    // Draws what `camera` sees into its part of a `width` x `height` frame, clearing that part
    // to the camera's background colour first when the camera clears.
    void Draw(const Camera& camera, int width, int height);

    // The unit direction toward the sun, the same in every scene: high, from the front left.
    static Vector3 SunDirection();
    static constexpr float kSunStrength = 0.8f;

    // Counts of the last Draw.
    int trianglesDrawn() const { return trianglesDrawn_; }
    int drawCalls() const { return drawCalls_; }

  private:
    // A corner in clip space with its texture coordinates and its distance along the view.
    struct ClipVertex {
        float x, y, z, w;
        float u, v;
        float depth;
    };
    // A triangle ready to paint, with what it is painted with.
    struct Triangle {
        SDL_Vertex v[3];
        SDL_Texture* texture;
        SDL_BlendMode blend;
        float depth;  // of its farthest corner
    };
    // How one surface is drawn.
    struct Style {
        SDL_Color color{255, 255, 255, 255};
        bool lit = true;
        bool cull = true;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Texture* texture = nullptr;
        bool opaqueTexture = true;
        const std::string* textureName = nullptr;
        float offsetU = 0, offsetV = 0, scaleU = 1, scaleV = 1;
        Color albedo = Color::white();
    };

    Style StyleOf(const Material* material, bool particle);
    // True for a triangle wholly in front of the camera that shows its back.
    static bool FacesAway(const ClipVertex (&corners)[3], bool flip);
    void AddRenderer(const Renderer& renderer);
    void AddParticles(const ParticleSystem& system);
    // Clips a triangle to the view, cuts it at whole texture coordinates and adds the pieces.
    void AddTriangle(const ClipVertex (&corners)[3], const Style& style, SDL_Color color,
                     bool flip);
    void AddPolygon(const ClipVertex* poly, int count, const Style& style, SDL_Color color,
                    bool flip);
    void Emit(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Style& style,
              SDL_Color color, bool flip, int level);
    void Flush();

    TextureCache& textures_;
    SDL_Renderer* renderer_;
    // The camera being drawn.
    Matrix4x4 viewProjection_;
    Matrix4x4 view_;
    Vector3 cameraRight_, cameraUp_;
    uint32_t cullingMask_ = 0;
    bool perspective_ = true;
    float left_ = 0, top_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    Color ambient_;
    // Scratch kept between frames.
    std::vector<ClipVertex> clip_;
    std::vector<Vector3> worldNormals_;
    std::vector<Vector3> worldPositions_;
    std::vector<Triangle> triangles_;
    std::vector<uint64_t> sorted_;
    std::vector<SDL_Vertex> batch_;
    int trianglesDrawn_ = 0;
    int drawCalls_ = 0;
};
