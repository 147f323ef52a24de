// GM_Sound: entries by value, random clips, one-shot and looping players, music, the mixer.

#include "game/flow/GM_Sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/game/sound/SoundFixture.h"

namespace {

using engine::Runner;

class GMSound : public kart::testing::SoundTest {};

// ---- mixer parameters

TEST_F(GMSound, MuteSwitchesWriteMinus80OrPoint37AndVolumesWriteTheSliderValue) {
  GM_Sound* sound = MakeSound();
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* parameter;
    float expected;
  };
  // The steps share one sound part and run in order, so each starts from the values the one before
  // left. The two kinds of flag are opposite: the hub's events carry "on", so false writes -80,
  // while SetMuteSound takes "muted", so false writes 0.37.
  const std::vector<Step> steps = {
      {"sound off", [&] { hub->ON_SOUND_MUTE_CHANGE.Invoke(false); }, "Sound", -80.0f},
      {"sound on, whatever the slider", [&] { hub->ON_SOUND_MUTE_CHANGE.Invoke(true); }, "Sound",
       0.37f},
      {"sound slider", [&] { hub->ON_SOUND_VOLUME_CHANGE.Invoke(0.5f); }, "Sound", 0.5f},
      {"sound on again", [&] { sound->SetMuteSound(false); }, "Sound", 0.37f},
      {"music off", [&] { hub->ON_MUSIC_MUTE_CHANGE.Invoke(false); }, "Music", -80.0f},
      {"music slider after mute: last write wins",
       [&] { hub->ON_MUSIC_VOLUME_CHANGE.Invoke(0.25f); }, "Music", 0.25f},
      {"music on", [&] { hub->ON_MUSIC_MUTE_CHANGE.Invoke(true); }, "Music", 0.37f},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_FLOAT_EQ(Parameter(step.parameter), step.expected) << step.what;
  }
  // Sound and music are separate parameters; the vibration switch touches neither.
  hub->ON_VIBRATE_CHANGE.Invoke(false);
  // Both parameters were last set by a switch turned on, so 0.37 must still stand after the
  // vibration event.
  EXPECT_FLOAT_EQ(Parameter("Sound"), 0.37f);
  EXPECT_FLOAT_EQ(Parameter("Music"), 0.37f);
}

TEST_F(GMSound, StartPlaysTheMusicAndAppliesTheSavedSwitches) {
  Data::GameSettingData& settings = Data::UserLocalData::Instance()->SettingData;
  settings.SetEnableSound(false);  // no listener yet
  settings.SetEnableMusic(true);
  // MakeSound also steps one frame, in which the part starts with test mode off and reads the
  // saved switches: sound off gives -80, music on gives 0.37.
  GM_Sound* sound = MakeSound(/*testMode=*/false);
  EXPECT_FLOAT_EQ(Parameter("Sound"), -80.0f);
  EXPECT_FLOAT_EQ(Parameter("Music"), 0.37f);
  ASSERT_TRUE(sound->currentAudioSourceBG());
  EXPECT_EQ(ClipOf(*sound->currentAudioSourceBG()), "bg");

  // The settings record reaches the handlers through the hub.
  settings.SetSoundVolume(0.8f);
  EXPECT_FLOAT_EQ(Parameter("Sound"), 0.8f);
  settings.SetEnableMusic(false);
  EXPECT_FLOAT_EQ(Parameter("Music"), -80.0f);
}

TEST_F(GMSound, InTestModeNoMusicStartsAndTheMixerKeepsItsAuthoredValuesUntilASettingsEvent) {
  Data::UserLocalData::Instance()->SettingData.SetEnableSound(false);
  GM_Sound* sound = MakeSound(/*testMode=*/true);
  Runner::StepFrames(3);
  EXPECT_FALSE(sound->currentAudioSourceBG());
  EXPECT_TRUE(LivePlayers().empty());
  // 0 is the value the fixture exposed the parameter with; -80 would mean that the saved switch
  // had been applied in test mode.
  EXPECT_EQ(Parameter("Sound"), 0.0f);
  EXPECT_EQ(Parameter("Music"), 0.0f);
  hub->ON_MUSIC_VOLUME_CHANGE.Invoke(0.6f);
  EXPECT_FLOAT_EQ(Parameter("Music"), 0.6f);
}

