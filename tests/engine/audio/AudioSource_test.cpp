// The headless audio source: playback position, looping, one-shots, pitch and the enabled rule.

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Runner;

// Frames of an exact binary length, so positions compare exactly.
constexpr float kFrame = 0.125f;

class AudioSourceTest : public kart::testing::EngineTest {
 protected:
  // Hands the clip over in the setup callback given to AddComponent. The callback captures clip by
  // reference and moves it out, so it has to run before this function returns, and a second run
  // would find the pointer empty.
  AudioSource* NewSource(engine::AudioClipPtr clip = nullptr) {
    auto* go = engine::GameObject::Create("Speaker");
    return go->AddComponent<AudioSource>([&](AudioSource& s) { s.set_clip(std::move(clip)); });
  }
};

TEST_F(AudioSourceTest, AClipPlaysOnceAtItsPitchAndStopsAtItsEnd) {
  struct Case {
    float pitch;
    // Follows from 1 / (0.125 * pitch): 8 frames at pitch 1, 4 at pitch 2, 16 at pitch 0.5.
    int framesToEnd;  // a 1 s clip in frames of 1/8 s
  };
  for (const Case c : {Case{1.0f, 8}, Case{2.0f, 4}, Case{0.5f, 16}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource* source = NewSource(AudioClip::Create("horn", 1.0f));
    source->pitch = c.pitch;
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    // Stops one frame short of the end. At pitch 2 that is 3 frames, and 3 * 0.125 * 2 puts the
    // position at 0.75 s.
    Runner::StepFrames(c.framesToEnd - 1, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), (c.framesToEnd - 1) * kFrame * c.pitch);
    // The frame that reaches exactly 1 s already ends the clip, and the position goes back to 0
    // instead of resting at the end.
    Runner::Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
  }
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndKeepsPlaying) {
  AudioSource* source = NewSource(AudioClip::Create("engine", 1.0f));
  source->loop = true;
  source->Play();
  // Two full passes of the 1 s clip leave a remainder of 0.5 s, which is the expected position.
  Runner::StepFrames(20, kFrame);  // 2.5 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
}

TEST_F(AudioSourceTest, PlaybackFollowsUnscaledTimeAndHoldsAtPitchZero) {
  AudioSource* source = NewSource(AudioClip::Create("engine", 4.0f));
  source->Play();
  // Game time stands still from here, yet 4 frames of 0.125 s must still advance the clip by 0.5
  // s.
  engine::Time::set_timeScale(0.0f);
  Runner::StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // Pitch 0 freezes the position without ending playback, so isPlaying stays true.
  source->pitch = 0.0f;
  Runner::StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipWithoutReplacingIt) {
  auto music = AudioClip::Create("music", 10.0f);
  AudioSource* source = NewSource(music);
  source->PlayOneShot(AudioClip::Create("beep", 0.25f), 0.5f);
  source->PlayOneShot(AudioClip::Create("boop", 0.5f));
  // Play was not called: running one-shots alone make the source count as playing.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), music);
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_EQ(source->oneShots()[0].clip->name(), "beep");
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);

  // Two frames are 0.25 s, the whole of "beep". "boop" has 0.25 s left and moves up to index 0.
  Runner::StepFrames(2, kFrame);
  ASSERT_EQ(source->oneShots().size(), 1u);
  EXPECT_EQ(source->oneShots()[0].clip->name(), "boop");
  Runner::StepFrames(2, kFrame);
  EXPECT_TRUE(source->oneShots().empty());
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
  AudioSource* source = NewSource(AudioClip::Create("music", 10.0f));
  source->Play();
  source->PlayOneShot(AudioClip::Create("beep", 1.0f));
  Runner::Step(kFrame);
  // Only 0.125 s have passed, so neither the 10 s clip nor the 1 s one-shot could have ended by
  // itself.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOneThatPlayed) {
  AudioSource* source = NewSource(AudioClip::Create("a", 10.0f));
  source->Play();
  Runner::Step(kFrame);
  // Both clips last 10 s, so it is the change that stops playback. The new clip does not start
  // until Play is called.
  source->set_clip(AudioClip::Create("b", 10.0f));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ADisabledSourceStopsAndRefusesToPlay) {
  AudioSource* source = NewSource(AudioClip::Create("music", 10.0f));
  source->Play();
  source->set_enabled(false);
  EXPECT_FALSE(source->isPlaying());

  // Play and PlayOneShot are each refused with the same warning, hence the count of 2 below.
  source->Play();
  source->PlayOneShot(AudioClip::Create("beep", 1.0f));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Can not play a disabled audio source"), 2);

  // The source's own flag is on again, but its inactive object still keeps it from playing.
  source->set_enabled(true);
  source->gameObject()->SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClip) {
  AudioSource* source = NewSource();
  source->Play();
  // A null one-shot is reported and dropped rather than added to the list.
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "PlayOneShot was called with a null AudioClip."),
            1);
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
  AudioSource* source = NewSource();
  // Out-of-range values are clamped to the nearer bound rather than rejected: 1.5 is kept as 1 and
  // -0.2 as 0.
  for (const auto& [given, kept] : {std::pair{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}}) {
    source->set_volume(given);
    EXPECT_FLOAT_EQ(source->volume(), kept) << given;
  }
}

}  // namespace
