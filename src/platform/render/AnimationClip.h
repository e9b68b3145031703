#pragma once
#include <functional>
#include <string>
#include <vector>

class GameObject;

// A named animation: `sample` poses the animated object (moving, turning or scaling its parts,
// or changing their colours) for a time into the clip, in seconds from 0 to `length`. A looping
// clip starts over at its end; another stops there. Events call a method by name (SendMessage
// to the animated object) when playback passes their time, such as a closing animation's
// "AnimateFinished" or an effect's "DestroyThis" at its end.
struct AnimationClip {
    struct Event {
        float time = 0.0f;
        std::string function;
    };

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::function<void(GameObject& target, float time)> sample;
    std::vector<Event> events;
};
