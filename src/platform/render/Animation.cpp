/*
 * Keeps the enabled animations in a shared list and advances the current clip of each through
 * Step, which poses the object and then sends the events whose time was passed. playing_ is the
 * clip's index in clips_, or -1 for none, and time_ is the position in it. Pose functions and
 * event receivers can destroy this component or switch clips, so work after them goes on only if
 * the life token is alive and playing_ is unchanged.
 */
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"

SlotList<Animation>& Animation::list() {
    static SlotList<Animation> entries([](Animation* a) -> size_t& { return a->listSlot_; });
    return entries;
}

const std::vector<Animation*>& Animation::all() {
    return list().Items();
}

void Animation::EngineEnabled() {
    RenderSystem::Instance();
    list().Add(this);
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::EngineDisabled(bool) {
    Stop();
    list().Remove(this);
}

void Animation::AddClip(AnimationClip c) {
    for (auto& existing : clips_)
        if (existing.name == c.name) {
            // Replacing in place keeps the clip's index, so playing_ still refers to the same
            // name.
            existing = std::move(c);
            return;
        }
    clips_.push_back(std::move(c));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    // The pointer leads into clips_, so it must not be kept across an AddClip that may grow the
    // vector.
    for (const auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0.0f;
            const auto token = lifeToken();
            Sample(0.0f);
            // Events at time 0 are sent here, because Step leaves out the time it starts from.
            if (token->alive && playing_ == static_cast<int>(i)) FireEvents(0.0f, 0.0f, true);
            return true;
        }
    return false;
}

void Animation::Stop() {
    playing_ = -1;
}

void Animation::Stop(std::string_view name) {
    if (playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name) playing_ = -1;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

// Needs a playing clip, as playing_ is used as an index without a check.
void Animation::Sample(float t) {
    const AnimationClip& c = clips_[static_cast<size_t>(playing_)];
    if (c.sample) c.sample(*gameObject(), t);
}

void Animation::FireEvents(float from, float to, bool includeFrom) {
    const int index = playing_;
    if (clips_[static_cast<size_t>(index)].events.empty()) return;
    // Copies: a handler may change the clips or stop the animation.
    const std::vector<AnimationClip::Event> events = clips_[static_cast<size_t>(index)].events;
    const auto token = lifeToken();
    for (const auto& e : events) {
        // Lets through times after `from` up to and including `to`, plus `from` itself when
        // includeFrom is set. Neighbouring steps share a boundary, so leaving out `from` keeps an
        // event there from being sent twice. Events go out in list order, not sorted by time.
        if (!(e.time < to || e.time == to) || e.time < from || (e.time == from && !includeFrom))
            continue;
        gameObject()->SendMessage(e.function);
        if (!token->alive || playing_ != index) return;
    }
}

void Animation::Step(float gameDelta, float realDelta) {
    if (playing_ < 0) return;
    const float dt = ignoreTimeScale ? realDelta : gameDelta;
    if (dt <= 0.0f) return;
    const int index = playing_;
    const AnimationClip& c = clips_[static_cast<size_t>(index)];
    const float length = std::max(c.length, 0.0f);
    const float before = time_;
    time_ += dt;
    const auto token = lifeToken();
    if (!c.loop && time_ >= length) {
        // Cut to the length so that the last pose is exact: from 0.9, a step of 0.3 in a clip of
        // length 1 samples 1, not 1.2.
        time_ = length;
        Sample(length);
        if (!token->alive || playing_ != index) return;
        FireEvents(before, length, false);
        // Cleared after the events, so their receivers still see the clip as playing, and a
        // different clip started by one of them is left alone.
        if (token->alive && playing_ == index) playing_ = -1;
        return;
    }
    if (c.loop && length > 0.0f && time_ >= length) {
        // Events to the end, then from the start of the next round.
        FireEvents(before, length, false);
        if (!token->alive || playing_ != index) return;
        // In a looping clip of length 1, a step from 0.9 to 1.2 sends the events after 0.9 up to
        // 1, wraps to 0.2, then sends those from 0 to 0.2, with 0 included.
        time_ = std::fmod(time_, length);
        Sample(time_);
        if (!token->alive || playing_ != index) return;
        FireEvents(0.0f, time_, true);
        return;
    }
    Sample(time_);
    if (!token->alive || playing_ != index) return;
    FireEvents(before, time_, false);
}
