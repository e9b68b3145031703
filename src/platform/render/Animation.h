#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SlotList.h"
#include "platform/render/AnimationClip.h"

// Plays named clips on its object, one at a time, on game time (it stands still at time scale 0)
// or, with `ignoreTimeScale`, on real time. Clips advance once a frame after the per-frame steps.
// A clip that does not loop plays for its length and then stops (IsPlaying turns false in the
// frame in which its length is reached, after its last pose and its events at the end).
// Disabling the component or its object stops it; enabling it plays `clip` when
// `playAutomatically` is set.
class Animation : public Behaviour {
  public:
    std::string clip;  // the default clip's name
    bool playAutomatically = true;
    bool ignoreTimeScale = false;

    // Adds a clip, or replaces the one of the same name.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const std::vector<AnimationClip>& clips() const { return clips_; }

    // Plays the clip from its start, stopping any other; false when there is no such clip.
    bool Play(std::string_view name);
    bool Play() { return Play(clip); }
    void Stop();
    // Stops the clip if it is the one playing.
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_ >= 0; }
    // Seconds into the playing clip; 0 when none plays.
    float time() const { return playing_ >= 0 ? time_ : 0.0f; }

    // Advances the playing clip (called by the engine once a frame).
    void Step(float gameDelta, float realDelta);

    // Every enabled animation on an active object.
    static const std::vector<Animation*>& all();

  protected:
    void EngineEnabled() override;
    void EngineDisabled(bool deactivating) override;

  private:
    friend class RenderSystem;
    // The list behind all(); entries are blank (none) only while the engine steps them.
    static SlotList<Animation>& list();

    void Sample(float t);
    void FireEvents(float from, float to, bool includeFrom);

    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    float time_ = 0.0f;
    size_t listSlot_ = SlotList<Animation>::kNone;  // place in list()
};
