// The battle's soft effects as the GL renderer draws them through the battle camera, measured on
// the picture: the low-health warning is a vignette with no edge that leaves the middle of the
// screen and the HUD alone; the shield bubble, the magnet's ring and the particles of an
// explosion fade out at their rims.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/effects/DeathFlash.h"
#include "content/BattleTemplates.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "support/BattleDrawFixture.h"
#include "support/ScreenSizeName.h"

namespace {

// A frame read back, pixel by pixel from the lower-left corner.
struct Picture {
    int width = 0, height = 0;
    std::vector<OffscreenFrame::Pixel> pixels;

    const OffscreenFrame::Pixel& at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// The largest difference of one colour channel between the two pictures at (x, y), 0 to 255.
int Difference(const Picture& a, const Picture& b, int x, int y) {
    const OffscreenFrame::Pixel& p = a.at(x, y);
    const OffscreenFrame::Pixel& q = b.at(x, y);
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

class BattleEffectsDrawTest : public BattleDrawTest {
  protected:
    Picture Draw() {
        frame.DrawAndRead();
        Picture p;
        p.width = frame.width();
        p.height = frame.height();
        p.pixels.reserve(static_cast<size_t>(p.width) * p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) p.pixels.push_back(frame.At(x, y));
        return p;
    }

    // Where a world point lands on the screen through the battle camera.
    static Vector3 OnScreen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world); }

    // Checks the edge of what `shown` adds to `hidden` around the screen point `centre`: along
    // rays out from it to `reach` pixels, the difference never jumps between neighbouring pixels
    // by more than `step`, and it has died out to nothing (at most `clear`) at the end of each ray.
    // Pixels in `skip` (the tank's own, which hide what lies behind them) are stepped over.
    static void ExpectSoftRim(const Picture& shown, const Picture& hidden, Vector3 centre,
                              float reach, int step, const std::vector<bool>& skip = {}) {
        constexpr int kClear = 2;
        int drawn = 0;
        for (int k = 0; k < 16; ++k) {
            const float angle = static_cast<float>(k) * MathUtil::PI / 8.0f;
            const float dx = std::cos(angle), dy = std::sin(angle);
            int previous = -1, highest = 0, last = 0;
            for (float r = 0.0f; r <= reach; r += 1.0f) {
                const int x = static_cast<int>(centre.x + dx * r);
                const int y = static_cast<int>(centre.y + dy * r);
                if (x < 0 || y < 0 || x >= shown.width || y >= shown.height) break;
                if (!skip.empty() && skip[static_cast<size_t>(y) * shown.width + x]) {
                    previous = -1;
                    continue;
                }
                const int d = Difference(shown, hidden, x, y);
                highest = std::max(highest, d);
                if (previous >= 0) {
                    EXPECT_LE(std::abs(d - previous), step) << "ray " << k << " at " << r;
                }
                previous = last = d;
            }
            if (highest > 3 * kClear) ++drawn;
            EXPECT_LE(last, kClear) << "ray " << k << " still shows at its end";
        }
        EXPECT_EQ(drawn, 16) << "the effect shows on every side";
    }