TEST_F(GMSound, SubscribesWhenItStartsAndUnsubscribesWhenDestroyed) {
  // Without the frame the part exists but has not started, so a count of 0 shows that adding the
  // component does not subscribe by itself.
  GM_Sound* sound = MakeSound(true, /*start=*/false);
  EXPECT_EQ(hub->ON_SOUND_MUTE_CHANGE.Count(), 0u);
  Runner::Step();
  for (size_t count : {hub->ON_SOUND_MUTE_CHANGE.Count(), hub->ON_MUSIC_MUTE_CHANGE.Count(),
                       hub->ON_VIBRATE_CHANGE.Count(), hub->ON_SOUND_VOLUME_CHANGE.Count(),
                       hub->ON_MUSIC_VOLUME_CHANGE.Count()}) {
    // More than one listener would handle each settings event twice.
    EXPECT_EQ(count, 1u);
  }
  engine::DestroyImmediate(sound->gameObject());
  for (size_t count : {hub->ON_SOUND_MUTE_CHANGE.Count(), hub->ON_MUSIC_MUTE_CHANGE.Count(),
                       hub->ON_VIBRATE_CHANGE.Count(), hub->ON_SOUND_VOLUME_CHANGE.Count(),
                       hub->ON_MUSIC_VOLUME_CHANGE.Count()}) {
    EXPECT_EQ(count, 0u);
  }
}

TEST_F(GMSound, ADestroyAfterTheGameManagerLeavesTheHubAlone) {
  GM_Sound* sound = MakeSound();
  // The order matters: when the sound part goes, the game manager is already gone, so its
  // unsubscribing must manage without asking for the singleton.
  engine::DestroyImmediate(gm->gameObject());
  engine::DestroyImmediate(sound->gameObject());
  // No game manager was looked for, let alone made again.
  EXPECT_EQ(log.CountContaining("Singleton doesnt exist"), 0);
  EXPECT_EQ(engine::FindObjectsOfType<GM>(true).size(), 0u);
}

// ---- sound effects

TEST_F(GMSound, TheFirstEntryOfAValueWinsAndPlaysAtItsVolume) {
  GM_Sound* sound = MakeSound();
  sound->PlaySound(EAudioSound::SFX_Victory, false);
  ASSERT_EQ(sound->listAudioSourceController().size(), 1u);
  const AudioSourceController& player = *sound->listAudioSourceController()[0];
  // The fixture authors SFX_Victory twice, victory_first at volume 1 and victory_second at 0.5.
  // Clip and volume must both come from the first.
  EXPECT_EQ(ClipOf(player), "victory_first");
  EXPECT_FLOAT_EQ(player.audioSource()->volume(), 1.0f);
  EXPECT_EQ(player.sound, EAudioSound::SFX_Victory);
  EXPECT_FALSE(player.audioSource()->loop);
}

