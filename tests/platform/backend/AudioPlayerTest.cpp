/*
 * Checks that the SDL_mixer channels follow the engine's audio sources. A change to a source
 * reaches the mixer when Frame runs the engine's frame and then Sync, while a one-shot starts
 * within its own call. The mixer plays in real time, so the shared clip lasts two seconds to
 * outlive the short tests.
 */
#include "platform/backend/sdl/AudioPlayer.h"

#include <SDL.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/DrawFixture.h"
#include "platform/core/GameObject.h"

namespace {
// Kept outside the fixture because Mix_ChannelFinished takes a plain function with no user data;
// SetUp sets it back to 0.
int finishedChannels = 0;
void CountFinished(int) {
    ++finishedChannels;
}

AudioClip Tone(const char* name, float seconds) {
    AudioClip clip;
    clip.name = name;
    clip.frequency = 22050;
    clip.samples.resize(static_cast<size_t>(seconds * clip.frequency));
    // A step of 0.1 radians at 22050 samples a second gives a tone of about 351 Hz.
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.1f);
    return clip;
}

// A sound device through SDL's dummy audio driver, which plays in real time into nothing.
class AudioPlayerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SDL picks its audio driver when the device is opened, so this has to come before Open.
        UseDummySdlDrivers();
        Debug::ClearHistory();
        ASSERT_TRUE(player.Open());
        finishedChannels = 0;
        Mix_ChannelFinished(&CountFinished);
    }
    void TearDown() override {
        // Unhooked before Close, so that channels stopped by closing are not counted.
        Mix_ChannelFinished(nullptr);
        player.Close();
        EngineTest::TearDown();
    }
    AudioSource* Source(const AudioClip* c) {
        AudioSource* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = c;
        return s;
    }
    // The engine's frame, then the mixer brought in line, as the backend does.
    void Frame() {
        Frames(1);
        player.Sync();
    }

    AudioPlayer player;
    // A member, so its samples still exist when TearDown closes the player.
    AudioClip clip = Tone("tone", 2.0f);
};

TEST_F(AudioPlayerTest, ASourcePlaysOnAChannelOfItsOwnUntilItStops) {
    AudioSource* s = Source(&clip);
    Frame();
    EXPECT_EQ(player.ChannelOf(s), -1) << "nothing before Play";
    s->Play();
    Frame();
    // Kept for the checks after Stop, when ChannelOf no longer knows the source and gives -1.
    const int channel = player.ChannelOf(s);
    ASSERT_GE(channel, 0);
    EXPECT_NE(channel, AudioPlayer::kMusicChannel);
    EXPECT_TRUE(Mix_Playing(channel));
    s->Stop();
    Frame();
    EXPECT_EQ(player.ChannelOf(s), -1);
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioPlayerTest, TheMusicSourcePlaysOnTheMusicChannel) {
    AudioSource* music = Source(&clip);
    AudioSystem::Instance().SetMusicSource(music);
    // Plays the same clip as the music, so the channel can depend only on which source was named.
    AudioSource* other = Source(&clip);
    music->loop = true;
    music->Play();
    other->Play();
    Frame();
    EXPECT_EQ(player.ChannelOf(music), AudioPlayer::kMusicChannel);
    EXPECT_TRUE(Mix_Playing(AudioPlayer::kMusicChannel));
    EXPECT_NE(player.ChannelOf(other), AudioPlayer::kMusicChannel);
}

TEST_F(AudioPlayerTest, PauseHoldsTheChannelAndUnPauseResumesIt) {
    AudioSource* s = Source(&clip);
    s->Play();
    Frame();
    const int channel = player.ChannelOf(s);
    s->Pause();
    Frame();
    EXPECT_TRUE(Mix_Paused(channel));
    s->UnPause();
    Frame();
    // Mix_Playing is also true for a paused channel, so this is the check that shows it resumed.
    EXPECT_FALSE(Mix_Paused(channel));
    EXPECT_TRUE(Mix_Playing(channel));
}

