#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/gl/OffscreenFrame.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Screen.h"
#include "support/EngineFixture.h"
#include "support/GlDrivers.h"

// SDL's drivers that need no display or sound device, unless the environment chose others (the
// test runner sets the same): the off-screen video driver gives windows with an OpenGL ES
// context through EGL.
inline void UseDummySdlDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

inline bool SameColor(SDL_Color c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

inline std::string Describe(SDL_Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A fresh engine and a frame drawn off screen by the GL renderer, at a screen of kWidth x kHeight
// pixels. Pixels are read from the lower-left corner, as the engine counts them.
class DrawTest : public EngineTest {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        EngineTest::SetUp();
        UseDummySdlDrivers();
        Debug::ClearHistory();
        Screen::SetResolution(Width(), Height());
        canvas = std::make_unique<OffscreenFrame>();
        std::string error;
        ASSERT_TRUE(canvas->Open(Width(), Height(), &error)) << error;
    }
    void TearDown() override {
        KeepGlDriversLoaded();
        canvas.reset();
        CloseOffscreenGl();
        EngineTest::TearDown();
        Screen::SetResolution(1280, 720);
    }
    virtual int Width() const { return kWidth; }
    virtual int Height() const { return kHeight; }

    void Draw() { canvas->DrawAndRead(); }
    SDL_Color Pixel(float x, float y) const {
        return PixelAt(static_cast<int>(x), static_cast<int>(y));
    }
    SDL_Color PixelAt(int x, int y) const {
        const OffscreenFrame::Pixel p = canvas->At(x, y);
        return {p.r, p.g, p.b, p.a};
    }

    // The main camera at `position` turned by `euler` degrees, clearing to black.
    static Camera* MakeCamera(Vector3 position, Vector3 euler = {}, bool orthographic = false) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        Camera* camera = go->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->backgroundColor = Color::black();
        return camera;
    }

    // A built-in shape with its own material.
    static MeshRenderer* MakeShape(Mesh::Primitive shape, Vector3 position, Vector3 scale,
                                   Color color, const std::string& shader = "Unlit",
                                   const std::string& texture = "") {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Builtin(shape));
        auto material = std::make_shared<Material>("Test", shader);
        material->SetColor(color);
        if (!texture.empty()) material->SetMainTexture(texture);
        r->SetSharedMaterial(material);
        return r;
    }
    static MeshRenderer* MakeBox(Vector3 position, Color color, const std::string& shader = "Unlit",
                                 Vector3 scale = Vector3::one()) {
        return MakeShape(Mesh::Primitive::Box, position, scale, color, shader);
    }

    // How many pixels of the rectangle (lower-left x, y, width, height) are not black.
    int LitPixels(int x, int y, int w, int h) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const SDL_Color c = PixelAt(i, j);
                if (c.r > 16 || c.g > 16 || c.b > 16) ++n;
            }
        return n;
    }

    std::unique_ptr<OffscreenFrame> canvas;
};
