// The battlefield as the GL renderer draws it, measured on the picture: the long walls stay
// whole and the ground shows no seams, from the places the camera takes as it follows the tank.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/gl/GlScenePass.h"
#include "platform/backend/sdl/ProceduralTextures.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UIRoot.h"
#include "support/BattleDrawFixture.h"

namespace {
// The camera's offset from the tank it follows (the battle scene's camera).
const Vector3 kCameraOffset(0, 30, -22);

class BattlefieldDrawTest : public BattleDrawTest {
  protected:
    void SetUp() override {
        BattleDrawTest::SetUp();
        // The picture of the field alone.
        if (UIRoot* root = UIRoot::Instance()) root->gameObject()->SetActive(false);
    }

    // Draws the field with the camera where it stands over a tank at `tank`.
    void DrawOver(Vector3 tank) {
        Camera::main()->transform()->SetPosition(tank + kCameraOffset);
        frame.DrawAndRead();
    }
};

struct Point {
    float x, y;
};

// The convex hull of the points, counter-clockwise.
std::vector<Point> Hull(std::vector<Point> p) {
    std::sort(p.begin(), p.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Point o, Point a, Point b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Point> h(p.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// How far inside the counter-clockwise hull a point lies (negative: outside).
float Inside(const std::vector<Point>& hull, Point q) {
    float d = 1e30f;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Point a = hull[i], b = hull[(i + 1) % hull.size()];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        if (len <= 0.0f) continue;
        d = std::min(d, (ex * (q.y - a.y) - ey * (q.x - a.x)) / len);
    }
    return d;
}

float Luminance(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

TEST_F(BattlefieldDrawTest, TheLongEastWallIsDrawnWholeWhereverTheCameraFollowsTheTank) {
    GameObject* wall = GameObject::Find("EdgeEast");
    ASSERT_NE(wall, nullptr);
    const Vector3 centre = wall->transform()->position();
    const Vector3 half = wall->transform()->localScale() * 0.5f;
    const Camera* camera = Camera::main();
    // The tank at the east end of the camera's reach, from the south corner to the north one,
    // and a little way in.
    for (Vector3 tank : {Vector3(77, 0, -60), Vector3(77, 0, -30), Vector3(77, 0, 0),
                         Vector3(77, 0, 38), Vector3(77, 0, -45), Vector3(70, 0, 20)}) {
        SCOPED_TRACE(std::to_string(tank.x) + ", " + std::to_string(tank.z));
        DrawOver(tank);
        // The wall in twelve pieces along its length: the outline of each piece wholly in front
        // of the camera (a piece reaching behind it has no outline on the screen).
        std::vector<std::vector<Point>> outlines;
        constexpr int kPieces = 12;
        for (int piece = 0; piece < kPieces; ++piece) {
            const float z0 = centre.z - half.z + 2 * half.z * piece / kPieces;
            const float z1 = z0 + 2 * half.z / kPieces;
            std::vector<Point> corners;
            bool inFront = true;
            for (int i = 0; i < 8; ++i) {
                const Vector3 c(centre.x + (i & 1 ? half.x : -half.x),
                                centre.y + (i & 2 ? half.y : -half.y), i & 4 ? z1 : z0);
                const Vector3 s = camera->WorldToScreenPoint(c);
                inFront = inFront && s.z > camera->nearClipPlane;
                corners.push_back({s.x, s.y});
            }
            if (inFront) outlines.push_back(Hull(corners));
        }
        // Every pixel well inside the wall's outline shows the wall's grey stone, none the
        // sandy ground (whose red runs far above its blue).
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const auto& outline : outlines)
            for (Point p : outline)
                minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
                maxY = std::max(maxY, p.y);
        int inside = 0, ground = 0;
        for (int y = std::max(0, static_cast<int>(minY));
             y < std::min(frame.height(), static_cast<int>(maxY) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(minX));
                 x < std::min(frame.width(), static_cast<int>(maxX) + 1); ++x) {
                bool in = false;
                for (const auto& outline : outlines)
                    in = in || Inside(outline, {x + 0.5f, y + 0.5f}) >= 2.0f;
                if (!in) continue;
                ++inside;
                const OffscreenFrame::Pixel p = frame.At(x, y);
                if (p.r - p.b > 45) ++ground;
            }
        EXPECT_GT(inside, 2000) << "the wall is in view";
        EXPECT_EQ(ground, 0) << "of " << inside << " pixels inside the wall's outline";
    }
}

TEST_F(BattlefieldDrawTest, TheGroundShowsNoSeamAlongItsTriangleEdges) {
    GameObject* groundObject = GameObject::Find("Ground");
    ASSERT_NE(groundObject, nullptr);
    const auto* renderer = groundObject->GetComponent<MeshRenderer>();
    const Material& material = *renderer->sharedMaterial();
    // The darkest the ground can look: its darkest texel, tinted and lit from straight above.
    const PixelImage texture = ProceduralTextures::Make(material.mainTexture());
    const Color tint = material.color();
    const Color ambient = RenderSettings::ambientLight();
    const float sun = GlScenePass::kSunStrength *
                      std::max(0.0f, Vector3::Dot(Vector3::up(), GlScenePass::SunDirection()));
    float darkest = 1e9f;
    for (uint32_t p : texture.pixels) {
        const Color c = PixelImage::Unpack(p);
        darkest = std::min(
            darkest, Luminance(c.r * tint.r * (ambient.r + sun), c.g * tint.g * (ambient.g + sun),
                               c.b * tint.b * (ambient.b + sun)) *
                         255.0f);
    }
    // The top face's two triangles meet along its diagonal, from its south-west corner to its
    // north-east one.
    const Vector3 centre = groundObject->transform()->position();
    const Vector3 half = groundObject->transform()->localScale() * 0.5f;
    const Vector3 from = centre + Vector3(-half.x, half.y, -half.z);
    const Vector3 to = centre + Vector3(half.x, half.y, half.z);
    const Camera* camera = Camera::main();
    for (float along : {0.62f, 0.35f}) {
        const Vector3 over = from + (to - from) * along;
        SCOPED_TRACE(std::to_string(over.x) + ", " + std::to_string(over.z));
        DrawOver(Vector3(over.x, 0, over.z));
        int checked = 0;
        for (float t = along - 0.06f; t <= along + 0.06f; t += 0.0005f) {
            const Vector3 s = camera->WorldToScreenPoint(from + (to - from) * t);
            if (s.x < 2 || s.y < 2 || s.x > frame.width() - 3 || s.y > frame.height() - 3) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const OffscreenFrame::Pixel p =
                        frame.At(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy);
                    const float l = Luminance(p.r, p.g, p.b);
                    ++checked;
                    EXPECT_GE(l, darkest - 2.0f) << "at " << s.x + dx << ", " << s.y + dy;
                }
        }
        EXPECT_GT(checked, 500);
    }
}
}  // namespace