TEST_F(AudioPlayerTest, EveryPlayStartsTheClipAfresh) {
    AudioSource* s = Source(&clip);
    s->Play();
    Frame();
    // A further frame without a new Play must leave the running channel alone.
    Frame();
    EXPECT_EQ(finishedChannels, 0);
    // The source was already playing, so Sync has to recognise a new start and not just a change
    // of state.
    s->Play();
    Frame();
    EXPECT_EQ(finishedChannels, 1) << "the first play was cut off";
    EXPECT_TRUE(Mix_Playing(player.ChannelOf(s)));
}

TEST_F(AudioPlayerTest, VolumesFollowTheSources) {
    AudioSource* s = Source(&clip);
    s->volume = 0.5f;
    s->Play();
    Frame();
    const int channel = player.ChannelOf(s);
    // A volume of -1 only reads the current one. MIX_MAX_VOLUME is 128, so half is 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    s->volume = 1.0f;
    // No new Play: Sync must adjust the channel that is already running.
    Frame();
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
}

TEST_F(AudioPlayerTest, ADisabledOrChangedSourceFallsSilent) {
    AudioSource* a = Source(&clip);
    AudioSource* b = Source(&clip);
    a->Play();
    b->Play();
    Frame();
    const int ca = player.ChannelOf(a), cb = player.ChannelOf(b);
    a->gameObject()->SetActive(false);
    AudioClip other = Tone("other", 1.0f);
    b->clip = &other;  // no longer the clip it started
    Frame();
    EXPECT_FALSE(Mix_Playing(ca));
    EXPECT_FALSE(Mix_Playing(cb));
}

TEST_F(AudioPlayerTest, OneShotSoundsPlayBesideTheMusic) {
    AudioSource* music = Source(&clip);
    AudioSystem::Instance().SetMusicSource(music);
    music->Play();
    Frame();
    // With -1, Mix_Playing counts the channels in use.
    const int before = Mix_Playing(-1);
    Audio::PlayOneShot(&clip, 0.5f);
    Audio::PlayOneShot(&clip, 0.0f);  // silent: not played at all
    // One more, not two, and with no Frame in between.
    EXPECT_EQ(Mix_Playing(-1), before + 1);
    EXPECT_TRUE(Mix_Playing(AudioPlayer::kMusicChannel));
}

TEST_F(AudioPlayerTest, AClipMadeToLoopAfterItStartedPlaysAgainWhenItRunsOut) {
    AudioClip blip = Tone("blip", 0.05f);
    AudioSource* s = Source(&blip);
    s->Play();
    Frame();
    // Set only after the mixer has started the clip to play once, so the repeat has to come from a
    // later Sync.
    s->loop = true;
    // Waits in real time for the mixer to run out of samples, for at most two seconds so a failure
    // cannot hang the run.
    const Uint64 start = SDL_GetTicks64();
    while (Mix_Playing(-1) && SDL_GetTicks64() - start < 2000) SDL_Delay(5);
    ASSERT_EQ(Mix_Playing(-1), 0) << "the blip should have run out";
    Frame();
    ASSERT_GE(player.ChannelOf(s), 0);
    EXPECT_TRUE(Mix_Playing(player.ChannelOf(s)));
}

TEST(AudioPlayerSilentTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    Debug::ClearHistory();
    // The override priority makes the hint win over an SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    AudioPlayer silent;
    EXPECT_FALSE(silent.Open());
    EXPECT_FALSE(silent.Open());
    AudioClip clip = Tone("tone", 0.1f);
    // Both calls must be harmless on a player that never opened.
    silent.PlayOneShot(&clip, 1.0f, 1.0f);
    silent.Sync();
    // Lets later tests in the same process choose their driver again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(Debug::Count("runs silent"), 1);
}
}  // namespace
