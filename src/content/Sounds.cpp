#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Debug.h"

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;
// Every note fades in and out over these times, so no note starts or ends with a click.
constexpr float kAttack = 0.005f;
constexpr float kRelease = 0.008f;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One note or noise burst laid into a clip.
struct Note {
    float start;     // seconds from the clip's start
    float duration;  // seconds
    float freq;      // Hz at the start (0 for noise)
    float freqEnd;   // Hz at the end (a slide); 0 keeps freq
    Wave wave;
    float gain;
    float decay = 3.0f;  // how fast the note dies away over its length (0: held)
    float dark = 0.0f;   // noise only: 0 hiss, toward 1 a dull rumble
};

class Synth {
  public:
    explicit Synth(float seconds) : samples_(SampleCount(seconds), 0.0f) {}

    // How many samples a clip of that many seconds holds.
    static size_t SampleCount(float seconds) {
        return static_cast<size_t>(std::lround(seconds * kRate));
    }

    void Add(const Note& n) {
        const size_t begin = static_cast<size_t>(std::lround(n.start * kRate));
        const size_t count = static_cast<size_t>(std::lround(n.duration * kRate));
        float phase = 0.0f, filtered = 0.0f;
        uint32_t noise = 0x12345u + static_cast<uint32_t>(begin) * 2654435761u;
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
                case Wave::Noise: {
                    noise = noise * 1664525u + 1013904223u;
                    const float white =
                        static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
                    // A one-pole low-pass darkens the noise; the gain keeps its loudness.
                    filtered += (white - filtered) * (1.0f - n.dark * 0.97f);
                    v = filtered * (1.0f + n.dark * 2.5f);
                    break;
                }
            }
            const float seconds = static_cast<float>(i) / kRate;
            const float left = static_cast<float>(count - i) / kRate;
            const float edge = std::min({1.0f, seconds / kAttack, left / kRelease});
            const float body = std::exp(-n.decay * t);
            samples_[begin + i] += v * n.gain * edge * body;
        }
    }

    // A melody of equal steps: each entry a frequency (0 is a rest).
    void Melody(const std::vector<float>& freqs, float step, Wave wave, float gain,
                float offset = 0.0f, float decay = 3.0f) {
        for (size_t i = 0; i < freqs.size(); ++i)
            if (freqs[i] > 0.0f)
                Add({offset + step * static_cast<float>(i), step * 0.95f, freqs[i], 0, wave, gain,
                     decay});
    }

    // Drums: a kick (a falling sine thump), a snare (noise with a tone) and a hi-hat (a tick of
    // bright noise), one character per step: 'k', 's', 'h' or '.' for nothing.
    void Drums(const char* pattern, float step, float offset, float gain) {
        for (int i = 0; pattern[i]; ++i) {
            const float at = offset + step * static_cast<float>(i);
            switch (pattern[i]) {
                case 'k':
                    Add({at, 0.14f, 130, 45, Wave::Sine, gain * 1.4f, 4.0f});
                    break;
                case 's':
                    Add({at, 0.12f, 0, 0, Wave::Noise, gain * 0.8f, 5.0f, 0.35f});
                    Add({at, 0.06f, 190, 160, Wave::Triangle, gain * 0.5f, 4.0f});
                    break;
                case 'h':
                    Add({at, 0.035f, 0, 0, Wave::Noise, gain * 0.35f, 6.0f});
                    break;
                default:
                    break;
            }
        }
    }

    // The samples, loud mixes scaled down rather than clipped.
    std::vector<float> Finish() {
        float peak = 0.0f;
        for (float s : samples_) peak = std::max(peak, std::fabs(s));
        const float scale = peak > 0.95f ? 0.95f / peak : 1.0f;
        for (float& s : samples_) s *= scale;
        return std::move(samples_);
    }

  private:
    std::vector<float> samples_;
};

// Notes of the scale used by the tunes.
constexpr float C3 = 130.81f, E3 = 164.81f, G3 = 196.0f, A3 = 220.0f, C4 = 261.63f, D4 = 293.66f,
                E4 = 329.63f, F4 = 349.23f, G4 = 392.0f, A4 = 440.0f, B4 = 493.88f, C5 = 523.25f;

