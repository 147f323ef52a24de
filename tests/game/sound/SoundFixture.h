#pragma once
// A game manager with its hub, a GM_Sound authored with small test clips and its own mixer,
// a fresh player record and a fresh vibration device for every test.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Template.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/flow/AudioSourceController.h"
#include "game/flow/GM_Sound.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameManager.h"

namespace kart::testing {

class SoundTest : public EngineTest {
 protected:
  static constexpr const char* kPlayerTemplate = "SoundTest/Player";

  void SetUp() override {
    EngineTest::SetUp();
    Data::UserLocalData::SetInstance(nullptr);
    engine::Templates::Register(kPlayerTemplate, [](engine::GameObject& root) {
      auto* source = root.AddComponent<engine::AudioSource>();
      root.AddComponent<AudioSourceController>(
          [&](AudioSourceController& c) { c._audioSource = source; });
    });
    mixer = engine::AudioMixer::Create("TestMixer");
    mixer->ExposeParameter("Sound", 0.0f);
    mixer->ExposeParameter("Music", 0.0f);
    soundGroup = mixer->AddGroup("Sound");
    musicGroup = mixer->AddGroup("Music");

    gm = kart::testing::CreateGameManager();
    hub = gm->actions.Get();
    // The game manager asks for the garage scene, which these tests do not build.
    log.Clear();
  }

  void TearDown() override {
    EngineTest::TearDown();
    Data::UserLocalData::SetInstance(nullptr);
  }

  static engine::AudioClipPtr Clip(std::string name, float length) {
    return engine::AudioClip::Create(std::move(name), length);
  }

  // The test table: one clip for UI touch (0.25 s), three for collisions, two entries for
  // victory (the first must win), a looping brake sound and one music clip of 8 s.
  void Author(GM_Sound& s) {
    s._listAudioClipSound = {
        {EAudioSound::SFX_UITouch, {Clip("touch", 0.25f)}, 0.9f},
        {EAudioSound::SFX_CollisionImpact,
         {Clip("impact_0", 0.5f), Clip("impact_1", 0.5f), Clip("impact_2", 0.5f)},
         0.8f},
        {EAudioSound::SFX_Victory, {Clip("victory_first", 1.0f)}, 1.0f},
        {EAudioSound::SFX_Victory, {Clip("victory_second", 1.0f)}, 0.5f},
        {EAudioSound::SFX_BrakeSqueal, {Clip("brake", 0.75f)}, 0.6f},
        {EAudioSound::SFX_SuddenWhoosh, {}, 1.0f},  // an authoring error: no clip
    };
    s._listAudioClipMusic = {{EAudioMusic::BG, {Clip("bg", 8.0f)}, 0.7f}};
    s._audioSourceSoundController = engine::Templates::Find(kPlayerTemplate);
    s._audioSourceMusicController = engine::Templates::Find(kPlayerTemplate);
    s._audioMixerGroupSound = soundGroup;
    s._audioMixerGroupMusic = musicGroup;
  }

  // A GM_Sound wired into the game manager; started (one frame) unless told otherwise.
  GM_Sound* MakeSound(bool testMode = true, bool start = true) {
    engine::GameObject* go = engine::GameObject::Create("GM_Sound");
    GM_Sound* sound = go->AddComponent<GM_Sound>([&](GM_Sound& s) {
      Author(s);
      s._bTestMode = testMode;
    });
    gm->sound = sound;
    if (start) engine::Runner::Step();
    return sound;
  }

  float Parameter(const char* name) const {
    float value = 12345.0f;
    EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
    return value;
  }

  // The clip a player plays (its one-shot, else its clip).
  static std::string ClipOf(const AudioSourceController& player) {
    const engine::AudioSource& source = *player.audioSource();
    if (!source.oneShots().empty()) return source.oneShots().front().clip->name();
    return source.clip() ? source.clip()->name() : "";
  }

  // The player is playing for the sound part (listed; a finished one has gone back to the pool).
  static bool Playing(const GM_Sound& sound, const engine::Ref<AudioSourceController>& player) {
    for (const auto& listed : sound.listAudioSourceController()) {
      if (listed == player) return true;
    }
    return false;
  }

  static std::vector<AudioSourceController*> LivePlayers() {
    return engine::FindObjectsOfType<AudioSourceController>(true);
  }

  std::shared_ptr<engine::AudioMixer> mixer;
  std::shared_ptr<engine::AudioMixerGroup> soundGroup;
  std::shared_ptr<engine::AudioMixerGroup> musicGroup;
  GM_Action* hub = nullptr;
  GM* gm = nullptr;
};

}  // namespace kart::testing
