/*
 * Follows one finger and converts its place into an output per axis. Start fixes the resting
 * geometry that Update and ResetJoystick rely on. Each Update ages the tap window, lets touches
 * catch or move the stick, and applies the dead zone last. The sticks share a static list, through
 * which a stick that catches a finger makes the others release it.
 */
#include "battle/player/Joystick.h"

#include <string>

#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenImage.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/storage/Application.h"
#include "platform/ui/UIModal.h"

namespace {
bool OnPhone() {
    static const bool phone = [] {
        const std::string p = Application::platform();
        return p == "IPhonePlayer" || p == "Android";
    }();
    return phone;
}

// With dead 0.2 and normalize on, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, so the output grows from 0
// at the edge without a jump. The dead < 1 test avoids dividing by zero.
float DeadZoneAxis(float axis, float dead, bool normalize) {
    const float a = MathUtil::Abs(axis);
    if (a < dead) return 0.0f;
    if (normalize && dead < 1.0f) return MathUtil::Sign(axis) * (a - dead) / (1.0f - dead);
    return axis;
}
}  // namespace

void Joystick::Start() {
    stickTexture = GetComponent<ScreenImage>();
    if (stickTexture) {
        const Vector3 p = transform()->position();
        restRect = stickTexture->pixelInset;
        restRect.x += p.x * static_cast<float>(Screen::width());
        restRect.y += p.y * static_cast<float>(Screen::height());
    }
    transform()->SetPosition(Vector3::zero());
    if (!touchPad) {
        const Rect& r = restRect;
        halfStickSize = {r.width * 0.5f, r.height * 0.5f};
        // These bounds limit the image's corner, not its centre: a 100 pixel wide knob resting at
        // x = 50 has its centre at 100 and its corner between 0 and 100.
        const Vector2 h = halfStickSize;
        stickCenter = {r.x + h.x, r.y + h.y};
        stickBounds.min = {r.x - h.x, r.y - h.y};
        stickBounds.max = {r.x + h.x, r.y + h.y};
    } else if (stickTexture && stickTexture->hasTexture()) {
        touchZone = restRect;
    }
}

void Joystick::ResetJoystick() {
    if (stickTexture) stickTexture->pixelInset = restRect;
    trackedFingerId = -1;
    position = Vector2::zero();
    touchStartPos = Vector2::zero();
}

void Joystick::LatchedFinger(int fingerId) {
    if (trackedFingerId == fingerId) ResetJoystick();
}

void Joystick::Disable() {
    gameObject()->SetActive(false);
    // The flag is shared, so the next stick to update in run rebuilds the list for all of them.
    joysticksListed = false;
}

void Joystick::Update() {
    if (UIManager::gameState != UIManager::GameState::run) return;
    // A modal screen over the battle owns the touches: the stick lets go and rests.
    if (UIModal::FrontScreen()) {
        ResetJoystick();
        return;
    }
    if (!joysticksListed) {
        std::vector<Joystick*> found;
        GameObject::FindObjectsOfType<Joystick>(found);
        allJoysticks.assign(found.begin(), found.end());
        joysticksListed = true;
    }
    if (tapTimeLeft > 0.0f)
        tapTimeLeft -= Time::deltaTime();
    else
        tapCount = 0;

    const std::vector<Touch>& touches = Input::touches();
    // Also releases a finger whose end phase was never seen.
    if (touches.empty()) ResetJoystick();
    for (const Touch& touch : touches) {
        const Vector2 p = touch.position;
        const int f = touch.fingerId;
        // Subtracting half the size gives the corner that centres the knob under the finger.
        const Vector2 g = p - halfStickSize;
        const bool caught =
            touchPad ? touchZone.Contains(p) : (stickTexture && stickTexture->HitTest(p));
        // A finger already followed is not caught again, so holding it adds no taps.
        if (caught && trackedFingerId != f) {
            if (touchPad) touchStartPos = p;
            trackedFingerId = f;
            // The window starts at the first catch and later catches do not extend it.
            if (tapTimeLeft <= 0.0f) {
                tapCount = 1;
                tapTimeLeft = tapInterval;
            } else {
                ++tapCount;
            }
            for (const Ref<Joystick>& other : allJoysticks)
                if (other && other.get() != this) other->LatchedFinger(f);
        }
        if (trackedFingerId != f) continue;
        // The platform's own count can raise the tap count but not lower it.
        if (OnPhone() && touch.tapCount > tapCount) tapCount = touch.tapCount;
        if (!touchPad) {
            if (stickTexture) {
                const Boundary& b = stickBounds;
                Rect& r = stickTexture->pixelInset;
                r = Rect(MathUtil::Clamp(g.x, b.min.x, b.max.x),
                         MathUtil::Clamp(g.y, b.min.y, b.max.y), r.width, r.height);
            }
        } else {
            // Travel is measured from the touch-down point: 50 pixels in a zone 200 wide gives
            // 0.5.
            const Vector2 s = touchStartPos;
            const float halfW = touchZone.width * 0.5f;
            const float halfH = touchZone.height * 0.5f;
            position.x = halfW > 0.0f ? MathUtil::Clamp((p.x - s.x) / halfW, -1.0f, 1.0f) : 0.0f;
            position.y = halfH > 0.0f ? MathUtil::Clamp((p.y - s.y) / halfH, -1.0f, 1.0f) : 0.0f;
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            ResetJoystick();
    }

    // Reading the output from the clamped knob keeps it within -1 to 1, and makes it 0 after a
    // reset has put the knob back at rest.
    if (!touchPad && stickTexture) {
        const Vector2 h = halfStickSize;
        const Vector2 c = stickCenter;
        const Rect& r = stickTexture->pixelInset;
        position.x = h.x > 0.0f ? (r.x + h.x - c.x) / h.x : 0.0f;
        position.y = h.y > 0.0f ? (r.y + h.y - c.y) / h.y : 0.0f;
    }
    ApplyDeadZone();
}

void Joystick::ApplyDeadZone() {
    position.x = DeadZoneAxis(position.x, deadZone.x, normalize);
    position.y = DeadZoneAxis(position.y, deadZone.y, normalize);
}
