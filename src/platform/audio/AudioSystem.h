#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

class AudioSource;

// The engine side of sound: it records, at the end of each frame, the sources that started
// playing in it (with the clip, volume, pitch and loop flag they then have), knows which source
// is the music, and adds `music` and `sounds` to the runner's state dump.
class AudioSystem : public EngineSystem {
  public:
    struct SourcePlay {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        double realTime;     // when the frame that started it ended, in real seconds
        std::string object;  // the source's object
    };

    static AudioSystem& Instance();

    // Sources started so far (most recent last, at most the last 256).
    const std::vector<SourcePlay>& sourcePlays() const { return plays_; }
    void ClearHistory() { plays_.clear(); }

    // The source that plays the music. Unless set, the first enabled source on an object that
    // is kept across scene loads.
    void SetMusicSource(AudioSource* source);
    AudioSource* musicSource() const;

    // Adds the `music` ({clip, playing, loop, volume}) and `sounds` (the one-shot sounds of the
    // last second of real time, each {clip, volume}) fields to the state dump.
    static void RegisterState();

    void EndFrame() override;
    void Reset() override;

  private:
    AudioSystem();
    std::vector<SourcePlay> plays_;
    AudioSource* music_ = nullptr;
    int musicId_ = 0;
};
