#pragma once
#include <vector>

#include "platform/core/Component.h"

struct AudioClip;

// A sound player on a game object (music, a tank's fire sound). Data only: the backend plays
// what the enabled sources say (headless runs record it). Time runs in real time, so a source
// plays on while the game is paused, and a clip that does not loop stops being played when its
// length divided by the pitch has passed. Disabling the source or its object stops it.
class AudioSource : public Behaviour {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback speed; above 0
    bool loop = false;

    // Plays `clip` from its beginning (also when it is playing or paused). No clip: nothing.
    void Play();
    // Holds playback where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    void Stop();
    // Started, not paused, not stopped, the same clip still assigned, and looping or not run out.
    bool isPlaying() const;
    bool isPaused() const { return state_ == State::Paused && clip == playedClip_; }
    // Seconds into the clip (wrapped for a looping clip); 0 when not playing or paused.
    float time() const;
    // Plays `clip` once at volume × volumeScale and this source's pitch, beside what it plays.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);

    // Counts the source's Play calls: the backend starts its clip afresh whenever this changes.
    int playCount() const { return playCount_; }
    // Every source that is enabled on an active object, in the order they were enabled.
    static const std::vector<AudioSource*>& all();

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };
    double position() const;

    State state_ = State::Stopped;
    const AudioClip* playedClip_ = nullptr;
    double startedAt_ = 0.0;  // real time at which position 0 would have played
    double pausedAt_ = 0.0;   // position when paused, in seconds of the clip
    int playCount_ = 0;
    int recordedPlayCount_ = 0;
};