TEST_F(GMSound, ClipsAreDrawnUniformlyFromTheSeededGenerator) {
  GM_Sound* sound = MakeSound();
  constexpr int kPlays = 600;
  // The same seed is set twice: once to record 600 draws of Range(0, 3), once before the plays.
  // The two sequences match only if each PlaySound takes exactly one draw from the shared
  // generator, so an extra draw during a play would shift all the clips after it.
  engine::Random::InitState(2024);
  std::vector<std::string> expected;
  for (int i = 0; i < kPlays; ++i)
    expected.push_back("impact_" + std::to_string(engine::Random::Range(0, 3)));

  engine::Random::InitState(2024);
  std::vector<std::string> played;
  std::map<std::string, int> counts;
  // No frame runs in the loop, so no player ends, the list only grows and back() is the player
  // just started.
  for (int i = 0; i < kPlays; ++i) {
    sound->PlaySound(EAudioSound::SFX_CollisionImpact, false);
    played.push_back(ClipOf(*sound->listAudioSourceController().back()));
    ++counts[played.back()];
  }
  EXPECT_EQ(played, expected);
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [clip, count] : counts) {
    // 600 plays over 3 clips give 200 each, so a count within 160 to 240 passes. The fixed seed
    // makes the counts the same on every run.
    EXPECT_NEAR(count, kPlays / 3, 40) << clip;  // each about a third
  }

  // A value with a single clip must play it each time. The 600 impact players are still listed, so
  // the touch players begin at index kPlays.
  for (int i = 0; i < 20; ++i) sound->PlaySound(EAudioSound::SFX_UITouch, false);
  for (size_t i = kPlays; i < sound->listAudioSourceController().size(); ++i) {
    EXPECT_EQ(ClipOf(*sound->listAudioSourceController()[i]), "touch");
  }
}

TEST_F(GMSound, AOneShotPlayerGoesBackToThePoolWhenItsClipEnds) {
  GM_Sound* sound = MakeSound();
  sound->PlaySound(EAudioSound::SFX_UITouch, false);  // 0.25 s
  // The Ref is kept because the list drops the player when its clip ends.
  const engine::Ref<AudioSourceController> player = sound->listAudioSourceController().at(0);
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->audioSource()->isPlaying());
  EXPECT_FLOAT_EQ(player->audioSource()->volume(), 0.9f);

  // 0.125 s is half of the 0.25 s clip; the second step reaches its end exactly, and the player
  // must leave the list in that same frame.
  Runner::Step(0.125f);
  EXPECT_TRUE(Playing(*sound, player));
  Runner::Step(0.125f);
  EXPECT_FALSE(Playing(*sound, player));
  ASSERT_TRUE(player);  // pooled, not destroyed
  EXPECT_FALSE(player->audioSource()->isPlaying());
  EXPECT_TRUE(sound->listAudioSourceController().empty());
  EXPECT_EQ(sound->idlePlayerCount(), 1u);
  // The only touch player is already idle, so this stop finds nothing and must leave the pooled
  // player fit for reuse.
  sound->StopSound(EAudioSound::SFX_UITouch, false);

  // The next sound plays on the same player, and its own clip length rules its end.
  sound->PlaySound(EAudioSound::SFX_CollisionImpact, false);  // 0.5 s
  EXPECT_EQ(sound->listAudioSourceController().at(0), player);
  EXPECT_EQ(LivePlayers().size(), 1u);
  Runner::Step(0.25f);
  EXPECT_TRUE(Playing(*sound, player));
  Runner::Step(0.25f);
  EXPECT_FALSE(Playing(*sound, player));
}

TEST_F(GMSound, OneShotPlayersWaitOnScaledTime) {
  GM_Sound* sound = MakeSound();
  engine::Time::set_timeScale(0.5f);
  sound->PlaySound(EAudioSound::SFX_UITouch, false);
  const engine::Ref<AudioSourceController> player = sound->listAudioSourceController().at(0);
  // At half speed a 0.125 s frame counts as 0.0625 s, so three frames make 0.1875 s, short of the
  // 0.25 s clip. The fourth reaches 0.25 s.
  Runner::StepFrames(3, 0.125f);
  EXPECT_TRUE(Playing(*sound, player));
  Runner::Step(0.125f);
  EXPECT_FALSE(Playing(*sound, player));
}

