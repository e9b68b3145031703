#pragma once
#include <functional>
#include <string>
#include <vector>

// A sound: mono float samples at a sample rate. Clips are made by the game's content (the
// synthesiser) and live for the whole run; components hold `const AudioClip*`.
//
// A clip may be made on first use: it then has `make` and its length in `madeLength`, and its
// samples are empty until MakeSamples, which whatever plays the samples calls first. Keeping
// time (length, an audio source's position) needs no samples.
struct AudioClip {
    std::string name;
    int frequency = 22050;
    mutable std::vector<float> samples;
    mutable std::function<std::vector<float>()> make = nullptr;
    float madeLength = 0.0f;

    // Fills `samples` of a clip made on first use (once); nothing for any other clip.
    void MakeSamples() const {
        if (!make) return;
        samples = make();
        make = nullptr;
    }
    // Length in seconds.
    float length() const {
        if (make) return madeLength;
        return frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency)
                             : 0.0f;
    }
};
