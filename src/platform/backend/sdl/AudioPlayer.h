#pragma once
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class AudioSource;
struct AudioClip;
class MixerLibrary;

// Plays the engine's sounds through SDL_mixer. The music source (AudioSystem::musicSource) plays
// on its own channel, kMusicChannel; every other source and every one-shot sound on one of the
// other channels. Each frame Sync brings the mixer in line with the sources: a source whose
// playCount changed starts its clip afresh (looping when it loops), pause and unpause hold and
// resume its channel, a stopped, disabled or destroyed source or a changed clip stops it,
// volumes follow the sources, and a clip that was set to loop after it started is started again
// when it runs out. Clips are converted to the device's format once per clip and pitch (a pitch
// plays the clip faster and higher).
//
// When no sound device opens (or SDL_mixer cannot be loaded), the game runs silent: one log line
// says so and every call does nothing.
class AudioPlayer {
  public:
    static constexpr int kMusicChannel = 0;
    static constexpr int kChannels = 24;

    AudioPlayer() = default;
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Opens the device and becomes the engine's one-shot sound player; false when it is silent.
    bool Open();
    void Close();
    bool isOpen() const { return open_; }

    void Sync();
    void PlayOneShot(const AudioClip* clip, float volume, float pitch);

    // The channel a source plays on now, or -1 (for tests).
    int ChannelOf(const AudioSource* source) const;

  private:
    struct Chunk {
        std::vector<Uint8> data;
        Mix_Chunk chunk{};
    };
    struct Playing {
        int instanceId = 0;
        int playCount = 0;
        int channel = -1;
        bool paused = false;
        bool looping = false;
    };

    Mix_Chunk* ChunkFor(const AudioClip* clip, float pitch);
    void Start(const AudioSource& source, Playing& p, bool music);
    void Halt(const AudioSource* source, Playing& p);
    bool Owns(const AudioSource* source, const Playing& p) const;

    const MixerLibrary* mix_ = nullptr;  // opened with the device
    bool open_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    Uint16 format_ = 0;
    std::unordered_map<const AudioSource*, Playing> playing_;
    std::vector<const AudioSource*> owners_;  // per channel: the source on it, none for one-shots
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Chunk>> chunks_;
};
