#include "content/Sounds.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Debug.h"

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One note or noise burst laid into a clip.
struct Note {
    float start;     // seconds from the clip's start
    float duration;  // seconds
    float freq;      // Hz at the start (0 for noise)
    float freqEnd;   // Hz at the end (a slide); 0 keeps freq
    Wave wave;
    float gain;
};

class Synth {
  public:
    explicit Synth(float seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.0f) {}

    void Add(const Note& n) {
        const size_t begin = static_cast<size_t>(n.start * kRate);
        const size_t count = static_cast<size_t>(n.duration * kRate);
        float phase = 0.0f;
        uint32_t noise = 0x12345u + static_cast<uint32_t>(begin);
        for (size_t i = 0; i < count && begin + i < samples_.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            const float f = n.freqEnd > 0.0f ? n.freq + (n.freqEnd - n.freq) * t : n.freq;
            phase += f / kRate;
            phase -= std::floor(phase);
            float v = 0.0f;
            switch (n.wave) {
                case Wave::Sine:
                    v = std::sin(kTwoPi * phase);
                    break;
                case Wave::Square:
                    v = phase < 0.5f ? 0.6f : -0.6f;
                    break;
                case Wave::Triangle:
                    v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                    break;
                case Wave::Saw:
                    v = 2.0f * phase - 1.0f;
                    break;
                case Wave::Noise:
                    noise = noise * 1664525u + 1013904223u;
                    v = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
                    break;
            }
            // A quick attack and an exponential fall keep notes from clicking.
            const float attack = std::min(1.0f, static_cast<float>(i) / (0.005f * kRate));
            const float release = std::exp(-3.0f * t);
            samples_[begin + i] += v * n.gain * attack * release;
        }
    }

    // A melody of equal steps: each entry a frequency (0 is a rest).
    void Melody(const std::vector<float>& freqs, float step, Wave wave, float gain,
                float offset = 0.0f) {
        for (size_t i = 0; i < freqs.size(); ++i)
            if (freqs[i] > 0.0f)
                Add({offset + step * static_cast<float>(i), step * 0.95f, freqs[i], 0, wave, gain});
    }

    std::unique_ptr<AudioClip> Finish(const std::string& name) {
        for (float& s : samples_) s = std::max(-1.0f, std::min(1.0f, s));
        auto clip = std::make_unique<AudioClip>();
        clip->name = name;
        clip->frequency = kRate;
        clip->samples = std::move(samples_);
        return clip;
    }

  private:
    std::vector<float> samples_;
};

// Notes of the scale used by the tunes.
constexpr float C3 = 130.81f, E3 = 164.81f, G3 = 196.0f, A3 = 220.0f, C4 = 261.63f, D4 = 293.66f,
                E4 = 329.63f, F4 = 349.23f, G4 = 392.0f, A4 = 440.0f, B4 = 493.88f, C5 = 523.25f;

std::unique_ptr<AudioClip> battleTune(const std::string& name, float root, float step) {
    Synth s(step * 32);
    std::vector<float> bass;
    for (int bar = 0; bar < 4; ++bar)
        for (int i = 0; i < 8; ++i) bass.push_back(i % 2 == 0 ? root : root * 1.5f);
    s.Melody(bass, step, Wave::Square, 0.18f);
    s.Melody({root * 2, 0, root * 3, root * 2.5f, root * 2, 0, root * 3, root * 4, root * 3.5f, 0,
              root * 3, root * 2.5f, root * 2, 0, root * 2.5f, root * 3},
             step * 2, Wave::Triangle, 0.22f);
    for (int i = 0; i < 32; i += 4)
        s.Add({step * static_cast<float>(i), 0.06f, 0, 0, Wave::Noise, 0.12f});
    return s.Finish(name);
}

using Maker = std::function<std::unique_ptr<AudioClip>()>;

