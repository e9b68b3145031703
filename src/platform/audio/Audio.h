#pragma once
#include <string>
#include <vector>

struct AudioClip;

// One-shot sounds not tied to a source (the UI kit's click sounds, the game's PlayMusic).
// The backend plays them; headless runs record them so tests can see what was played.
class Audio {
  public:
    struct Played {
        std::string clip;
        float volume;
        float pitch;
        double realTime;  // when it was played, in real seconds since start
    };

    // Plays `clip` once at `volume` (0 to 1) and `pitch`. A null clip or volume 0 plays nothing.
    static void PlayOneShot(const AudioClip* clip, float volume = 1.0f, float pitch = 1.0f);

    // One-shot sounds played since the engine was last reset (most recent last, at most the
    // last 256). Sources' plays are recorded by AudioSystem.
    static const std::vector<Played>& history();
    static void ClearHistory();

    // The backend that really plays sounds hooks in here.
    using OneShotSink = void (*)(const AudioClip* clip, float volume, float pitch);
    static void SetOneShotSink(OneShotSink sink);
};
