/*
 * Checks the game's named sounds against one table of names and lengths: their samples, their
 * ends, their lookup and their lengths. Sounds::Get hands out a clip with its samples made, while
 * Sounds::GetOnFirstPlay may hand out the same clip with only its length known and its `make`
 * still set. Clips are kept between calls, so the tests share them, and a clip that one test has
 * made is already made for the next.
 */
#include "content/Sounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Debug.h"

namespace {
struct Named {
    const char* name;
    float seconds;
    bool loops;
};
const Named kClips[] = {
    {"music_menu", 8, true},         {"music_battle1", 12.8f, true},
    {"music_battle2", 11.52f, true}, {"music_battle3", 14.08f, true},
    {"music_battle4", 12.16f, true}, {"music_lose", 3, false},
    {"music_win", 3, false},         {"fire0", 0.15f, false},
    {"fire1", 0.18f, false},         {"fire2", 0.2f, false},
    {"fire3", 0.22f, false},         {"fire4", 0.25f, false},
    {"missile", 0.6f, false},        {"hit", 0.12f, false},
    {"explosion", 1, false},         {"coin", 0.25f, false},
    {"repair", 0.4f, false},         {"click", 0.05f, false},
    {"beep", 0.2f, false},           {"gold", 0.5f, false},
};

TEST(SoundsTest, EveryNamedClipIsANonSilentBufferOfItsStatedLength) {
    for (const Named& n : kClips) {
        SCOPED_TRACE(n.name);
        const AudioClip* clip = Sounds::Get(n.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, n.name);
        EXPECT_EQ(clip->frequency, 22050);
        // One sample of slack, because a stated length need not be a whole number of samples: 0.15
        // s at 22050 Hz is 3307.5.
        EXPECT_NEAR(clip->length(), n.seconds, 1.0f / clip->frequency);
        float peak = 0, energy = 0;
        // Gathered in one flag, so a bad clip gives one failure and not thousands.
        bool bounded = true;
        for (float s : clip->samples) {
            bounded = bounded && std::isfinite(s) && s >= -1.0f && s <= 1.0f;
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        EXPECT_TRUE(bounded);
        EXPECT_GT(peak, 0.1f);
        // The mean level catches what the peak lets through: a lone sample of 0.5 among the 2646
        // of "hit" passes the peak check but averages only about 0.0097.
        EXPECT_GT(std::sqrt(energy / static_cast<float>(clip->samples.size())), 0.01f);
    }
}

TEST(SoundsTest, ClipsStartAndEndAtRestSoThatLoopsAndCutsDoNotClick) {
    for (const Named& n : kClips) {
        SCOPED_TRACE(n.name);
        const AudioClip* clip = Sounds::Get(n.name);
        ASSERT_NE(clip, nullptr);
        // In a loop the last sample is followed by the first, so these two limits keep the jump
        // between them under 0.04.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.02f);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.02f);
    }
}

TEST(SoundsTest, AClipIsMadeOnceAndAnUnknownNameIsLogged) {
    EXPECT_EQ(Sounds::Get("coin"), Sounds::Get("coin"));
    // Cleared first, so that the name found in the log can only come from the call below.
    Debug::ClearHistory();
    EXPECT_EQ(Sounds::Get("music_battle5"), nullptr);
    EXPECT_TRUE(Debug::Contains("music_battle5"));
}
}  // namespace

namespace {
TEST(SoundsTest, MusicForFirstPlayKeepsTimeBeforeItsSamplesAreMade) {
    for (const Named& n : kClips) {
        SCOPED_TRACE(n.name);
        const AudioClip* clip = Sounds::GetOnFirstPlay(n.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), n.seconds, 1e-3f);
        // Conditional, since an earlier test in the same process may already have made the clip.
        if (clip->make) {
            EXPECT_TRUE(clip->samples.empty());  // not made yet
        }
        // Whatever plays it makes it; asking for it by Get gives the same clip, made.
        EXPECT_EQ(Sounds::Get(n.name), clip);
        // The samples are filled into the same object, so a pointer taken before the first play
        // stays good.
        EXPECT_FALSE(clip->make);
        EXPECT_NEAR(static_cast<float>(clip->samples.size()) / 22050.0f, n.seconds, 1e-3f);
    }
    EXPECT_EQ(Sounds::GetOnFirstPlay("no such sound"), nullptr);
}

// A source keeps time by its clip's length, made or not: the length known before the samples
// are made is theirs to the last bit, for every clip, so that a sound ends on the same frame
// whether or not anything has played it yet.
TEST(SoundsTest, TheLengthKnownBeforeTheSamplesIsExactlyTheirs) {
    for (const Named& n : kClips) {
        SCOPED_TRACE(n.name);
        const AudioClip* clip = Sounds::Get(n.name);
        ASSERT_NE(clip, nullptr);
        ASSERT_FALSE(clip->make);
        // Compared exactly, so madeLength has to come from the same float division of the sample
        // count; a rounded or nominal length could differ in the last bit.
        EXPECT_EQ(clip->madeLength, static_cast<float>(clip->samples.size()) / 22050.0f);
        EXPECT_EQ(clip->madeLength, clip->length());
    }
}
}  // namespace
