#pragma once
// The game manager's sound part: every sound effect and the background music go through it.
// A sound is named by an EAudioSound value; its authored entry gives the clips (one is picked
// at random) and the volume, and a player object plays it. Sound players are pooled: one made
// from the template plays, goes back to the pool when its clip ends or it is stopped, and plays
// the next sound, so a session makes only as many players as ever play at once (and keeps at
// most kMaxIdlePlayers of them idle). Music has one background player, not pooled, that survives
// scene loads. Muting and volumes are the exposed "Sound"
// and "Music" parameters of the groups' mixer, driven by the settings events of the hub.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/data/GameEnums.h"
#include "game/flow/AudioMusicWithSource.h"
#include "game/flow/AudioSoundWithSource.h"
#include "game/flow/AudioSourceController.h"

class GM_Sound : public engine::Behaviour {
 public:
  // The mixer's exposed parameters, and what the mute switches write to them.
  static constexpr const char* kSoundParameter = "Sound";
  static constexpr const char* kMusicParameter = "Music";
  static constexpr float kMutedValue = -80.0f;
  static constexpr float kUnmutedValue = 0.37f;
  // Idle sound players kept for the next sounds; a player finishing beyond them is destroyed.
  static constexpr std::size_t kMaxIdlePlayers = 16;

  // ---- authored on the scene object

  // No music and no start-up mute.
  bool _bTestMode = false;
  // The first entry with a value wins.
  std::vector<AudioSoundWithSource> _listAudioClipSound;
  std::vector<AudioMusicWithSource> _listAudioClipMusic;
  // Player templates: their root carries an AudioSourceController (sound: routed to the sound
  // group).
  const engine::Template* _audioSourceSoundController = nullptr;
  const engine::Template* _audioSourceMusicController = nullptr;
  std::shared_ptr<engine::AudioMixerGroup> _audioMixerGroupSound;
  std::shared_ptr<engine::AudioMixerGroup> _audioMixerGroupMusic;
  // Parent of new players (none: they are root objects).
  engine::Ref<engine::Transform> _tfPoolParent;

  // ---- operations

  void PlaySound(EAudioSound eAudioSound, bool loop);
  void PlaySoundSilentToNoise(EAudioSound eAudioSound, float duration, bool loop);
  void PlayClip(const engine::AudioClipPtr& clip, float volume, bool loop);
  void PlayMusic(EAudioMusic eAudioMusic);
  void StopMusic(EAudioMusic eAudioMusic);
  void StopSound(EAudioSound eAudioSound, bool curve);

  void SetMuteSound(bool isMute);
  void SetMuteMusic(bool isMute);
  void SetVolumeSound(float volume);
  void SetVolumeMusic(float volume);

  // Settings listeners on the hub events of the same names.
  void ON_SOUND_MUTE_CHANGE(bool enabled);
  void ON_MUSIC_MUTE_CHANGE(bool enabled);
  void ON_VIBRATE_CHANGE(bool enabled);
  void ON_SOUND_VOLUME_CHANGE(float volume);
  void ON_MUSIC_VOLUME_CHANGE(float volume);

  // ---- state, for readers

  const engine::Ref<AudioSourceController>& currentAudioSourceBG() const {
    return _currentAudioSourceBG;
  }
  // The sound players playing now, in start order; a player leaves when it goes back to the pool.
  const std::vector<engine::Ref<AudioSourceController>>& listAudioSourceController() const {
    return _listAudioSourceController;
  }
  // Idle sound players waiting in the pool.
  std::size_t idlePlayerCount() const { return _idlePlayers.size(); }
  // How many times a value has started a player since this part was made.
  int timesPlayed(EAudioSound eAudioSound) const;

  // A pooled player that has finished (clip ended, or stopped): it leaves the playing list and
  // waits in the pool. False when the pool is full: the player then destroys itself.
  bool Release(AudioSourceController& player);

  void Start() override;
  void OnDestroy() override;

 private:
  const AudioSoundWithSource* FindSound(EAudioSound eAudioSound) const;
  const AudioMusicWithSource* FindMusic(EAudioMusic eAudioMusic) const;
  // A player from `source` under the pool parent; null (logged) when the template is unusable.
  AudioSourceController* NewPlayer(const engine::Template* source) const;
  // An idle sound player from the pool, else a new one that returns to the pool when done.
  AudioSourceController* AcquireSoundPlayer();
  // Starts the entry's random clip on a pooled player and lists it.
  void PlayEntry(const AudioSoundWithSource& entry, bool loop, const float* fadeInDuration);
  // SetFloat on the group's mixer; logged when the group or its mixer is missing.
  void WriteParameter(const std::shared_ptr<engine::AudioMixerGroup>& group, const char* parameter,
                      float value);

  engine::Ref<AudioSourceController> _currentAudioSourceBG;
  std::vector<engine::Ref<AudioSourceController>> _listAudioSourceController;
  std::vector<engine::Ref<AudioSourceController>> _idlePlayers;
  std::array<int, engine::EnumCount<EAudioSound>()> _timesPlayed{};
  // Nothing uses it.
  std::vector<engine::Ref<AudioSourceController>> _listAudioSourceMemeSound;
};