    // The pixels where the tank's model stands in `picture`.
    std::vector<bool> TankPixels(const Picture& picture) {
        std::vector<MeshRenderer*> parts;
        Tank()->GetComponentsInChildren<MeshRenderer>(parts, false);
        std::vector<MeshRenderer*> hiddenParts;
        for (MeshRenderer* r : parts) {
            if (!r->enabled()) continue;
            r->SetEnabled(false);
            hiddenParts.push_back(r);
        }
        const Picture empty = Draw();
        for (MeshRenderer* r : hiddenParts) r->SetEnabled(true);
        std::vector<bool> mask(picture.pixels.size());
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                mask[static_cast<size_t>(y) * picture.width + x] =
                    Difference(picture, empty, x, y) > 0;
        return mask;
    }
};

TEST_F(BattleEffectsDrawTest, TheShieldIsASoftBubbleAroundTheTank) {
    Weapons* weapons = TankWeapons();
    ASSERT_NE(weapons, nullptr);
    ASSERT_NE(weapons->shield, nullptr);
    const Picture hidden = Draw();
    UIManager::shieldProp = 1.0f;
    Frames(1);
    ASSERT_TRUE(weapons->shield->enabled());
    const Picture shown = Draw();
    // The bubble stands around the tank: it tints the tank's middle, lightly, and fades out
    // within 70 pixels (about 12 units at the battle camera). The tank's own edges under its
    // face are not the bubble's.
    const Vector3 centre = OnScreen(Tank()->transform()->position() + Vector3(0, 1.2f, 0));
    const int middle =
        Difference(shown, hidden, static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(middle, 3);
    EXPECT_LT(middle, 90) << "its face is faint, the tank shows through";
    ExpectSoftRim(shown, hidden, centre, 70.0f, 40, TankPixels(hidden));
}

TEST_F(BattleEffectsDrawTest, TheMagnetIsASoftRingOfLightOnTheGround) {
    Weapons* weapons = TankWeapons();
    ASSERT_NE(weapons, nullptr);
    const Picture hidden = Draw();
    UIManager::magnetProp = 1.0f;
    Frames(1);
    ASSERT_FALSE(weapons->magnetRender.empty());
    ASSERT_TRUE(weapons->magnetRender[0]->enabled());
    const Picture shown = Draw();
    // The ring lies on the ground around the tank, which hides a part of it, and is clear
    // within 70 pixels (about 12 units).
    const Vector3 centre = OnScreen(Tank()->transform()->position());
    ExpectSoftRim(shown, hidden, centre, 70.0f, 40, TankPixels(hidden));
}

// An explosion a little ahead of the tank at the height an enemy's death makes it, drawn as its
// parts burn (the flash, the fireball, the smoke): its particles are soft round sprites, so all
// round the rim of its picture the outermost pixels only tint the ground, partly transparent.
TEST_F(BattleEffectsDrawTest, AnExplosionsParticlesArePartlyTransparentAtTheirEdges) {
    const Vector3 at = Tank()->transform()->position() + Vector3(0, 5, 20);
    for (float age : {0.1f, 0.4f, 1.2f}) {
        SCOPED_TRACE(age);
        GameObject* explosion =
            Instantiate(BattleTemplates::Explosion(false), at, Quaternion::identity());
        ASSERT_NE(explosion, nullptr);
        RunFor(age);
        const Picture shown = Draw();
        std::vector<ParticleSystem*> emitters;
        GameObject::FindObjectsOfType(emitters);
        ASSERT_FALSE(emitters.empty());
        for (ParticleSystem* p : emitters) p->Clear();
        const Picture hidden = Draw();

        // The explosion's picture: the pixels it changes around its place, and the largest
        // patch of them that hang together (a lone spark of two or three pixels has no room to
        // fade).
        const Vector3 c = OnScreen(at);
        const int box = 160;
        const int left = std::max(1, static_cast<int>(c.x) - box);
        const int bottom = std::max(1, static_cast<int>(c.y) - box);
        const int right = std::min(shown.width - 1, static_cast<int>(c.x) + box);
        const int top = std::min(shown.height - 1, static_cast<int>(c.y) + box);
        auto changed = [&](int x, int y) { return Difference(shown, hidden, x, y) > 2; };
        std::vector<int> patch(static_cast<size_t>(shown.width) * shown.height, -1);
        std::vector<std::vector<std::pair<int, int>>> patches;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x) {
                if (!changed(x, y) || patch[static_cast<size_t>(y) * shown.width + x] >= 0)
                    continue;
                patches.emplace_back();
                std::vector<std::pair<int, int>> open{{x, y}};
                patch[static_cast<size_t>(y) * shown.width + x] = static_cast<int>(patches.size());
                while (!open.empty()) {
                    const auto [px, py] = open.back();
                    open.pop_back();
                    patches.back().push_back({px, py});
                    const std::pair<int, int> next[4] = {
                        {px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
                    for (const auto& [nx, ny] : next) {
                        if (nx < left || ny < bottom || nx >= right || ny >= top) continue;
                        int& mark = patch[static_cast<size_t>(ny) * shown.width + nx];
                        if (mark >= 0 || !changed(nx, ny)) continue;
                        mark = static_cast<int>(patches.size());
                        open.push_back({nx, ny});
                    }
                }
            }
        ASSERT_FALSE(patches.empty()) << "the explosion is in the picture";
        const auto& largest =
            *std::max_element(patches.begin(), patches.end(),
                              [](const auto& a, const auto& b) { return a.size() < b.size(); });
        EXPECT_GT(largest.size(), 400u) << "a fireball or a cloud, not specks";
        int strongest = 0, rim = 0, faintRim = 0;
        for (const auto& [x, y] : largest) {
            const int d = Difference(shown, hidden, x, y);
            strongest = std::max(strongest, d);
            const bool onRim = !changed(x - 1, y) || !changed(x + 1, y) || !changed(x, y - 1) ||
                               !changed(x, y + 1);
            if (!onRim) continue;
            ++rim;
            if (d <= 24) ++faintRim;
        }
        EXPECT_GT(strongest, 60) << "it stands out in its middle";
        // Hard-edged particles would show their full colour right at the rim.
        EXPECT_GE(faintRim, rim * 9 / 10) << faintRim << " of " << rim << " rim pixels are faint";
        Object::DestroyImmediate(explosion);
        for (ParticleSystem* p : emitters) Object::DestroyImmediate(p->gameObject());
    }
}

// The warning overlay at full strength against the same frame without it.
class WarningOverlayDrawTest : public BattleEffectsDrawTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        Screen::SetResolution(GetParam().first, GetParam().second);
        BattleEffectsDrawTest::SetUp();
        ui().ShowGameScene(-1);
        Frames(1);
        GameObject* overlay = GameObject::Find("WarningOverlay");
        ASSERT_NE(overlay, nullptr);
        sprite = overlay->GetComponent<DeathFlash>()->deadthSprite.get();
        ASSERT_NE(sprite, nullptr);
    }
    void TearDown() override {
        BattleEffectsDrawTest::TearDown();
        Screen::SetResolution(1280, 720);
    }
    Picture DrawWithOverlay(float alpha) {
        sprite->SetAlpha(alpha);
        return Draw();
    }
    UISprite* sprite = nullptr;
};

TEST_P(WarningOverlayDrawTest, OverTheBattleItLeavesTheMiddleAndTheHudAlone) {
    const Picture without = DrawWithOverlay(0.0f);
    const Picture with = DrawWithOverlay(1.0f);
    const int w = with.width, h = with.height;
    // The middle of the screen, where the tank fights, is untouched.
    for (int y = h * 2 / 5; y < h * 3 / 5; ++y)
        for (int x = w * 3 / 10; x < w * 7 / 10; ++x)
            ASSERT_EQ(Difference(with, without, x, y), 0) << x << "," << y;
    // The buttons in the corners look the same with the warning as without it, and the warning
    // shows beside them.
    for (const char* name : {"Pause", "FixBox", "Speed"}) {
        SCOPED_TRACE(name);
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr);
        const UISprite* face = button->GetComponentInChildren<UISprite>();
        ASSERT_NE(face, nullptr);
        const Rect r = face->screenRect();
        const int x = static_cast<int>(r.x + r.width * 0.5f);
        const int y = static_cast<int>(r.y + r.height * 0.5f);
        ASSERT_TRUE(x > 0 && y > 0 && x < w && y < h);
        EXPECT_EQ(Difference(with, without, x, y), 0) << "the button is drawn over the warning";
        // A button's height toward the middle of the screen, still near its edge.
        const int beside = y + static_cast<int>(r.height) * (y > h / 2 ? -1 : 1);
        EXPECT_GT(Difference(with, without, x, beside), 20) << "the warning shows beside it";
    }
}

