/*
 * Watches the enabled audio sources and reports on them. EndFrame compares each source's play
 * count with the last one recorded and logs a play when they differ. musicSource picks the source
 * that RegisterState describes in the dump, beside the recent one-shots from Audio. Reset empties
 * both histories and forgets the chosen source.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/runner/StateDump.h"
#include "platform/runtime/Time.h"

namespace {
constexpr size_t kHistoryLimit = 256;
}  // namespace

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() {
    Engine::Instance().AddSystem(this);
}

void AudioSystem::SetMusicSource(AudioSource* source) {
    music_ = source;
    // The id tells the chosen source from a later one created at the same address. Passing null
    // sets 0, which brings back the automatic choice.
    musicId_ = source ? source->GetInstanceID() : 0;
}

AudioSource* AudioSystem::musicSource() const {
    // The chosen source while it is enabled (a destroyed one has left the list).
    for (AudioSource* s : AudioSource::all())
        if (s == music_ && s->GetInstanceID() == musicId_) return s;
    // A chosen source that is disabled or destroyed means no music; the search below is only for
    // when none was chosen.
    if (musicId_ != 0) return nullptr;
    for (AudioSource* s : AudioSource::all())
        if (s->gameObject()->transform()->root()->gameObject()->persistent()) return s;
    return nullptr;
}

void AudioSystem::EndFrame() {
    for (AudioSource* s : AudioSource::all()) {
        // Several Play calls within one frame differ from the record just once, so they make one
        // entry.
        if (s->playCount_ == s->recordedPlayCount_) continue;
        s->recordedPlayCount_ = s->playCount_;
        if (!s->playedClip_) continue;
        if (plays_.size() >= kHistoryLimit)
            plays_.erase(plays_.begin(), plays_.begin() + kHistoryLimit / 2);
        plays_.push_back({s->playedClip_->name, s->volume, s->pitch, s->loop,
                          Time::realtimeAsDouble(), s->name()});
    }
}

void AudioSystem::Reset() {
    plays_.clear();
    music_ = nullptr;
    musicId_ = 0;
    Audio::ClearHistory();
}

void AudioSystem::RegisterState() {
    StateDump::Add("audio", [](Json& d) {
        Json music = Json::Object();
        // Without a music source the fields are still written, with an empty clip name, false and
        // 0.
        const AudioSource* m = Instance().musicSource();
        music["clip"] = m && m->clip ? m->clip->name : std::string();
        music["playing"] = m ? m->isPlaying() : false;
        music["loop"] = m ? m->loop : false;
        music["volume"] = m ? m->volume : 0.0f;
        d["music"] = std::move(music);
        Json sounds = Json::Array();
        // The history holds older sounds too, so those played more than a second ago are skipped
        // below.
        const double since = Time::realtimeAsDouble() - 1.0;
        for (const Audio::Played& p : Audio::history()) {
            if (p.realTime < since) continue;
            Json s = Json::Object();
            s["clip"] = p.clip;
            s["volume"] = p.volume;
            sounds.push_back(std::move(s));
        }
        d["sounds"] = std::move(sounds);
    });
}
