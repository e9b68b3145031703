/*
 * Draws small scenes and compares chosen pixels with colours worked out by hand or by formula. A
 * test makes a camera, adds shapes, calls Draw and then reads the frame through Pixel, At, Centre
 * or LitPixels. Tests that loop over separate scenes call Reset before building each one, since
 * objects left over from the previous scene would be drawn again. Screen y runs upward, so small y
 * values are at the bottom of the frame. Colours are compared with a tolerance where blending or
 * rounding can shift them by a few levels.
 */
#include <cmath>
#include <functional>

#include "platform/backend/DrawFixture.h"
#include "platform/backend/gl/GlScenePass.h"
#include "platform/backend/sdl/ProceduralTextures.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace {
// Adds ways to name a pixel by its place in the scene, so that tests need not repeat the
// projection.
class SceneDrawTest : public DrawTest {
  protected:
    // The colour drawn where a world point lands through `camera`.
    SDL_Color At(const Camera* camera, Vector3 world) const {
        // The point must lie in front of the camera and inside the frame for the pixel to mean
        // anything; this is not checked here.
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Pixel(s.x, s.y);
    }
    SDL_Color Centre() const { return Pixel(Width() / 2, Height() / 2); }
};

TEST_F(SceneDrawTest, ARedBoxShowsRedAtTheProjectedPixelOfItsCentre) {
    struct Case {
        const char* name;
        Vector3 cameraPosition, cameraEuler;
        bool orthographic;
        Vector3 box;
    } cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, false, {2, 1, 10}},
        {"looking down", {0, 5, -10}, {20, 0, 0}, false, {-3, 0, 5}},
        {"turned", {1, 0, 1}, {0, 30, 0}, false, {6, -1, 10}},
        {"orthographic", {0, 0, 0}, {0, 0, 0}, true, {3, -2, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        Camera* camera = MakeCamera(c.cameraPosition, c.cameraEuler, c.orthographic);
        MakeBox(c.box, Color::red());
        Draw();
        const Vector3 s = camera->WorldToScreenPoint(c.box);
        // These two checks guard the case itself: the box must be in front of the camera and at
        // least 2 pixels inside the frame, or the colour check below would say nothing about
        // drawing.
        ASSERT_GT(s.z, 0.0f);
        ASSERT_TRUE(s.x > 2 && s.y > 2 && s.x < Width() - 2 && s.y < Height() - 2);
        EXPECT_TRUE(SameColor(Pixel(s.x, s.y), 255, 0, 0)) << Describe(Pixel(s.x, s.y));
        // The opposite corner of the frame stays clear.
        const float fx = s.x < Width() / 2 ? Width() - 2 : 1,
                    fy = s.y < Height() / 2 ? Height() - 2 : 1;
        // The sample is taken on the far side of the middle in both directions, so a frame filled
        // with red by mistake would not pass.
        EXPECT_TRUE(SameColor(Pixel(fx, fy), 0, 0, 0)) << Describe(Pixel(fx, fy));
    }
}

TEST_F(SceneDrawTest, NothingBehindTheCameraIsDrawn) {
    MakeCamera({0, 0, 0});
    // Dividing by a negative depth mirrors a point through the middle of the frame, so without a
    // cut this box would turn up right at the centre.
    MakeBox({0, 0, -5}, Color::red(), "Unlit", {3, 3, 3});
    MakeBox({4, 2, -1}, Color::green(), "Unlit");
    Draw();
    EXPECT_EQ(LitPixels(0, 0, Width(), Height()), 0);
}

TEST_F(SceneDrawTest, ASurfaceReachingBehindTheCameraIsCutAtTheNearPlane) {
    // A long floor under the camera, from 20 units behind it to 20 in front.
    MakeCamera({0, 0, 0});
    MakeBox({0, -1, 0}, Color::red(), "Unlit", {6, 0.2f, 40});
    Draw();
    // The top of the floor is at y = -0.9. The line of sight through this pixel falls by about
    // 0.43 for each unit ahead, so it meets the floor some 2 units in front of the camera.
    EXPECT_TRUE(SameColor(Pixel(Width() / 2, Height() / 8), 255, 0, 0));
    // Above the horizon nothing shows: no part of the floor behind the camera comes back
    // mirrored.
    EXPECT_EQ(LitPixels(0, Height() / 2 + 2, Width(), Height() / 2 - 2), 0);
}

