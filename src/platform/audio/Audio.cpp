/*
 * Passes one-shot sounds to the backend's sink, if one is set, and notes each in a bounded history
 * that tests and the state dump read.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Time.h"

namespace {
std::vector<Audio::Played>& played() {
    static std::vector<Audio::Played> list;
    return list;
}
Audio::OneShotSink sink = nullptr;
constexpr size_t kHistoryLimit = 256;
}  // namespace

void Audio::PlayOneShot(const AudioClip* clip, float volume, float pitch) {
    if (!clip || volume <= 0.0f) return;
    AudioSystem::Instance();  // clears the history when the engine is reset
    auto& list = played();
    // Drops the older half at once instead of one entry per sound: at 256 entries 128 go, and the
    // new one makes 129.
    if (list.size() >= kHistoryLimit) list.erase(list.begin(), list.begin() + kHistoryLimit / 2);
    list.push_back({clip->name, volume, pitch, Time::realtimeAsDouble()});
    if (sink) sink(clip, volume, pitch);
}

const std::vector<Audio::Played>& Audio::history() {
    return played();
}
void Audio::ClearHistory() {
    played().clear();
}
void Audio::SetOneShotSink(OneShotSink s) {
    sink = s;
}