// A looping battle tune of 64 steps (step * 64 seconds long): eight bars of bass, a melody in two
// halves (the second a fourth higher), and drums. Every note ends before the loop point.
void battleTune(Synth& s, float root, float step) {
    std::vector<float> bass;
    for (int bar = 0; bar < 8; ++bar) {
        const float chord = (bar % 4 == 3) ? root * 1.3348f : root;  // the fourth bar moves up
        for (int i = 0; i < 8; ++i) bass.push_back(i % 2 == 0 ? chord : chord * 1.5f);
    }
    s.Melody(bass, step, Wave::Square, 0.16f, 0.0f, 2.5f);
    const std::vector<float> phrase = {
        root * 2,    0, root * 3, root * 2.5f, root * 2, 0, root * 3,    root * 4,
        root * 3.5f, 0, root * 3, root * 2.5f, root * 2, 0, root * 2.5f, root * 3};
    s.Melody(phrase, step * 2, Wave::Triangle, 0.22f);
    std::vector<float> answer;
    for (float f : phrase) answer.push_back(f * 1.3348f);
    s.Melody(answer, step * 2, Wave::Triangle, 0.2f, step * 32);
    for (int bar = 0; bar < 8; ++bar) s.Drums("khshkhsh", step, step * 8 * bar, 0.12f);
}

// How a clip is made: its length in seconds and the notes laid into it.
struct Recipe {
    float seconds;
    void (*write)(Synth&);
};