// The first scene puts the camera inside a box, the second behind a quad. Opaque shaders must
// leave both frames empty, while the see-through ones must draw something in both.
TEST_F(SceneDrawTest, BackFacesShowOnlyForTransparentAndAdditiveSurfaces) {
    struct Case {
        const char* shader;
        bool drawn;
    } cases[] = {{"Unlit", false}, {"Diffuse", false}, {"Transparent", true}, {"Additive", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        Engine::Instance().Reset();
        // Inside a box every face shows its back; a quad seen from behind likewise.
        MakeCamera({0, 0, 0});
        MakeBox({0, 0, 0}, Color::white(), c.shader, {10, 10, 10});
        Draw();
        EXPECT_EQ(LitPixels(0, 0, Width(), Height()) > 0, c.drawn);

        Engine::Instance().Reset();
        // A quad shows its front to a camera on its negative z side, as the last scene of this
        // test does. From z = 5, turned by 180 degrees, the camera looks at the back.
        MakeCamera({0, 0, 5}, {0, 180, 0});
        MakeShape(Mesh::Primitive::Quad, {0, 0, 0}, {2, 2, 1}, Color::white(), c.shader);
        Draw();
        EXPECT_EQ(LitPixels(0, 0, Width(), Height()) > 0, c.drawn);
    }
    // From the front the quad shows whatever its shader.
    Engine::Instance().Reset();
    MakeCamera({0, 0, -5});
    MakeShape(Mesh::Primitive::Quad, {0, 0, 0}, {2, 2, 1}, Color::white(), "Unlit");
    Draw();
    EXPECT_TRUE(SameColor(Centre(), 255, 255, 255));
}

TEST_F(SceneDrawTest, AMirroredModelStillShowsItsOutsideFaces) {
    MakeCamera({0, 0, -5});
    // One negative scale reverses the winding of the triangles, which tells front from back. That
    // has to be allowed for here, because Unlit surfaces do not show their backs.
    MakeBox({0, 0, 0}, Color::red(), "Unlit", {-2, 2, 2});
    Draw();
    EXPECT_TRUE(SameColor(Centre(), 255, 0, 0));
}

TEST_F(SceneDrawTest, NearerSurfacesCoverFartherOnesWhateverTheOrderTheyWereMade) {
    // A far surface that fills the whole view is drawn before everything else: the depth
    // test still keeps it behind.
    for (float farSize : {4.0f, 60.0f})
        for (bool farFirst : {true, false}) {
            SCOPED_TRACE(std::to_string(farSize) +
                         (farFirst ? ", far one made first" : ", near one made first"));
            Engine::Instance().Reset();
            MakeCamera({0, 0, 0});
            auto far = [farSize] {
                // The front of this box is at depth 10, where a unit covers about 20.8 pixels.
                // With size 4 it reaches about 42 pixels to either side of the middle, so the
                // sample 30 pixels to the left meets it at both sizes.
                MakeBox({0, 0, 12}, Color::red(), "Unlit", {farSize, farSize, 4});
            };
            // The near box is centred about 17 pixels to the right of the middle, so the sample at
            // +6 falls on it and the one at -30 passes it by.
            auto near = [] { MakeBox({0.5f, 0, 6}, Color::blue(), "Unlit"); };
            if (farFirst)
                far(), near();
            else
                near(), far();
            Draw();
            EXPECT_TRUE(SameColor(Pixel(Width() / 2 + 6, Height() / 2), 0, 0, 255));
            EXPECT_TRUE(SameColor(Pixel(Width() / 2 - 30, Height() / 2), 255, 0, 0));
        }
}

TEST_F(SceneDrawTest, DecalsAndEffectsOnTheGroundShowOverIt) {
    Camera* camera = MakeCamera({0, 10, -10}, {45, 0, 0});
    // Turning by 90 degrees about x lays the quad flat with its front upward. The ground is Unlit,
    // so it would not be drawn at all if its front faced down.
    MakeShape(Mesh::Primitive::Quad, {0, 0, 0}, {100, 100, 1}, Color::blue(), "Unlit")
        ->transform()
        ->SetEulerAngles({90, 0, 0});
    // The mark floats 0.01 above ground that is about 14 units from the camera, so the depth test
    // has to tell apart surfaces that lie this close together.
    MakeShape(Mesh::Primitive::Quad, {0, 0.01f, 0}, {4, 4, 1}, Color::red(), "Transparent")
        ->transform()
        ->SetEulerAngles({90, 0, 0});
    Draw();
    // The mark reaches 2 units from its middle, so the points at 1.6 are checked near two opposite
    // corners, while z = 4 is beyond it and must show the ground.
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1.6f, 0, 1.6f), Vector3(-1.6f, 0, -1.6f)})
        EXPECT_TRUE(SameColor(At(camera, p), 255, 0, 0)) << Describe(At(camera, p));
    EXPECT_TRUE(SameColor(At(camera, {0, 0, 4}), 0, 0, 255));
}

