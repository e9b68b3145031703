/*
 * Tracks what each source plays by arithmetic on the real-time clock, without touching samples.
 * Play stores a start time, position() derives the place in the clip from it, and Pause and
 * UnPause convert between the two. Enabled sources are listed in all(), where AudioSystem finds
 * them.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Time.h"

namespace {
std::vector<AudioSource*>& sources() {
    static std::vector<AudioSource*> list;
    return list;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::all() {
    return sources();
}

void AudioSource::EngineEnabled() {
    AudioSystem::Instance();
    sources().push_back(this);
}

void AudioSource::EngineDisabled(bool) {
    // A source enabled again therefore stays silent until Play is called.
    Stop();
    auto& list = sources();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void AudioSource::Play() {
    if (!clip) return;
    state_ = State::Playing;
    playedClip_ = clip;
    startedAt_ = Time::realtimeAsDouble();
    pausedAt_ = 0.0;
    ++playCount_;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    pausedAt_ = position();
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (!isPaused()) return;
    const double speed = pitch > 0.0f ? pitch : 1.0f;
    // Moves the start back so that position() goes on from the pause: paused at 3 s with pitch
    // 1.5, the start becomes 2 s ago, and 2 * 1.5 is 3 again.
    startedAt_ = Time::realtimeAsDouble() - pausedAt_ / speed;
    state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    pausedAt_ = 0.0;
}

double AudioSource::position() const {
    if (state_ == State::Paused) return pausedAt_;
    if (state_ != State::Playing) return 0.0;
    const double speed = pitch > 0.0f ? pitch : 1.0f;
    return (Time::realtimeAsDouble() - startedAt_) * speed;
}

bool AudioSource::isPlaying() const {
    // Assigning another clip ends playback without a Stop call. Running out is found here too,
    // while state_ stays Playing.
    if (state_ != State::Playing || !playedClip_ || clip != playedClip_) return false;
    return loop || position() < static_cast<double>(playedClip_->length());
}

float AudioSource::time() const {
    if (!isPlaying() && !isPaused()) return 0.0f;
    const double p = position();
    // playedClip_ is set here, since Paused is entered only from a playing source.
    const double length = playedClip_->length();
    // A looping 3 s clip at position 7 reports 1. The length test keeps fmod from dividing by
    // zero.
    return static_cast<float>(loop && length > 0.0 ? std::fmod(p, length) : std::min(p, length));
}

void AudioSource::PlayOneShot(const AudioClip* shot, float volumeScale) {
    Audio::PlayOneShot(shot, volume * volumeScale, pitch);
}