TEST_F(GMSound, StopSoundStopsOnlyTheLastLivePlayerOfTheValue) {
  GM_Sound* sound = MakeSound();
  sound->PlaySound(EAudioSound::SFX_BrakeSqueal, true);
  sound->PlaySound(EAudioSound::SFX_BrakeSqueal, true);
  sound->PlaySound(EAudioSound::SFX_Victory, true);
  // This is a copy: the stops below take players out of the part's own list, while the indexes
  // here must go on naming the same three.
  const auto list = sound->listAudioSourceController();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0]->audioSource()->loop);

  // The brake players are 0 and 1 and victory is 2, so the stop must search back from the end for
  // the value and not take the last player listed.
  sound->StopSound(EAudioSound::SFX_BrakeSqueal, false);
  Runner::Step();
  EXPECT_TRUE(Playing(*sound, list[0]));
  EXPECT_FALSE(Playing(*sound, list[1]));
  EXPECT_FALSE(list[1]->audioSource()->isPlaying());
  EXPECT_TRUE(Playing(*sound, list[2]));

  // The later one gone, the earlier one is now the last live player of the value.
  sound->StopSound(EAudioSound::SFX_BrakeSqueal, false);
  Runner::Step();
  EXPECT_FALSE(Playing(*sound, list[0]));
  EXPECT_TRUE(Playing(*sound, list[2]));
  sound->StopSound(EAudioSound::SFX_CarRespawn, false);  // none: nothing happens
  Runner::Step();
  EXPECT_TRUE(Playing(*sound, list[2]));
  EXPECT_TRUE(list[2]->audioSource()->isPlaying());
}

TEST_F(GMSound, ACurvedStopFadesOutOverOneSecondThenReleases) {
  GM_Sound* sound = MakeSound();
  sound->PlaySound(EAudioSound::SFX_BrakeSqueal, true);  // volume 0.6
  const engine::Ref<AudioSourceController> player = sound->listAudioSourceController().at(0);
  sound->StopSound(EAudioSound::SFX_BrakeSqueal, true);
  Runner::StepFrames(2, 0.25f);
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->audioSource()->isPlaying());
  // With out-quad the eased share at 0.5 of 1 s is 1 - (1 - 0.5)^2 = 0.75, so a quarter of the
  // volume is left: 0.6 * 0.25 = 0.15.
  EXPECT_FLOAT_EQ(player->audioSource()->volume(), 0.6f * 0.25f);  // out-quad at half time
  // At 0.75 s the fade is still running, so the player stays listed. It is released only by the
  // step that completes the second.
  Runner::Step(0.25f);
  EXPECT_TRUE(Playing(*sound, player));
  Runner::Step(0.25f);
  EXPECT_FALSE(Playing(*sound, player));
  EXPECT_FALSE(player->audioSource()->isPlaying());
}

TEST_F(GMSound, SilentToNoiseStartsTheLoopMutedAndFadesItUp) {
  GM_Sound* sound = MakeSound();
  sound->PlaySoundSilentToNoise(EAudioSound::SFX_BrakeSqueal, 2.0f, true);
  const AudioSourceController& player = *sound->listAudioSourceController().at(0);
  EXPECT_TRUE(player.audioSource()->isPlaying());
  EXPECT_TRUE(player.audioSource()->loop);
  EXPECT_EQ(player.audioSource()->volume(), 0.0f);
  // Four frames make 1 s of the 2 s fade. Out-quad gives 0.75 there, so the volume is 0.6 * 0.75 =
  // 0.45; four more bring it to the entry's full 0.6.
  Runner::StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(player.audioSource()->volume(), 0.6f * 0.75f);  // out-quad at half time
  Runner::StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(player.audioSource()->volume(), 0.6f);

  // Without loop it is an ordinary one-shot at the entry's volume.
  sound->PlaySoundSilentToNoise(EAudioSound::SFX_UITouch, 2.0f, false);
  // The brake loop is still playing at index 0, so the new one-shot is at the back. The 2 s fade
  // time has no effect on it.
  EXPECT_FLOAT_EQ(sound->listAudioSourceController().back()->audioSource()->volume(), 0.9f);
  EXPECT_EQ(ClipOf(*sound->listAudioSourceController().back()), "touch");
}

