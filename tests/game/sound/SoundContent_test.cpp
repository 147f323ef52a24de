// The shipped sound content: the sound table covers every value, and the GM_Sound template
// plays through the sample mixer's groups.

#include "content/sound/SoundContent.h"

#include <gtest/gtest.h>

#include "content/sound/GameAudioMixer.h"
#include "content/sound/SoundLibraryData.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "tests/game/sound/SoundFixture.h"

namespace {

using content::SoundLibraryData;

// Checks the real content instead of the fixture's small table: the library loaded from its
// resource, the turning of raw numbers into typed entries, and the GM_Sound template playing
// through the sample mixer. That mixer is not the fixture's TestMixer, so its values are read
// through content::GameAudioMixer() and not through Parameter().
class SoundContent : public kart::testing::SoundTest {};

TEST_F(SoundContent, EveryValueHasAnEntryWithNamedClipsOfSomeLength) {
  const auto library = engine::Resources::Load<SoundLibraryData>(SoundLibraryData::kResourcePath);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  const std::vector<AudioSoundWithSource> sounds = library->SoundEntries();
  // Walking the enum and not the table makes a newly added value without an entry fail here.
  for (EAudioSound value : engine::EnumValues<EAudioSound>()) {
    SCOPED_TRACE(engine::EnumName(value));
    auto entry = std::find_if(sounds.begin(), sounds.end(), [&](const AudioSoundWithSource& e) {
      return e.eAudioSound == value;
    });
    ASSERT_NE(entry, sounds.end());
    ASSERT_FALSE(entry->audioClip.empty());
    for (const auto& clip : entry->audioClip) {
      EXPECT_FALSE(clip->name().empty());
      EXPECT_GT(clip->length(), 0.0f);
    }
    EXPECT_GT(entry->fVolume, 0.0f);
  }
  const std::vector<AudioMusicWithSource> musics = library->MusicEntries();
  ASSERT_EQ(musics.size(), 1u);
  EXPECT_EQ(musics[0].eAudioMusic, EAudioMusic::BG);
  ASSERT_FALSE(musics[0].audioClip.empty());
}

TEST_F(SoundContent, AnEntryNamingAnUnknownValueIsLoggedAndLeftOut) {
  SoundLibraryData data;
  ASSERT_TRUE(engine::FromJsonText(
      R"({"sounds": [{"eAudioSound": 42, "audioClip": [{"name": "x", "length": 1}]},
                     {"eAudioSound": 5, "audioClip": [{"name": "touch", "length": 0.2}], "fVolume": 0.5}],
          "musics": [{"eAudioMusic": 3, "audioClip": []}]})",
      data));
  const auto sounds = data.SoundEntries();
  // 42 is dropped and 5 becomes SFX_UITouch, so a bad row costs only itself. The one music row has
  // the unknown value 3, which leaves that list empty.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].eAudioSound, EAudioSound::SFX_UITouch);
  EXPECT_FLOAT_EQ(sounds[0].fVolume, 0.5f);
  EXPECT_TRUE(data.MusicEntries().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "Sound/SoundLibrary: unknown eAudioSound 42, entry skipped"),
            1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "Sound/SoundLibrary: unknown eAudioMusic 3, entry skipped"),
            1);
}

TEST_F(SoundContent, TheSoundTemplatePlaysThroughTheSampleMixer) {
  // Saved before the part starts, because its start applies the switches. Only music is turned
  // off, so the mixer must show -80 for Music and 0.37 for Sound.
  Data::UserLocalData::Instance()->SettingData.SetEnableMusic(false);
  const engine::Template* source = engine::Templates::Find(content::kGMSoundTemplate);
  ASSERT_NE(source, nullptr);
  auto* sound = engine::Instantiate(*source)->GetComponent<GM_Sound>();
  ASSERT_NE(sound, nullptr);
  gm->sound = sound;
  engine::Runner::Step();

  const auto mixer = content::GameAudioMixer();
  float value = 1.0f;
  ASSERT_TRUE(mixer->GetFloat("Music", value));
  EXPECT_FLOAT_EQ(value, -80.0f);
  ASSERT_TRUE(mixer->GetFloat("Sound", value));
  EXPECT_FLOAT_EQ(value, 0.37f);

  // Turning music off lowers the mixer parameter only; the player is still made.
  ASSERT_TRUE(sound->currentAudioSourceBG());
  EXPECT_EQ(sound->currentAudioSourceBG()->audioSource()->outputAudioMixerGroup,
            content::GameAudioMixerGroup("Music"));
  // No frame runs between the plays, so no clip has ended and the list holds one player for each
  // value.
  for (EAudioSound value : engine::EnumValues<EAudioSound>()) sound->PlaySound(value, false);
  ASSERT_EQ(sound->listAudioSourceController().size(), engine::EnumCount<EAudioSound>());
  for (const auto& player : sound->listAudioSourceController()) {
    EXPECT_EQ(player->audioSource()->outputAudioMixerGroup, content::GameAudioMixerGroup("Sound"));
    EXPECT_TRUE(player->audioSource()->isPlaying());
  }
  EXPECT_EQ(log.CountContaining("GM_Sound ->"), 0);
}

TEST_F(SoundContent, EachEngineRunStartsWithTheMixersAuthoredValues) {
  // A value unlike the authored one, so that the check fails unless Reset puts the mixer back.
  content::GameAudioMixer()->SetFloat("Sound", -80.0f);
  engine::Runner::Reset();
  float value = 1.0f;
  ASSERT_TRUE(content::GameAudioMixer()->GetFloat("Sound", value));
  EXPECT_EQ(value, content::kGameMixerAuthoredValue);
}

}  // namespace