const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> m = {
        {"music_menu",
         {8.0f,
          [](Synth& s) {
              s.Melody({C4, E4, G4, C5, G4, E4, D4, F4, A4, G4, F4, D4, C4, E4, G4, E4}, 0.5f,
                       Wave::Triangle, 0.3f);
              s.Melody({C3, 0, G3, 0, A3, 0, E3, 0, C3, 0, G3, 0, A3, 0, G3, 0}, 0.5f, Wave::Sine,
                       0.3f, 0.0f, 1.5f);
              // A soft arpeggio on the off-beats.
              s.Melody({0, G4, 0, E4, 0, A4, 0, F4, 0, G4, 0, E4, 0, A4, 0, G4}, 0.5f, Wave::Sine,
                       0.08f, 0.25f, 5.0f);
          }}},
        {"music_battle1", {0.2f * 64, [](Synth& s) { battleTune(s, A3 / 2, 0.2f); }}},
        {"music_battle2", {0.18f * 64, [](Synth& s) { battleTune(s, C3, 0.18f); }}},
        {"music_battle3", {0.22f * 64, [](Synth& s) { battleTune(s, E3 / 2, 0.22f); }}},
        {"music_battle4", {0.19f * 64, [](Synth& s) { battleTune(s, G3 / 2, 0.19f); }}},
        {"music_lose",
         {3.0f,
          [](Synth& s) {
              s.Melody({G4, F4, E4, D4, C4, 0}, 0.4f, Wave::Triangle, 0.35f);
              s.Add({2.0f, 0.95f, C3, 0, Wave::Sine, 0.35f, 2.0f});
          }}},
        {"music_win",
         {3.0f,
          [](Synth& s) {
              s.Melody({C4, E4, G4, C5, 0, G4, C5}, 0.3f, Wave::Square, 0.25f);
              s.Add({2.1f, 0.85f, C5, 0, Wave::Triangle, 0.3f, 2.0f});
              s.Add({2.1f, 0.85f, E4, 0, Wave::Sine, 0.2f, 2.0f});
          }}},
        {"fire0",
         {0.15f,
          [](Synth& s) {
              s.Add({0, 0.15f, 900, 300, Wave::Square, 0.4f});
          }}},
        {"fire1",
         {0.18f,
          [](Synth& s) {
              s.Add({0, 0.18f, 700, 200, Wave::Saw, 0.4f});
              s.Add({0, 0.08f, 0, 0, Wave::Noise, 0.25f, 4.0f, 0.4f});
          }}},
        {"fire2",
         {0.2f,
          [](Synth& s) {
              s.Add({0, 0.2f, 500, 150, Wave::Square, 0.45f});
              s.Add({0, 0.1f, 0, 0, Wave::Noise, 0.35f, 4.0f, 0.5f});
          }}},
        {"fire3",
         {0.22f,
          [](Synth& s) {
              s.Add({0, 0.22f, 1500, 600, Wave::Sine, 0.4f});
              s.Add({0, 0.1f, 0, 0, Wave::Noise, 0.15f, 5.0f, 0.2f});
          }}},
        {"fire4",
         {0.25f,
          [](Synth& s) {
              s.Add({0, 0.25f, 400, 100, Wave::Saw, 0.5f});
              s.Add({0, 0.15f, 0, 0, Wave::Noise, 0.4f, 4.0f, 0.7f});
          }}},
        {"missile",
         {0.6f,
          [](Synth& s) {
              s.Add({0, 0.6f, 200, 800, Wave::Saw, 0.3f, 1.5f});
              s.Add({0, 0.6f, 0, 0, Wave::Noise, 0.3f, 1.5f, 0.3f});
          }}},
        {"hit",
         {0.12f,
          [](Synth& s) {
              s.Add({0, 0.12f, 0, 0, Wave::Noise, 0.45f, 4.0f, 0.6f});
              s.Add({0, 0.08f, 300, 120, Wave::Square, 0.3f});
          }}},
        {"explosion",
         {1.0f,
          [](Synth& s) {
              s.Add({0, 1.0f, 0, 0, Wave::Noise, 0.6f, 3.5f, 0.9f});   // the rumble
              s.Add({0, 0.3f, 0, 0, Wave::Noise, 0.35f, 8.0f, 0.4f});  // the crack
              s.Add({0, 0.6f, 90, 30, Wave::Sine, 0.6f});              // the thump
          }}},
        {"coin",
         {0.25f,
          [](Synth& s) {
              s.Add({0, 0.08f, B4 * 2, 0, Wave::Square, 0.3f, 1.0f});
              s.Add({0.08f, 0.17f, 1318.5f, 0, Wave::Square, 0.3f});
          }}},
        {"repair",
         {0.4f,
          [](Synth& s) {
              s.Melody({C4, E4, G4, C5}, 0.1f, Wave::Triangle, 0.4f);
          }}},
        {"click",
         {0.05f,
          [](Synth& s) {
              s.Add({0, 0.05f, 1200, 800, Wave::Square, 0.3f});
          }}},
        {"beep",
         {0.2f,
          [](Synth& s) {
              s.Add({0, 0.15f, 1760, 0, Wave::Square, 0.35f, 1.0f});
          }}},
        {"gold",
         {0.5f,
          [](Synth& s) {
              s.Melody({E4 * 2, G4 * 2, C5 * 2}, 0.12f, Wave::Sine, 0.35f);
              s.Add({0.36f, 0.14f, C5 * 4, 0, Wave::Sine, 0.12f, 4.0f});  // a sparkle on top
          }}},
    };
    return m;
}
}  // namespace

namespace {
std::map<std::string, std::unique_ptr<AudioClip>>& clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>> made;
    return made;
}
}  // namespace

namespace Sounds {
const AudioClip* GetOnFirstPlay(const std::string& name) {
    auto it = clips().find(name);
    if (it != clips().end()) return it->second.get();
    auto recipe = recipes().find(name);
    if (recipe == recipes().end()) {
        Debug::LogError("no sound named \"" + name + "\"");
        return nullptr;
    }
    const Recipe r = recipe->second;
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->frequency = kRate;
    // The length the samples will have, to the last bit, so that time is kept alike before and
    // after they are made.
    clip->madeLength =
        static_cast<float>(Synth::SampleCount(r.seconds)) / static_cast<float>(kRate);
    clip->make = [r] {
        Synth s(r.seconds);
        r.write(s);
        return s.Finish();
    };
    return (clips()[name] = std::move(clip)).get();
}

const AudioClip* Get(const std::string& name) {
    const AudioClip* clip = GetOnFirstPlay(name);
    if (clip) clip->MakeSamples();
    return clip;
}
}  // namespace Sounds