TEST_F(GMSound, ACurvedStopDuringAFadeInTakesTheVolumeDownFromWhereItGot) {
  GM_Sound* sound = MakeSound();
  sound->PlaySoundSilentToNoise(EAudioSound::SFX_BrakeSqueal, 2.0f, true);
  const engine::Ref<AudioSourceController> player = sound->listAudioSourceController().at(0);
  Runner::StepFrames(4, 0.25f);
  // Halfway through the 2 s fade-in this is 0.45, not the entry's 0.6.
  const float reached = player->audioSource()->volume();
  sound->StopSound(EAudioSound::SFX_BrakeSqueal, true);
  Runner::StepFrames(2, 0.25f);
  // Half of the 1 s fade-out leaves a quarter of what was reached, 0.45 * 0.25 = 0.1125. A fade
  // that began at the entry's 0.6 would give 0.15, and a fade-in still running would pull the
  // volume up again.
  EXPECT_FLOAT_EQ(player->audioSource()->volume(), reached * 0.25f);
  Runner::StepFrames(2, 0.25f);
  EXPECT_FALSE(Playing(*sound, player));
}

// A player stopped before its clip ends goes back to the pool at once; the end its one-shot had
// scheduled, and a fade it was running, must not reach the sound it plays next.
TEST_F(GMSound, APooledPlayerCarriesNothingOfItsLastPlayIntoTheNext) {
  GM_Sound* sound = MakeSound();
  sound->PlaySound(EAudioSound::SFX_UITouch, false);  // 0.25 s
  const engine::Ref<AudioSourceController> player = sound->listAudioSourceController().at(0);
  sound->StopSound(EAudioSound::SFX_UITouch, false);
  sound->PlaySound(EAudioSound::SFX_BrakeSqueal, true);  // looping, volume 0.6
  // The checks below mean something only if the pool handed out the very same player.
  ASSERT_EQ(sound->listAudioSourceController().at(0), player);
  Runner::RunFor(1.0f, 0.125f);  // past the touch clip's end
  EXPECT_TRUE(Playing(*sound, player));
  EXPECT_TRUE(player->audioSource()->isPlaying());

  sound->StopSound(EAudioSound::SFX_BrakeSqueal, true);  // a fade to silence, cut short
  Runner::Step(0.25f);
  // The fade has run 0.25 s of its 1 s when the plain stop ends it and frees the player for the
  // next play.
  sound->StopSound(EAudioSound::SFX_BrakeSqueal, false);
  sound->PlaySound(EAudioSound::SFX_BrakeSqueal, true);
  ASSERT_EQ(sound->listAudioSourceController().at(0), player);
  // 2 s is well past the 0.75 s the old fade had left. Had it survived, it would have silenced and
  // released the new loop.
  Runner::RunFor(2.0f, 0.125f);
  EXPECT_TRUE(Playing(*sound, player));
  EXPECT_FLOAT_EQ(player->audioSource()->volume(), 0.6f);
}

// A long session makes only as many players as ever play at once, and lists only those playing.
TEST_F(GMSound, ALongSessionKeepsPlayersAndTheListBounded) {
  GM_Sound* sound = MakeSound();
  // The touch clip lasts 0.25 s and the impact clip 0.5 s, so both end within each 1 s round and
  // the next round finds both players idle. 1200 plays therefore need only two players.
  for (int second = 0; second < 600; ++second) {
    sound->PlaySound(EAudioSound::SFX_UITouch, false);
    sound->PlaySound(EAudioSound::SFX_CollisionImpact, false);
    Runner::RunFor(1.0f, 0.25f);
  }
  EXPECT_EQ(sound->timesPlayed(EAudioSound::SFX_UITouch), 600);
  EXPECT_TRUE(sound->listAudioSourceController().empty());
  EXPECT_EQ(LivePlayers().size(), 2u);

  // A burst beyond the pool's size: the extra players are destroyed when they finish.
  constexpr size_t kBurst = GM_Sound::kMaxIdlePlayers + 4;
  for (size_t i = 0; i < kBurst; ++i) sound->PlaySound(EAudioSound::SFX_UITouch, false);
  EXPECT_EQ(sound->listAudioSourceController().size(), kBurst);
  // All the touch clips end at the first 0.25 s step. The pool fills up to kMaxIdlePlayers and the
  // players beyond that have to go.
  Runner::RunFor(1.0f, 0.25f);
  EXPECT_EQ(sound->idlePlayerCount(), GM_Sound::kMaxIdlePlayers);
  EXPECT_EQ(LivePlayers().size(), GM_Sound::kMaxIdlePlayers);
}

