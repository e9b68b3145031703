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
    explicit Synth(float seconds)
        : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f) {}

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

    std::unique_ptr<AudioClip> Finish(const std::string& name) {
        // Loud mixes are scaled down rather than clipped.
        float peak = 0.0f;
        for (float s : samples_) peak = std::max(peak, std::fabs(s));
        const float scale = peak > 0.95f ? 0.95f / peak : 1.0f;
        for (float& s : samples_) s *= scale;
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

// A looping battle tune of 64 steps: eight bars of bass, a melody in two halves (the second a
// fourth higher), and drums. Every note ends before the loop point.
std::unique_ptr<AudioClip> battleTune(const std::string& name, float root, float step) {
    Synth s(step * 64);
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
                      0.3f, 0.0f, 1.5f);
             // A soft arpeggio on the off-beats.
             s.Melody({0, G4, 0, E4, 0, A4, 0, F4, 0, G4, 0, E4, 0, A4, 0, G4}, 0.5f, Wave::Sine,
                      0.08f, 0.25f, 5.0f);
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
             s.Add({2.0f, 0.95f, C3, 0, Wave::Sine, 0.35f, 2.0f});
             return s.Finish("music_lose");
         }},
        {"music_win",
         [] {
             Synth s(3.0f);
             s.Melody({C4, E4, G4, C5, 0, G4, C5}, 0.3f, Wave::Square, 0.25f);
             s.Add({2.1f, 0.85f, C5, 0, Wave::Triangle, 0.3f, 2.0f});
             s.Add({2.1f, 0.85f, E4, 0, Wave::Sine, 0.2f, 2.0f});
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
             s.Add({0, 0.08f, 0, 0, Wave::Noise, 0.25f, 4.0f, 0.4f});
             return s.Finish("fire1");
         }},
        {"fire2",
         [] {
             Synth s(0.2f);
             s.Add({0, 0.2f, 500, 150, Wave::Square, 0.45f});
             s.Add({0, 0.1f, 0, 0, Wave::Noise, 0.35f, 4.0f, 0.5f});
             return s.Finish("fire2");
         }},
        {"fire3",
         [] {
             Synth s(0.22f);
             s.Add({0, 0.22f, 1500, 600, Wave::Sine, 0.4f});
             s.Add({0, 0.1f, 0, 0, Wave::Noise, 0.15f, 5.0f, 0.2f});
             return s.Finish("fire3");
         }},
        {"fire4",
         [] {
             Synth s(0.25f);
             s.Add({0, 0.25f, 400, 100, Wave::Saw, 0.5f});
             s.Add({0, 0.15f, 0, 0, Wave::Noise, 0.4f, 4.0f, 0.7f});
             return s.Finish("fire4");
         }},
        {"missile",
         [] {
             Synth s(0.6f);
             s.Add({0, 0.6f, 200, 800, Wave::Saw, 0.3f, 1.5f});
             s.Add({0, 0.6f, 0, 0, Wave::Noise, 0.3f, 1.5f, 0.3f});
             return s.Finish("missile");
         }},
        {"hit",
         [] {
             Synth s(0.12f);
             s.Add({0, 0.12f, 0, 0, Wave::Noise, 0.45f, 4.0f, 0.6f});
             s.Add({0, 0.08f, 300, 120, Wave::Square, 0.3f});
             return s.Finish("hit");
         }},
        {"explosion",
         [] {
             Synth s(1.0f);
             s.Add({0, 1.0f, 0, 0, Wave::Noise, 0.6f, 3.5f, 0.9f});   // the rumble
             s.Add({0, 0.3f, 0, 0, Wave::Noise, 0.35f, 8.0f, 0.4f});  // the crack
             s.Add({0, 0.6f, 90, 30, Wave::Sine, 0.6f});              // the thump
             return s.Finish("explosion");
         }},
        {"coin",
         [] {
             Synth s(0.25f);
             s.Add({0, 0.08f, B4 * 2, 0, Wave::Square, 0.3f, 1.0f});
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
             s.Add({0, 0.15f, 1760, 0, Wave::Square, 0.35f, 1.0f});
             return s.Finish("beep");
         }},
        {"gold",
         [] {
             Synth s(0.5f);
             s.Melody({E4 * 2, G4 * 2, C5 * 2}, 0.12f, Wave::Sine, 0.35f);
             s.Add({0.36f, 0.14f, C5 * 4, 0, Wave::Sine, 0.12f, 4.0f});  // a sparkle on top
             return s.Finish("gold");
         }},
    };
    return m;
}
}  // namespace

namespace {
std::map<std::string, std::unique_ptr<AudioClip>>& clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>> made;
    return made;
}

// Lengths of the pieces of music, known before they are synthesised.
float MusicLength(const std::string& name) {
    static const std::map<std::string, float> lengths = {
        {"music_menu", 8.0f},      {"music_battle1", 12.8f},  {"music_battle2", 11.52f},
        {"music_battle3", 14.08f}, {"music_battle4", 12.16f}, {"music_lose", 3.0f},
        {"music_win", 3.0f}};
    auto it = lengths.find(name);
    return it == lengths.end() ? -1.0f : it->second;
}
}  // namespace

namespace Sounds {
const AudioClip* GetOnFirstPlay(const std::string& name) {
    auto it = clips().find(name);
    if (it != clips().end()) return it->second.get();
    auto maker = makers().find(name);
    const float length = MusicLength(name);
    if (maker == makers().end() || length < 0.0f) return Get(name);
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->frequency = kRate;
    clip->madeLength = length;
    const Maker make = maker->second;
    clip->make = [make] { return std::move(make()->samples); };
    return (clips()[name] = std::move(clip)).get();
}

const AudioClip* Get(const std::string& name) {
    auto it = clips().find(name);
    if (it != clips().end()) {
        it->second->MakeSamples();
        return it->second.get();
    }
    auto maker = makers().find(name);
    if (maker == makers().end()) {
        Debug::LogError("no sound named \"" + name + "\"");
        return nullptr;
    }
    return (clips()[name] = maker->second()).get();
}
}  // namespace Sounds
