#include "platform/backend/sdl/EventTranslator.h"

#include <algorithm>

#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/input/Input.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/Application.h"

namespace {
// The engine's key for an SDL key, or KeyCode::None.
KeyCode KeyFor(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyCode::Escape;
    if (key >= SDLK_a && key <= SDLK_z) return Input::KeyFromChar(static_cast<char>(key));
    return KeyCode::None;
}
}  // namespace

Vector2 EventTranslator::MousePixel(SDL_Window* window, int x, int y) const {
    // Mouse positions are in window units; the drawing area may have more pixels (high DPI).
    int ww = Screen::width(), wh = Screen::height();
    if (window) SdlLibrary::Loaded().GetWindowSize(window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::height() - 1) - static_cast<float>(y) * sy};
}

Vector2 EventTranslator::FingerPixel(float x, float y) {
    // Touch positions come as fractions of the window from its top-left corner.
    return {x * static_cast<float>(Screen::width()),
            (1.0f - y) * static_cast<float>(Screen::height())};
}

void EventTranslator::Handle(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED) {
                int w = e.window.data1, h = e.window.data2;
                if (window) SdlLibrary::Loaded().GL_GetDrawableSize(window, &w, &h);
                Screen::SetResolution(w, h);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) Input::QueueTouchDown(0, MousePixel(window, e.button.x, e.button.y));
            mouseDown_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Input::QueueTouchMove(0, MousePixel(window, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) Input::QueueTouchUp(0, MousePixel(window, e.button.x, e.button.y));
            mouseDown_ = false;
            break;
        case SDL_FINGERDOWN: {
            int id = 1;
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [id](const auto& f) { return f.second == id; }))
                ++id;
            fingers_[e.tfinger.fingerId] = id;
            Input::QueueTouchDown(id, FingerPixel(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it != fingers_.end())
                Input::QueueTouchMove(it->second, FingerPixel(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it != fingers_.end()) {
                Input::QueueTouchUp(it->second, FingerPixel(e.tfinger.x, e.tfinger.y));
                fingers_.erase(it);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const KeyCode key = KeyFor(e.key.keysym.sym);
            if (key != KeyCode::None) Input::QueueKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}