// Players outlive the sound part across scene loads: idle ones go with it, playing ones destroy
// themselves when they finish.
TEST_F(GMSound, PlayersOfADestroyedSoundPartDoNotStayBehind) {
  GM_Sound* sound = MakeSound();
  sound->PlaySound(EAudioSound::SFX_UITouch, false);
  Runner::RunFor(0.5f, 0.25f);                                // back in the pool
  // This play takes the one idle player, so the touch sound after it needs a second one.
  sound->PlaySound(EAudioSound::SFX_CollisionImpact, false);  // plays on it
  sound->PlaySound(EAudioSound::SFX_UITouch, false);
  Runner::Step(0.25f);  // the touch player is idle, the impact one still plays
  ASSERT_EQ(sound->idlePlayerCount(), 1u);
  // One player is idle here and the other has 0.25 s of its 0.5 s clip left, so one destroy covers
  // both cases.
  engine::DestroyImmediate(sound->gameObject());
  Runner::Step();
  EXPECT_EQ(LivePlayers().size(), 1u);
  Runner::RunFor(0.5f, 0.25f);
  // One more frame, so that a player which destroyed itself at its end is really gone before the
  // count.
  Runner::Step();
  EXPECT_TRUE(LivePlayers().empty());
}

TEST_F(GMSound, PlayersAreMadeUnderThePoolParent) {
  GM_Sound* sound = MakeSound();
  engine::GameObject* pool = engine::GameObject::Create("Pool");
  sound->_tfPoolParent = pool->transform();
  sound->PlaySound(EAudioSound::SFX_UITouch, false);
  EXPECT_EQ(sound->listAudioSourceController().at(0)->transform()->parent(), pool->transform());
}

TEST_F(GMSound, AValueWithoutAnEntryOrWithoutClipsIsLoggedAndMakesNoPlayer) {
  GM_Sound* sound = MakeSound();
  struct Case {
    EAudioSound value;
    const char* line;
  };
  // The two failures differ: SFX_CarRespawn is not in the fixture's table at all, while
  // SFX_SuddenWhoosh has an entry with an empty clip list.
  for (const Case c :
       {Case{EAudioSound::SFX_CarRespawn, "GM_Sound -> PlaySound -> no entry for SFX_CarRespawn"},
        Case{EAudioSound::SFX_SuddenWhoosh,
             "GM_Sound -> PlaySound -> no clip for SFX_SuddenWhoosh"}}) {
    sound->PlaySound(c.value, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.line), 1) << c.line;
  }
  // The same missing value through the other call is logged under that call's own name, so the
  // lines counted above are not touched.
  sound->PlaySoundSilentToNoise(EAudioSound::SFX_CarRespawn, 1.0f, true);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "GM_Sound -> PlaySoundSilentToNoise -> no entry for SFX_CarRespawn"),
            1);
  EXPECT_TRUE(sound->listAudioSourceController().empty());
  EXPECT_TRUE(LivePlayers().empty());
}

// ---- music

