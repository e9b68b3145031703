#pragma once
#include <string>
#include <vector>

// A sound: mono float samples at a sample rate. Clips are made by the game's content (the
// synthesiser) and live for the whole run; components hold `const AudioClip*`.
struct AudioClip {
    std::string name;
    int frequency = 22050;
    std::vector<float> samples;

    // Length in seconds.
    float length() const {
        return frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency)
                             : 0.0f;
    }
};
