#pragma once
#include <SDL.h>

#include <map>

#include "platform/core/Vector2.h"

// Turns SDL's window and input events into the engine's: the left mouse button is finger 0
// (press, drag, release), each finger of a touch screen gets the smallest free finger id from 1
// up while it touches, Escape and the Android back key are the back key (KeyCode::Escape),
// letter keys are letters (key repeats are ignored), the window's close button quits the way the
// game's own quit does (Application::Quit), and a resize sets the screen size. Positions become
// pixels from the lower-left corner of the drawing area.
class EventTranslator {
  public:
    // `window` gives the size that mouse positions are measured in; the drawing size is the
    // screen's size (Screen), which a resize sets to the window's drawable size in pixels.
    void Handle(const SDL_Event& event, SDL_Window* window);

  private:
    Vector2 MousePixel(SDL_Window* window, int x, int y) const;
    static Vector2 FingerPixel(float x, float y);

    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};
