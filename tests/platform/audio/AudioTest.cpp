/*
 * Checks audio sources, one-shot sounds and their place in the state dump without opening a sound
 * device. The clips hold silence of a known length, so play state and position follow from elapsed
 * time alone. A source's start enters the AudioSystem record when a frame runs, while a one-shot
 * enters Audio::history within the call.
 */
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/runner/StateDump.h"
#include "support/EngineFixture.h"

namespace {
// A clip that lasts `seconds`.
AudioClip Clip(const char* name, float seconds) {
    AudioClip c;
    c.name = name;
    c.frequency = 1000;
    // At 1000 samples a second a clip of 0.5 seconds gets 500 samples.
    c.samples.assign(static_cast<size_t>(seconds * 1000), 0.0f);
    return c;
}

class AudioTest : public EngineTest {
  protected:
    static AudioSource* Source(const char* name = "tank") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
};

TEST_F(AudioTest, ClipPlaysForItsLengthInRealTimeUnlessItLoops) {
    const AudioClip fire = Clip("fire", 1.0f);
    AudioSource* s = Source();
    s->Play();  // no clip: nothing
    EXPECT_FALSE(s->isPlaying());
    s->clip = &fire;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Time::SetTimeScale(0);  // a paused game does not stop sound
    RunFor(0.9);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.9f, 0.02f);
    RunFor(0.2);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    // Two whole rounds of the one-second clip and half of a third, hence the position 0.5.
    RunFor(2.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);

    s->pitch = 2;  // twice as fast: half as long
    s->loop = false;
    s->Play();
    // At normal pitch the clip would still be playing after 0.6 seconds, so only the pitch can
    // have ended it.
    RunFor(0.6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsStopEndsAndAnotherClipOrDisablingEndsIt) {
    const AudioClip music = Clip("menu", 10.0f);
    const AudioClip other = Clip("battle1", 10.0f);
    AudioSource* s = Source("UIManager");
    s->clip = &music;
    s->Play();
    RunFor(1);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Paused time does not count: the position stays at 1, not 4.
    RunFor(3);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 1.0f, 0.02f);
    s->Play();  // from the beginning again
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f);

    s->clip = &other;  // a new clip stops the old one
    // No frame runs after the assignment, so the source itself must notice that its clip is no
    // longer the one it started.
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(AudioSource::all().empty());
}

TEST_F(AudioTest, HeadlessRunRecordsWhatWasPlayed) {
    const AudioClip fire = Clip("fire", 1.0f);
    const AudioClip boom = Clip("boom", 0.5f);
    AudioSource* s = Source();
    s->clip = &fire;
    s->Play();
    s->loop = true;  // set right after starting, in the same frame, as the game does
    s->volume = 0.4f;
    // The record has to be taken here and not inside Play, or it would miss the loop and volume
    // set after it.
    Frames(1);
    // Held by reference, so the later size check sees entries added since.
    const auto& plays = AudioSystem::Instance().sourcePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "fire");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].object, "tank");
    Frames(3);
    EXPECT_EQ(plays.size(), 1u);  // once per start

    s->PlayOneShot(&boom, 0.5f);
    Audio::PlayOneShot(&boom, 0.0f);  // silent: not played
    Audio::PlayOneShot(nullptr, 1.0f);
    Audio::PlayOneShot(&boom, 0.8f, 1.0f);
    // Four calls leave two entries, as the silent one and the one with no clip are dropped. The
    // first is 0.4 times 0.5, which is 0.2.
    ASSERT_EQ(Audio::history().size(), 2u);
    EXPECT_FLOAT_EQ(Audio::history()[0].volume, 0.2f);  // the source's volume times the scale
    EXPECT_FLOAT_EQ(Audio::history()[1].volume, 0.8f);
}

TEST_F(AudioTest, StateDumpShowsTheMusicAndTheLastSecondOfSounds) {
    AudioSystem::RegisterState();
    const AudioClip menu = Clip("menu", 30.0f);
    const AudioClip click = Clip("click", 0.1f);
    GameObject* keeper = GameObject::Create("UIManager");
    // No source has been named as the music yet, so the system has to pick this one over the
    // tank's by itself.
    Object::DontDestroyOnLoad(keeper);
    AudioSource* music = keeper->AddComponent<AudioSource>();
    Source("tank");  // another source, not the music
    music->clip = &menu;
    music->Play();
    music->loop = true;
    music->volume = 0.7f;
    Audio::PlayOneShot(&click, 0.5f);
    Frames(1);

    Json dump = StateDump::Build();
    // Captures dump by reference, so after dump is rebuilt the same helper reads the new one. A
    // path that is not there gives "(missing)" and fails the comparison readably.
    auto field = [&](const char* path) {
        const Json* j = StateDump::Lookup(dump, path);
        return j ? j->text() : std::string("(missing)");
    };
    EXPECT_EQ(field("music.clip"), "menu");
    EXPECT_EQ(field("music.playing"), "true");
    EXPECT_EQ(field("music.loop"), "true");
    EXPECT_EQ(field("music.volume"), "0.7");
    EXPECT_EQ(field("sounds.0.clip"), "click");
    EXPECT_EQ(field("sounds.0.volume"), "0.5");

    RunFor(1.2);
    dump = StateDump::Build();
    // The click is now older than a second; the list is empty but still present in the dump.
    EXPECT_EQ(StateDump::Lookup(dump, "sounds")->size(), 0u);

    AudioSource* chosen = Source("jukebox");  // a source named as the music wins
    AudioSystem::Instance().SetMusicSource(chosen);
    dump = StateDump::Build();
    // The jukebox has no clip and never played, so these values show that the dump left the still
    // looping menu music for the named source.
    EXPECT_EQ(field("music.clip"), "");
    EXPECT_EQ(field("music.playing"), "false");
}
}  // namespace