TEST_F(GMSound, PlayMusicTwiceLeavesExactlyOneMusicPlayer) {
  GM_Sound* sound = MakeSound();
  sound->PlayMusic(EAudioMusic::BG);
  const engine::Ref<AudioSourceController> first = sound->currentAudioSourceBG();
  sound->PlayMusic(EAudioMusic::BG);
  // The replaced player is destroyed with the frame, so the Ref and the count are read after it.
  Runner::Step();
  EXPECT_FALSE(first);
  ASSERT_EQ(LivePlayers().size(), 1u);
  EXPECT_EQ(LivePlayers()[0], sound->currentAudioSourceBG().Get());
  EXPECT_TRUE(sound->listAudioSourceController().empty());  // music is not listed
}

TEST_F(GMSound, TheMusicPlayerSurvivesSceneLoadsAndLoops) {
  // The check keeps a second run of this test in the same process from registering the name twice.
  if (!engine::SceneManager::IsRegistered("SoundTest_Next")) {
    engine::SceneManager::Register("SoundTest_Next", -1, [] {});
  }
  GM_Sound* sound = MakeSound();
  sound->PlaySound(EAudioSound::SFX_BrakeSqueal, true);
  const engine::Ref<AudioSourceController> loopingSound = sound->listAudioSourceController().at(0);
  Runner::Step();                     // a sound player is kept once it has started
  sound->PlayMusic(EAudioMusic::BG);  // the music player at once
  const engine::Ref<AudioSourceController> music = sound->currentAudioSourceBG();
  // The raw pointer cannot tell that the part is gone after the load; the Ref can.
  const engine::Ref<GM_Sound> soundPart = sound;

  engine::SceneManager::LoadScene("SoundTest_Next");
  Runner::Step();
  EXPECT_FALSE(soundPart);  // the sound part went with its scene
  ASSERT_TRUE(music);
  EXPECT_TRUE(loopingSound);
  EXPECT_FLOAT_EQ(music->audioSource()->volume(), 0.7f);

  Runner::RunFor(10.0f, 0.125f);  // past the end of the 8 s clip
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->audioSource()->isPlaying());
  EXPECT_TRUE(music->audioSource()->loop);
  // After 10 s of an 8 s clip, a position below 8 shows that playback wrapped round.
  EXPECT_LT(music->audioSource()->time(), 8.0f);
}

TEST_F(GMSound, StopMusicDestroysTheBackgroundPlayerAndIsHarmlessWithoutOne) {
  GM_Sound* sound = MakeSound();
  sound->StopMusic(EAudioMusic::BG);
  sound->PlayMusic(EAudioMusic::BG);
  const engine::Ref<AudioSourceController> music = sound->currentAudioSourceBG();
  sound->StopMusic(EAudioMusic::BG);
  // The stop silences the player at once, but its object lives until the next frame, so it can
  // still be read here.
  EXPECT_FALSE(music->audioSource()->isPlaying());
  Runner::Step();
  EXPECT_FALSE(music);
  // The background player has been destroyed by now, so this stop must cope with a player that
  // once existed, not only with one never made.
  sound->StopMusic(EAudioMusic::BG);
}

TEST_F(GMSound, ALoopingClipReplacesTheBackgroundPlayerAndAOneShotClipIsListed) {
  GM_Sound* sound = MakeSound();
  sound->PlayMusic(EAudioMusic::BG);
  const engine::Ref<AudioSourceController> music = sound->currentAudioSourceBG();
  // A looping clip takes the background slot, so it replaces the music and stays out of the list.
  sound->PlayClip(Clip("jingle", 3.0f), 0.4f, true);
  Runner::Step();
  EXPECT_FALSE(music);
  ASSERT_TRUE(sound->currentAudioSourceBG());
  EXPECT_EQ(ClipOf(*sound->currentAudioSourceBG()), "jingle");
  EXPECT_TRUE(sound->listAudioSourceController().empty());

  // Without loop the clip goes the way of a sound effect: it is listed and leaves the background
  // player alone.
  sound->PlayClip(Clip("ding", 0.5f), 0.4f, false);
  ASSERT_EQ(sound->listAudioSourceController().size(), 1u);
  EXPECT_EQ(ClipOf(*sound->listAudioSourceController()[0]), "ding");
}

}  // namespace
