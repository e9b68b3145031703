#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "support/EngineFixture.h"

namespace {
class CameraTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(1280, 720);
    }
    // The battle camera: behind and above the ground, looking down at 45 degrees.
    static Camera* BattleCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 30, -30});
        go->transform()->SetEulerAngles({45, 0, 0});
        auto* cam = go->AddComponent<Camera>();
        cam->fieldOfView = 60;
        return cam;
    }
};

void expectNear(Vector3 a, Vector3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, BattleCameraMapsGroundPointsToPixelsAndBack) {
    Camera* cam = BattleCamera();
    ASSERT_EQ(Camera::main(), cam);
    struct Case {
        Vector3 world;
        Vector3 screen;  // pixels from the lower-left corner, z the depth along the view
    };
    // Worked out by hand from the camera's placement: depth d = offset · forward, and a pixel
    // is 640 + x / (d tan 30° × 16/9) × 640 across and 360 + y / (d tan 30°) × 360 up.
    const Case cases[] = {
        {{0, 0, 0}, {640.0f, 360.0f, 42.4264f}},          // straight ahead: the centre
        {{10, 0, 0}, {786.969f, 360.0f, 42.4264f}},       // to the right
        {{0, 0, 10}, {640.0f, 449.077f, 49.4975f}},       // farther up the field: higher
        {{-20, 0, -10}, {287.273f, 235.292f, 35.3553f}},  // nearer and to the left: lower left
        {{40, 0, 25}, {1054.972f, 543.394f, 60.1041f}},
        {{0, 5, 0}, {640.0f, 416.685f, 38.8909f}},  // above the ground
    };
    for (const Case& c : cases) {
        expectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.01f);
        expectNear(cam->ScreenToWorldPoint(c.screen), c.world, 0.01f);
        // A ray through the pixel meets the ground where the point lies.
        const Ray ray = cam->ScreenPointToRay(c.screen);
        if (c.world.y == 0.0f) {
            const float t = -ray.origin.y / ray.direction.y;
            expectNear(ray.GetPoint(t), c.world, 0.01f);
        }
        EXPECT_NEAR(Vector3::Distance(ray.origin, cam->transform()->position()),
                    cam->nearClipPlane /
                        std::cos(Vector3::Angle(ray.direction, cam->transform()->forward()) *
                                 MathUtil::Deg2Rad),
                    1e-3f);
    }
    // Points behind the camera have a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({0, 30, -40}).z, 0.0f);
}

TEST_F(CameraTest, MatricesAgreeWithTheMappings) {
    Camera* cam = BattleCamera();
    const Matrix4x4 toClip = cam->projectionMatrix() * cam->worldToCameraMatrix();
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(10, 0, 5), Vector3(-30, 2, 20)}) {
        const Vector3 ndc = toClip.MultiplyPoint(p);
        const Vector3 screen = cam->WorldToScreenPoint(p);
        EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1280.0f, screen.x, 0.01f);
        EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 720.0f, screen.y, 0.01f);
        EXPECT_GT(ndc.z, 0.0f);
        EXPECT_LT(ndc.z, 1.0f);
        EXPECT_NEAR(toClip.W(p), screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, ARayFromAFarCameraMeetsTheGroundWhereThePointLies) {
    // A camera nearly 300 units off: the ray's direction must not come from two world points a
    // unit apart, whose difference keeps only a few digits at that distance.
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->SetPosition({-77, 190, -230});
    go->transform()->SetEulerAngles({40, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 40;
    for (const Vector3 world : {Vector3(-77, 0, 0), Vector3(20, 0, 95), Vector3(-180, 0, -120)}) {
        SCOPED_TRACE(testing::Message() << world.x << ", " << world.z);
        const Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(world));
        expectNear(ray.GetPoint(-ray.origin.y / ray.direction.y), world, 1e-3f);
    }
}

TEST_F(CameraTest, OrthographicUiCameraIsPixelForPixel) {
    GameObject* go = GameObject::Create("UICamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 360;  // half the screen height in world units
    expectNear(cam->WorldToScreenPoint({100, 50, 0}), {740, 410, 10}, 1e-3f);
    expectNear(cam->ScreenToWorldPoint({0, 0, 10}), {-640, -360, 0}, 1e-3f);
    const Ray ray = cam->ScreenPointToRay({1280, 720, 0});
    expectNear(ray.direction, {0, 0, 1}, 1e-5f);
    expectNear(ray.origin, {640, 360, -10 + cam->nearClipPlane}, 1e-3f);
    EXPECT_EQ(Camera::main(), nullptr);  // not tagged as the main camera
}

TEST_F(CameraTest, MainCameraIsTheEnabledTaggedOne) {
    Camera* first = BattleCamera();
    Camera* second = BattleCamera();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
}
}  // namespace