const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> m = {
        {"music_menu",
         [] {
             Synth s(8.0f);
             s.Melody({C4, E4, G4, C5, G4, E4, D4, F4, A4, G4, F4, D4, C4, E4, G4, E4}, 0.5f,
                      Wave::Triangle, 0.3f);
             s.Melody({C3, 0, G3, 0, A3, 0, E3, 0, C3, 0, G3, 0, A3, 0, G3, 0}, 0.5f, Wave::Sine,
                      0.3f);
             return s.Finish("music_menu");
         }},
        {"music_battle1", [] { return battleTune("music_battle1", A3 / 2, 0.2f); }},
        {"music_battle2", [] { return battleTune("music_battle2", C3, 0.18f); }},
        {"music_battle3", [] { return battleTune("music_battle3", E3 / 2, 0.22f); }},
        {"music_battle4", [] { return battleTune("music_battle4", G3 / 2, 0.19f); }},
        {"music_lose",
         [] {
             Synth s(3.0f);
             s.Melody({G4, F4, E4, D4, C4, 0}, 0.4f, Wave::Triangle, 0.35f);
             s.Add({2.0f, 0.9f, C3, 0, Wave::Sine, 0.35f});
             return s.Finish("music_lose");
         }},
        {"music_win",
         [] {
             Synth s(3.0f);
             s.Melody({C4, E4, G4, C5, 0, G4, C5}, 0.3f, Wave::Square, 0.25f);
             s.Add({2.1f, 0.8f, C5, 0, Wave::Triangle, 0.3f});
             return s.Finish("music_win");
         }},
        {"fire0",
         [] {
             Synth s(0.15f);
             s.Add({0, 0.15f, 900, 300, Wave::Square, 0.4f});
             return s.Finish("fire0");
         }},
        {"fire1",
         [] {
             Synth s(0.18f);
             s.Add({0, 0.18f, 700, 200, Wave::Saw, 0.4f});
             s.Add({0, 0.08f, 0, 0, Wave::Noise, 0.2f});
             return s.Finish("fire1");
         }},
        {"fire2",
         [] {
             Synth s(0.2f);
             s.Add({0, 0.2f, 500, 150, Wave::Square, 0.45f});
             s.Add({0, 0.1f, 0, 0, Wave::Noise, 0.3f});
             return s.Finish("fire2");
         }},
        {"fire3",
         [] {
             Synth s(0.22f);
             s.Add({0, 0.22f, 1500, 600, Wave::Sine, 0.4f});
             s.Add({0, 0.1f, 0, 0, Wave::Noise, 0.15f});
             return s.Finish("fire3");
         }},
        {"fire4",
         [] {
             Synth s(0.25f);
             s.Add({0, 0.25f, 400, 100, Wave::Saw, 0.5f});
             s.Add({0, 0.15f, 0, 0, Wave::Noise, 0.35f});
             return s.Finish("fire4");
         }},
        {"missile",
         [] {
             Synth s(0.6f);
             s.Add({0, 0.6f, 200, 800, Wave::Saw, 0.3f});
             s.Add({0, 0.6f, 0, 0, Wave::Noise, 0.25f});
             return s.Finish("missile");
         }},
        {"hit",
         [] {
             Synth s(0.12f);
             s.Add({0, 0.12f, 0, 0, Wave::Noise, 0.4f});
             s.Add({0, 0.08f, 300, 120, Wave::Square, 0.3f});
             return s.Finish("hit");
         }},
        {"explosion",
         [] {
             Synth s(1.0f);
             s.Add({0, 1.0f, 0, 0, Wave::Noise, 0.7f});
             s.Add({0, 0.6f, 90, 30, Wave::Sine, 0.6f});
             return s.Finish("explosion");
         }},
        {"coin",
         [] {
             Synth s(0.25f);
             s.Add({0, 0.08f, B4 * 2, 0, Wave::Square, 0.3f});
             s.Add({0.08f, 0.17f, 1318.5f, 0, Wave::Square, 0.3f});
             return s.Finish("coin");
         }},
        {"repair",
         [] {
             Synth s(0.4f);
             s.Melody({C4, E4, G4, C5}, 0.1f, Wave::Triangle, 0.4f);
             return s.Finish("repair");
         }},
        {"click",
         [] {
             Synth s(0.05f);
             s.Add({0, 0.05f, 1200, 800, Wave::Square, 0.3f});
             return s.Finish("click");
         }},
        {"beep",
         [] {
             Synth s(0.2f);
             s.Add({0, 0.15f, 1760, 0, Wave::Square, 0.35f});
             return s.Finish("beep");
         }},
        {"gold",
         [] {
             Synth s(0.5f);
             s.Melody({E4 * 2, G4 * 2, C5 * 2}, 0.12f, Wave::Sine, 0.35f);
             return s.Finish("gold");
         }},
    };
    return m;
}
}  // namespace

namespace Sounds {
const AudioClip* Get(const std::string& name) {
    static std::map<std::string, std::unique_ptr<AudioClip>> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second.get();
    auto maker = makers().find(name);
    if (maker == makers().end()) {
        Debug::LogError("no sound named \"" + name + "\"");
        return nullptr;
    }
    return (made[name] = maker->second()).get();
}
}  // namespace Sounds
