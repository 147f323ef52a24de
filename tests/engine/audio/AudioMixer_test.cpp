// Mixer parameters and the groups that belong to a mixer.

#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioMixer;

TEST(AudioMixer, ExposedParametersKeepTheLastWrittenValueAndClearToTheAuthoredOne) {
  auto mixer = AudioMixer::Create("Main");
  mixer->ExposeParameter("Sound", 0.0f);
  // Starts at a value the mixer is never given, so reading 0 proves that GetFloat wrote to it.
  float value = 7.0f;
  ASSERT_TRUE(mixer->GetFloat("Sound", value));
  EXPECT_EQ(value, 0.0f);

  EXPECT_TRUE(mixer->SetFloat("Sound", -80.0f));
  EXPECT_TRUE(mixer->SetFloat("Sound", 0.37f));
  ASSERT_TRUE(mixer->GetFloat("Sound", value));
  EXPECT_FLOAT_EQ(value, 0.37f);

  // Goes back to the 0 given to ExposeParameter, not to the -80 written before 0.37.
  EXPECT_TRUE(mixer->ClearFloat("Sound"));
  ASSERT_TRUE(mixer->GetFloat("Sound", value));
  EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixer, ParametersThatAreNotExposedAreRefusedAndLeaveTheOutputAlone) {
  auto mixer = AudioMixer::Create("Main");
  mixer->ExposeParameter("Sound", 0.0f);
  EXPECT_FALSE(mixer->SetFloat("sound", 1.0f));  // names are exact
  EXPECT_FALSE(mixer->ClearFloat("Music"));
  // The 7 must survive the refused read, so a caller can preset its own fallback.
  float value = 7.0f;
  EXPECT_FALSE(mixer->GetFloat("Music", value));
  EXPECT_EQ(value, 7.0f);
  // Shows that the refused write of 1 to "sound" did not land on "Sound".
  ASSERT_TRUE(mixer->GetFloat("Sound", value));
  EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixer, GroupsBelongToTheirMixerUntilItIsGone) {
  auto mixer = AudioMixer::Create("Main");
  auto sound = mixer->AddGroup("Sound");
  auto music = mixer->AddGroup("Music");
  EXPECT_EQ(sound->name(), "Sound");
  EXPECT_EQ(sound->audioMixer(), mixer);
  EXPECT_EQ(music->audioMixer(), mixer);
  ASSERT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);
  EXPECT_EQ(mixer->FindMatchingGroups("Music").front(), music);
  EXPECT_TRUE(mixer->FindMatchingGroups("Voice").empty());

  // Both groups are still held here, yet the mixer must go away: a group refers to its mixer
  // without keeping it alive and reports null afterwards.
  mixer.reset();
  EXPECT_EQ(sound->audioMixer(), nullptr);
}

}  // namespace
