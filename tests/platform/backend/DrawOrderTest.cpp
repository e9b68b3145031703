// The order in which a frame is put together, seen in its pixels: the UI over the scene
// whatever the scene's depth, and blended surfaces composed from the farthest to the nearest
// whatever order they were made in.
#include "platform/backend/DrawFixture.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace {

class DrawOrderTest : public DrawTest {
  protected:
    SDL_Color Centre() const { return Pixel(Width() / 2, Height() / 2); }
};

// A surface just beyond the near plane leaves the depth buffer at almost its nearest; the UI,
// drawn after the scene, ignores that depth and shows over it.
TEST_F(DrawOrderTest, TheUIShowsOverASurfaceAtTheNearPlane) {
    Camera* camera = MakeCamera({0, 0, 0});
    const float near = camera->nearClipPlane;
    MakeShape(Mesh::Primitive::Quad, {0, 0, near * 1.05f}, {5, 5, 1}, Color::red());
    UIRoot* root = UIRoot::Create();
    GameObject* screen = GameObject::Create("Screen", root->uiParent.get());
    GameObject* go = GameObject::Create("Sprite", screen->transform());
    UISprite* sprite = go->AddComponent<UISprite>();
    sprite->spriteName = "white";
    sprite->color = Color::green();
    sprite->width = 200;
    sprite->height = 200;
    Draw();
    EXPECT_TRUE(SameColor(Centre(), 0, 255, 0)) << Describe(Centre());
    // Around the sprite the near surface fills the view.
    EXPECT_TRUE(SameColor(Pixel(4, 4), 255, 0, 0)) << Describe(Pixel(4, 4));
    EXPECT_TRUE(SameColor(Pixel(Width() - 4, Height() - 4), 255, 0, 0));
}

// Two half-transparent quads, the near red one made first: where they overlap the pixel is
// blue over black, then red over that.
TEST_F(DrawOrderTest, BlendedSurfacesAreComposedFromFarToNear) {
    Camera* camera = MakeCamera({0, 0, 0});
    const Vector3 nearAt(-0.5f, 0, 5), farAt(1, 0, 10);
    MakeShape(Mesh::Primitive::Quad, nearAt, {2, 2, 1}, Color(1, 0, 0, 0.5f), "Transparent");
    MakeShape(Mesh::Primitive::Quad, farAt, {4, 4, 1}, Color(0, 0, 1, 0.5f), "Transparent");
    Draw();
    auto at = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return Pixel(s.x, s.y);
    };
    // Red alone, blue alone, and both: far first gives (0.5, 0, 0.25), near first would give
    // (0.25, 0, 0.5), and a far surface hidden by the near one's depth (0.5, 0, 0).
    EXPECT_TRUE(SameColor(at({-1.2f, 0, 5}), 128, 0, 0, 3)) << Describe(at({-1.2f, 0, 5}));
    EXPECT_TRUE(SameColor(at({2.5f, 0, 10}), 0, 0, 128, 3)) << Describe(at({2.5f, 0, 10}));
    const SDL_Color both = at({0, 0, 5});
    EXPECT_TRUE(SameColor(both, 128, 0, 64, 3)) << Describe(both);
}
}  // namespace