TEST_P(WarningOverlayDrawTest, ItIsAVignetteThatFadesSmoothlyFromEveryEdgeToAClearMiddle) {
    // The warning alone over black: no battlefield, no HUD, no stick.
    Camera::main()->cullingMask = 0;
    Camera::main()->backgroundColor = Color::black();
    ui().gameScene->SetActive(false);
    for (const Ref<GameObject>& stick : UIManager::Joystick)
        if (stick) stick->SetActive(false);
    const Picture black = DrawWithOverlay(0.0f);
    const Picture with = DrawWithOverlay(1.0f);
    const int w = with.width, h = with.height;
    // From the middle of each edge and from each corner to the middle of the screen: strong at
    // the edge, then fading, never brighter further in, with no step that would show as an edge.
    struct Line {
        const char* name;
        float x, y;  // the start, as a share of the screen
    } lines[] = {{"left", 0, 0.5f},     {"right", 1, 0.5f},   {"bottom", 0.5f, 0},
                 {"top", 0.5f, 1},      {"lower left", 0, 0}, {"upper right", 1, 1},
                 {"lower right", 1, 0}, {"upper left", 0, 1}};
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        const float x0 = line.x * (w - 1), y0 = line.y * (h - 1);
        const float x1 = (w - 1) * 0.5f, y1 = (h - 1) * 0.5f;
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)));
        int previous = -1, first = -1, steepest = 0, rises = 0;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            const int d = Difference(with, black, x, y);
            if (first < 0) first = d;
            if (previous >= 0) {
                steepest = std::max(steepest, std::abs(d - previous));
                if (d > previous + 1) ++rises;
            }
            previous = d;
        }
        EXPECT_GT(first, 100) << "the warning shows strongly at the screen's edge";
        EXPECT_LE(steepest, 3) << "neighbouring pixels differ by at most 3 of 255";
        EXPECT_EQ(rises, 0) << "it never grows toward the middle";
        EXPECT_EQ(previous, 0) << "and the middle is clear";
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, WarningOverlayDrawTest,
                         ::testing::Values(std::pair<int, int>(1280, 720),
                                           std::pair<int, int>(2560, 1080),
                                           std::pair<int, int>(1024, 768)),
                         ScreenSizeName);

}  // namespace