TEST_F(SceneDrawTest, LitSurfacesGetTheAmbientLightPlusTheSunByTheirFacing) {
    const Vector3 sun = GlScenePass::SunDirection();
    // Each camera is placed to look straight at one face of the box, so the centre pixel shows
    // that face and its normal decides the sunlight expected.
    struct Case {
        const char* name;
        Color ambient;
        Vector3 camera, euler;  // looking at the face with this normal
        Vector3 normal;
    } cases[] = {
        {"front face, default ambient",
         RenderSettings::kDefaultAmbientLight,
         {0, 0, -5},
         {},
         {0, 0, -1}},
        {"top face, reddish ambient", {0.5f, 0.1f, 0.1f, 1}, {0, 5, 0}, {90, 0, 0}, {0, 1, 0}},
        {"right face, no ambient", {0, 0, 0, 1}, {5, 0, 0}, {0, -90, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        RenderSettings::SetAmbientLight(c.ambient);
        MakeCamera(c.camera, c.euler);
        MakeBox({0, 0, 0}, Color(1.0f, 0.8f, 0.6f), "Diffuse", {2, 2, 2});
        Draw();
        // A face turned away from the sun has a negative dot product; the bound at 0 leaves it
        // with the ambient light instead of making it darker.
        const float sunlight =
            GlScenePass::kSunStrength * std::max(0.0f, Vector3::Dot(c.normal, sun));
        // The light is summed first, then multiplied by the surface colour and cut off at 1. With
        // no ambient light and sunlight of 0.5, a channel of 0.8 would give 0.8 * 0.5 * 255 = 102.
        auto expected = [&](float albedo, float ambient) {
            return static_cast<int>(
                std::lround(std::min(1.0f, albedo * (ambient + sunlight)) * 255));
        };
        EXPECT_TRUE(SameColor(Centre(), expected(1.0f, c.ambient.r), expected(0.8f, c.ambient.g),
                              expected(0.6f, c.ambient.b), 3))
            << Describe(Centre());
    }
}

TEST_F(SceneDrawTest, TheTintTimesTheBrightnessGivesTheSurfaceColour) {
    // The expected values follow tint * brightness / 0.6, so a brightness of 0.6 leaves the tint
    // as it is. A tint of 0.3 gives 77 at rest, and at full brightness 0.3 / 0.6 * 255 = 127.5,
    // rounded to 128. Without a brightness the tint is used alone.
    struct Case {
        Color tint;
        bool hasBrightness;
        Color brightness;
        int r, g, b;
    } cases[] = {
        {{1, 0, 0, 1}, false, {}, 255, 0, 0},
        {{0.5f, 1, 0.25f, 1}, false, {}, 128, 255, 64},
        {{0.3f, 0.3f, 0.3f, 1}, true, {0.6f, 0.6f, 0.6f, 1}, 77, 77, 77},  // at rest
        {{0.3f, 0.3f, 0.3f, 1}, true, {1, 1, 1, 1}, 128, 128, 128},        // flashing
        {{1, 1, 1, 1}, true, {0.3f, 0.6f, 0.6f, 1}, 128, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(
            {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255}));
        Engine::Instance().Reset();
        MakeCamera({0, 0, -5});
        MeshRenderer* box = MakeBox({0, 0, 0}, c.tint, "Unlit");
        if (c.hasBrightness) box->sharedMaterial()->SetColor("_Color1", c.brightness);
        Draw();
        EXPECT_TRUE(SameColor(Centre(), c.r, c.g, c.b, 2)) << Describe(Centre());
    }
}

TEST_F(SceneDrawTest, AMaterialChangedBetweenFramesShowsItsNewLookInTheNextFrame) {
    MakeCamera({0, 0, -5});
    MeshRenderer* box = MakeBox({0, 0, 0}, Color::red(), "Unlit");
    Draw();
    ASSERT_TRUE(SameColor(Centre(), 255, 0, 0)) << Describe(Centre());
    // The steps build on each other and must run in this order. The brightness step keeps the blue
    // tint of the step before, and 0.3 / 0.6 halves it to 128.
    struct Step {
        const char* name;
        std::function<void()> change;
        int r, g, b;
    } steps[] = {
        {"tint", [&] { box->sharedMaterial()->SetColor(Color::blue()); }, 0, 0, 255},
        {"brightness", [&] { box->sharedMaterial()->SetColor("_Color1", Color(0.3f, 0.3f, 0.3f)); },
         0, 0, 128},
        {"shader",
         [&] {
             box->sharedMaterial()->SetShader("Transparent");
             // Brightness goes back to 0.6, which leaves the tint unchanged. The green at half
             // alpha is then blended twice over black: 127.5 after the first face, and 127.5 +
             // 63.75 = 191 after the second.
             box->sharedMaterial()->SetColor("_Color1", Color(0.6f, 0.6f, 0.6f));
             box->sharedMaterial()->SetColor(Color(0, 1, 0, 0.5f));
         },
         0, 191, 0},  // both faces of the box blend over black
        {"another material",
         [&] {
             // The new material starts without the brightness and shader set in earlier steps, so
             // the box must show plain yellow at once.
             auto material = std::make_shared<Material>("Other", "Unlit");
             material->SetColor(Color(1, 1, 0));
             box->SetSharedMaterial(material);
         },
         255, 255, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        Draw();
        EXPECT_TRUE(SameColor(Centre(), step.r, step.g, step.b, 3)) << Describe(Centre());
    }
}

TEST_F(SceneDrawTest, AlphaBlendsTransparentSurfacesAndAddsAdditiveOnes) {
    // The background is blue at 128. Red at half alpha gives 128 red and halves the blue to 64,
    // while the additive green leaves the blue at 128.
    struct Case {
        const char* shader;
        Color color;
        int r, g, b;
    } cases[] = {
        {"Transparent", {1, 0, 0, 0.5f}, 128, 0, 64},
        {"Additive", {0, 1, 0, 1}, 0, 255, 128},
        {"Unlit", {1, 0, 0, 0.5f}, 128, 0, 64},  // an opaque shader with alpha below 1 blends too
        {"Unlit", {1, 0, 0, 1}, 255, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        Engine::Instance().Reset();
        Camera* camera = MakeCamera({0, 0, -5});
        camera->backgroundColor = Color(0, 0, 0.5f);
        // A quad is blended once; a box would blend its front and its back and give other numbers.
        MakeShape(Mesh::Primitive::Quad, {0, 0, 0}, {2, 2, 1}, c.color, c.shader);
        Draw();
        EXPECT_TRUE(SameColor(Centre(), c.r, c.g, c.b, 3)) << Describe(Centre());
    }
}

// The texture filtered (bilinear, repeating) at texture coordinates (u, v) with v upward, blended
// over black.
SDL_Color TexelOverBlack(const PixelImage& image, float u, float v) {
    // Taking off 0.5 moves from texture coordinates to pixel centres. In a picture 64 wide, u = 0
    // gives x = -0.5, halfway between the last column and the first. Rows are stored from the top
    // down, so v is turned round on the next line.
    const float x = (u - std::floor(u)) * image.width - 0.5f;
    const float y = (1.0f - (v - std::floor(v))) * image.height - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    float sum[3] = {0, 0, 0};
    for (int dy = 0; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) {
            // The remainder of a negative number is negative in C++, so the width is added and the
            // remainder taken again: -1 becomes 63 in a picture 64 wide, and 64 becomes 0.
            const int px = ((x0 + dx) % image.width + image.width) % image.width;
            const int py = ((y0 + dy) % image.height + image.height) % image.height;
            const uint32_t p = image.at(px, py);
            // The four weights add up to 1 before alpha comes in. Multiplying by alpha is the
            // blend over black: a clear texel adds nothing, whatever colour it holds.
            const float w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * (p >> 24) / 255.0f;
            sum[0] += w * ((p >> 16) & 0xFF), sum[1] += w * ((p >> 8) & 0xFF);
            sum[2] += w * (p & 0xFF);
        }
    return {static_cast<Uint8>(sum[0] + 0.5f), static_cast<Uint8>(sum[1] + 0.5f),
            static_cast<Uint8>(sum[2] + 0.5f), 255};
}

TEST_F(SceneDrawTest, TextureOffsetAndScalePickTheCellAndRepeatOutsideZeroToOne) {
    // Cells are counted from the top, but v runs upward, so the offset is 1 minus the cell height
    // minus the rows above. Cell 6 of the projectiles is in column 2 of row 1: its offset is (0.5,
    // 0.75), and with its scale it covers v from 0.75 to 0.875.
    struct Case {
        const char* texture;
        Vector2 scale, offset;
    } cases[] = {
        {"projectiles", {0.25f, 0.125f}, {0.25f * 2, 1 - 0.125f - 0.125f * 1}},  // cell 6
        {"decals", {0.33f, 0.33f}, {0.33f * 1, 1 - 0.33f - 0.33f * 1}},          // cell 4
        {"beam", {1, 1.0f / 6}, {0, 1 - 1.0f / 6 - 2.0f / 6}},                   // frame 2
        {"ground2", {2, 2}, {0, 0}},                                             // repeated
        {"fire", {1, 1}, {-0.3f, 0}},                                            // scrolled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        Engine::Instance().Reset();
        // An orthographic camera whose view the quad fills exactly.
        Camera* camera = MakeCamera({0, 0, 0}, {}, true);
        // The size is half the height of the view, so the view is 2 units high and 2 * Width() /
        // Height() wide, just as the quad below. Each screen pixel then maps straight to a texture
        // coordinate.
        camera->orthographicSize = 1;
        MeshRenderer* quad =
            MakeShape(Mesh::Primitive::Quad, {0, 0, 1}, {2.0f * Width() / Height(), 2, 1},
                      Color::white(), "Transparent", c.texture);
        quad->sharedMaterial()->SetMainTextureScale(c.scale);
        quad->sharedMaterial()->SetMainTextureOffset(c.offset);
        Draw();
        const PixelImage image = ProceduralTextures::Make(c.texture);
        int matching = 0, total = 0;
        for (int j = 1; j < 12; ++j)
            for (int i = 1; i < 16; ++i) {
                const int x = i * Width() / 16, y = j * Height() / 12;
                // The middle of the pixel is used, and scale is applied before offset. For the
                // scrolled fire, u starts near -0.3 and must wrap round to 0.7.
                const float u = (x + 0.5f) / Width() * c.scale.x + c.offset.x;
                const float v = (y + 0.5f) / Height() * c.scale.y + c.offset.y;
                const SDL_Color drawn = Pixel(x, y);
                // The sample may land up to a texel away.
                bool match = false;
                // Nine places are tried, from one texel before to one after in both directions,
                // and one match is enough.
                for (int dy = -1; dy <= 1 && !match; ++dy)
                    for (int dx = -1; dx <= 1 && !match; ++dx) {
                        const SDL_Color t = TexelOverBlack(image, u + dx * 1.0f / image.width,
                                                           v + dy * 1.0f / image.height);
                        match = SameColor(drawn, t.r, t.g, t.b, 10);
                    }
                matching += match;
                ++total;
            }
        // The grid has 15 by 11 points, 165 in all, and 156 of them must match, so up to 9 may
        // miss where the picture changes sharply.
        EXPECT_GE(matching, total * 95 / 100) << matching << " of " << total;
    }
}

TEST_F(SceneDrawTest, AnUnknownTextureDrawsAsACheckerAndIsLoggedOnce) {
    MakeCamera({0, 0, -5});
    MakeShape(Mesh::Primitive::Quad, {0, 0, 0}, {4, 4, 1}, Color::white(), "Unlit",
              "no_such_texture");
    Draw();
    // The second frame uses the same missing texture again and must not log it a second time.
    Draw();
    bool magenta = false;
    // Where the squares of the checker land is not fixed by this test, so 40 pixels across the
    // middle are searched and one magenta pixel is enough.
    for (int x = Width() / 2 - 20; x < Width() / 2 + 20; ++x)
        magenta = magenta || SameColor(Pixel(x, Height() / 2), 255, 0, 255);
    EXPECT_TRUE(magenta);
    EXPECT_EQ(Debug::Count("no_such_texture"), 1);
}

TEST_F(SceneDrawTest, ParticlesDrawAsSoftRoundSpritesFacingTheCamera) {
    for (float yaw : {0.0f, 40.0f}) {
        SCOPED_TRACE(yaw);
        Engine::Instance().Reset();
        Camera* camera = MakeCamera({0, 0, 0}, {0, yaw, 0}, true);
        camera->backgroundColor = Color(0, 0, 1);
        GameObject* go = GameObject::Create("Sparks");
        // The particle is set 5 units along the camera's own view direction, so it stays in the
        // middle at both angles. A sprite that did not turn with the camera would look narrower at
        // 40 degrees.
        go->transform()->SetPosition(camera->transform()->forward() * 5.0f);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Equal limits and equal start and end values take out chance and change: the one particle
        // stays where it is emitted and keeps its size and colour while the pixels are checked.
        ps->minSpeed = ps->maxSpeed = 0;
        ps->minLifetime = ps->maxLifetime = 10;
        ps->startSize = ps->endSize = 2;
        ps->startColor = ps->endColor = Color::red();
        ps->Emit(1);
        Draw();
        // Orthographic size 5 over 240 pixels: 24 pixels a unit, so a disc of radius 24 pixels.
        const Vector3 c = camera->WorldToScreenPoint(go->transform()->position());
        EXPECT_TRUE(SameColor(Pixel(c.x, c.y), 255, 0, 0)) << Describe(Pixel(c.x, c.y));
        // Near its middle the disc is all red; toward its rim red and the background mix (the
        // edge is partly transparent); outside the disc, also at the corners of its square, only
        // the background shows.
        for (Vector2 d : {Vector2(6, 0), Vector2(0, -6), Vector2(-4, 4)})
            EXPECT_TRUE(SameColor(Pixel(c.x + d.x, c.y + d.y), 255, 0, 0, 12))
                << Describe(Pixel(c.x + d.x, c.y + d.y));
        // These points lie about 17 pixels out, some 0.7 of the radius. Red gains what blue loses
        // in a blend, so the two must add up to about 255 even though the exact alpha is left
        // open.
        for (Vector2 d : {Vector2(17, 0), Vector2(-17, 0), Vector2(0, 17), Vector2(12, -12)}) {
            const SDL_Color edge = Pixel(c.x + d.x, c.y + d.y);
            EXPECT_TRUE(edge.r > 20 && edge.r < 235 && edge.b > 20 && edge.b < 235 &&
                        edge.r + edge.b > 240 && edge.r + edge.b < 270)
                << Describe(edge);
        }
        for (Vector2 d :
             {Vector2(26, 0), Vector2(0, -26), Vector2(20, 20), Vector2(-20, 20), Vector2(21, -21)})
            EXPECT_TRUE(SameColor(Pixel(c.x + d.x, c.y + d.y), 0, 0, 255))
                << Describe(Pixel(c.x + d.x, c.y + d.y));
    }
}

TEST_F(SceneDrawTest, RoundShapesOnlyAFewPixelsAcrossAreDrawnWithFewerSides) {
    // The expected numbers are read from the built-in meshes themselves, with three indices to a
    // triangle, so the test holds if their detail changes.
    const auto triangles = [](Mesh::Primitive shape, bool coarse) {
        const auto& mesh = coarse ? Mesh::BuiltinCoarse(shape) : Mesh::Builtin(shape);
        return static_cast<int>(mesh->triangles().size() / 3);
    };
    // At distance 3 the shape is about 69 pixels across and needs the full mesh; at 20 it is about
    // 10 pixels across and the coarse one must be used.
    struct Case {
        Mesh::Primitive shape;
        float distance;  // a shape of size 1 at 60 degrees over 240 pixels: 208 / distance px
        bool coarse;
    } cases[] = {{Mesh::Primitive::Sphere, 3, false},
                 {Mesh::Primitive::Sphere, 20, true},
                 {Mesh::Primitive::Cylinder, 3, false},
                 {Mesh::Primitive::Cylinder, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Engine::Instance().Reset();
        Camera* camera = MakeCamera({0, 0, 0});
        MakeShape(c.shape, {0, 0, c.distance}, Vector3::one(), Color::red());
        Draw();
        // The shape is the only one in the scene, so the count for the frame tells which of the
        // two meshes was drawn.
        EXPECT_EQ(canvas->renderer().stats().triangles, triangles(c.shape, c.coarse));
        // If both meshes had the same number of triangles, the check above could not tell them
        // apart.
        EXPECT_LT(triangles(c.shape, true), triangles(c.shape, false));
        EXPECT_TRUE(SameColor(At(camera, {0, 0, c.distance}), 255, 0, 0));
    }
}

TEST_F(SceneDrawTest, OnlyLayersInTheCullingMaskAreDrawn) {
    Camera* camera = MakeCamera({0, 0, -5});
    MeshRenderer* box = MakeBox({0, 0, 0}, Color::red());
    box->gameObject()->SetLayer(8);
    // Each layer is one bit of the mask. This one has every bit set except bit 8, the layer of the
    // box, and the next mask has that bit alone.
    camera->cullingMask = ~(1u << 8);
    Draw();
    EXPECT_EQ(LitPixels(0, 0, Width(), Height()), 0);
    camera->cullingMask = 1u << 8;
    Draw();
    EXPECT_TRUE(SameColor(Centre(), 255, 0, 0));
}

TEST_F(SceneDrawTest, CamerasDrawInRisingDepthEachIntoItsRectangle) {
    // The scene has no shapes, so what shows is the background of the camera that last drew there.
    Camera* back = MakeCamera({0, 0, -5});
    back->backgroundColor = Color::blue();
    back->depth = 0;
    Camera* front = MakeCamera({0, 0, -5});
    front->gameObject()->SetTag("Untagged");
    front->backgroundColor = Color::red();
    // The rectangle is given in fractions of the frame: the left half at full height. The right
    // half must keep the blue of the camera before.
    front->rect = Rect(0, 0, 0.5f, 1);
    front->depth = 1;
    // Made last but drawn first: the lower depth.
    Camera* first = MakeCamera({0, 0, -5});
    first->gameObject()->SetTag("Untagged");
    first->backgroundColor = Color::green();
    first->depth = -1;
    Draw();
    // Green must show in neither half, because the camera at depth 0 paints its blue over it. If
    // the order of making counted, green would cover both.
    EXPECT_TRUE(SameColor(Pixel(Width() / 4, Height() / 2), 255, 0, 0));
    EXPECT_TRUE(SameColor(Pixel(3 * Width() / 4, Height() / 2), 0, 0, 255));
}
}  // namespace

TEST_F(SceneDrawTest, ASurfaceLevelWithOneThatFillsTheViewShowsOverIt) {
    // The wide surface fills the view and is drawn before what stands on it; where the two lie
    // at the same depth the smaller one shows, whichever was made first.
    for (bool wideFirst : {true, false}) {
        SCOPED_TRACE(wideFirst ? "wide one made first" : "small one made first");
        Engine::Instance().Reset();
        MakeCamera({0, 0, 0});
        auto wide = [] {
            // At depth 10 the wide quad reaches about 832 pixels to either side of the middle.
            MakeShape(Mesh::Primitive::Quad, {0, 0, 10}, {80, 80, 1}, Color::blue());
        };
        // The small quad reaches about 21 pixels from the middle, so it covers the centre, while
        // the sample 60 pixels to the left shows the wide one.
        auto small = [] { MakeShape(Mesh::Primitive::Quad, {0, 0, 10}, {2, 2, 1}, Color::red()); };
        if (wideFirst)
            wide(), small();
        else
            small(), wide();
        Draw();
        // Both quads have exactly the same depth, so the depth test alone cannot settle this
        // pixel; the surface that fills the view has to be drawn first in both rounds.
        EXPECT_TRUE(SameColor(Centre(), 255, 0, 0)) << Describe(Centre());
        EXPECT_TRUE(SameColor(Pixel(Width() / 2 - 60, Height() / 2), 0, 0, 255));
    }
}
