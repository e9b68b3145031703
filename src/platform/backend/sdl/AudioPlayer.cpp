#include "platform/backend/sdl/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/MixerLibrary.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/runtime/Debug.h"

namespace {
// The player that one-shot sounds go to (one at a time).
AudioPlayer* current = nullptr;

void OneShotSink(const AudioClip* clip, float volume, float pitch) {
    if (current) current->PlayOneShot(clip, volume, pitch);
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioPlayer::~AudioPlayer() {
    Close();
}

bool AudioPlayer::Open() {
    if (open_) return true;
    std::string reason;
    mix_ = MixerLibrary::Open(&reason);
    if (mix_) {
        const SdlLibrary& sdl = SdlLibrary::Loaded();
        if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
            reason = sdl.GetError();
        } else if (mix_->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            reason = sdl.GetError();
            sdl.QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!reason.empty()) {
        Debug::LogOnce("Audio: no sound device (" + reason + "); the game runs silent");
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mix_->QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency, format_ = format, channels_ = channels;
    mix_->AllocateChannels(kChannels);
    // The music channel is never picked for other sounds.
    mix_->ReserveChannels(kMusicChannel + 1);
    owners_.assign(kChannels, nullptr);
    open_ = true;
    current = this;
    Audio::SetOneShotSink(&OneShotSink);
    return true;
}

void AudioPlayer::Close() {
    if (!open_) return;
    if (current == this) {
        current = nullptr;
        Audio::SetOneShotSink(nullptr);
    }
    mix_->HaltChannel(-1);
    mix_->CloseAudio();
    SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_AUDIO);
    chunks_.clear();
    playing_.clear();
    owners_.clear();
    open_ = false;
}

Mix_Chunk* AudioPlayer::ChunkFor(const AudioClip* clip, float pitch) {
    if (clip) clip->MakeSamples();
    if (!clip || clip->samples.empty() || clip->frequency <= 0) return nullptr;
    const int pitchKey = static_cast<int>(std::lround(std::max(pitch, 0.01f) * 100.0f));
    auto key = std::make_pair(clip, pitchKey);
    auto it = chunks_.find(key);
    if (it != chunks_.end()) return &it->second->chunk;
    // Playing faster is reading the samples as if they had been taken more often.
    const int rate = std::max(1, static_cast<int>(std::lround(clip->frequency * pitchKey / 100.0)));
    SDL_AudioCVT cvt;
    const SdlLibrary& sdl = SdlLibrary::Loaded();
    if (sdl.BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate, format_, static_cast<Uint8>(channels_),
                          frequency_) < 0) {
        Debug::LogOnce(std::string("Audio: cannot convert the clip ") + clip->name + ": " +
                       sdl.GetError());
        return nullptr;
    }
    auto chunk = std::make_unique<Chunk>();
    const size_t bytes = clip->samples.size() * sizeof(float);
    chunk->data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(chunk->data.data(), clip->samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = chunk->data.data();
        cvt.len = static_cast<int>(bytes);
        if (sdl.ConvertAudio(&cvt) != 0) return nullptr;
        chunk->data.resize(static_cast<size_t>(cvt.len_cvt));
    }
    chunk->chunk.allocated = 0;
    chunk->chunk.abuf = chunk->data.data();
    chunk->chunk.alen = static_cast<Uint32>(chunk->data.size());
    chunk->chunk.volume = MIX_MAX_VOLUME;
    Mix_Chunk* out = &chunk->chunk;
    chunks_.emplace(key, std::move(chunk));
    return out;
}

bool AudioPlayer::Owns(const AudioSource* source, const Playing& p) const {
    return p.channel >= 0 && p.channel < static_cast<int>(owners_.size()) &&
           owners_[static_cast<size_t>(p.channel)] == source;
}

void AudioPlayer::Halt(const AudioSource* source, Playing& p) {
    if (Owns(source, p)) {
        mix_->HaltChannel(p.channel);
        owners_[static_cast<size_t>(p.channel)] = nullptr;
    }
    p.channel = -1;
    p.paused = false;
}

void AudioPlayer::Start(const AudioSource& source, Playing& p, bool music) {
    Halt(&source, p);
    Mix_Chunk* chunk = ChunkFor(source.clip, source.pitch);
    if (!chunk) return;
    if (music) mix_->HaltChannel(kMusicChannel);
    const int channel =
        mix_->PlayChannelTimed(music ? kMusicChannel : -1, chunk, source.loop ? -1 : 0, -1);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    for (auto& other : playing_)
        if (&other.second != &p && other.second.channel == channel) other.second.channel = -1;
    owners_[static_cast<size_t>(channel)] = &source;
    p.channel = channel;
    p.looping = source.loop;
    p.paused = false;
    mix_->Volume(channel, MixVolume(source.volume));
}

void AudioPlayer::Sync() {
    if (!open_) return;
    const AudioSource* music = AudioSystem::Instance().musicSource();
    std::unordered_set<const AudioSource*> live;
    for (const AudioSource* s : AudioSource::all()) {
        live.insert(s);
        auto it = playing_.find(s);
        if (it != playing_.end() && it->second.instanceId != s->GetInstanceID()) {
            Halt(s, it->second);  // another source now lives at this address
            playing_.erase(it);
            it = playing_.end();
        }
        if (it == playing_.end()) {
            Playing fresh;
            fresh.instanceId = s->GetInstanceID();
            it = playing_.emplace(s, fresh).first;
        }
        Playing& p = it->second;
        const bool playing = s->isPlaying(), paused = s->isPaused();
        if (s->playCount() != p.playCount) {
            p.playCount = s->playCount();
            if (playing || paused) Start(*s, p, s == music);
        } else if (playing && !Owns(s, p) && s->loop) {
            Start(*s, p, s == music);  // made to loop after it had ended
        }
        if (!Owns(s, p)) continue;
        const bool sounding = mix_->Playing(p.channel) != 0 || mix_->Paused(p.channel) != 0;
        if (!playing && !paused) {
            Halt(s, p);
        } else if (!sounding) {
            owners_[static_cast<size_t>(p.channel)] = nullptr;
            p.channel = -1;
            if (playing && s->loop) Start(*s, p, s == music);
        } else if (paused && !p.paused) {
            mix_->Pause(p.channel);
            p.paused = true;
        } else if (!paused && p.paused) {
            mix_->Resume(p.channel);
            p.paused = false;
        }
        if (Owns(s, p)) mix_->Volume(p.channel, MixVolume(s->volume));
    }
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        Halt(it->first, it->second);
        it = playing_.erase(it);
    }
}

void AudioPlayer::PlayOneShot(const AudioClip* clip, float volume, float pitch) {
    if (!open_ || volume <= 0.0f) return;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    const int channel = mix_->PlayChannelTimed(-1, chunk, 0, -1);
    if (channel < 0) return;
    for (auto& p : playing_)
        if (p.second.channel == channel) p.second.channel = -1;
    owners_[static_cast<size_t>(channel)] = nullptr;
    mix_->Volume(channel, MixVolume(volume));
}

int AudioPlayer::ChannelOf(const AudioSource* source) const {
    auto it = playing_.find(source);
    if (it == playing_.end() || !Owns(source, it->second)) return -1;
    return it->second.channel;
}
