/*
 * Plays sound effects and music on player objects and writes the mixer's parameters. A sound value
 * is looked up among the authored entries, checked by Playable and started on a player from
 * AcquireSoundPlayer, which stays in the playing list until Release takes it out and pools or
 * refuses it. Music and looping clips from PlayClip get a new player outside the pool and share
 * one background slot, so starting one replaces the other. Mute and volume changes from the hub
 * all end in WriteParameter.
 */
#include "game/flow/GM_Sound.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Random.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"

namespace {

// The result is used as an index without a further check, so the entry must hold a clip (callers
// run Playable first) and Range must leave out its upper bound: three clips give 0, 1 or 2.
template <class Entry>
int RandomClipIndex(const Entry& entry) {
  return engine::Random::Range(0, static_cast<int>(entry.audioClip.size()));
}

// A played value needs an entry with at least one clip; anything else is an authoring error.
template <class Entry, class Value>
bool Playable(const Entry* entry, Value value, const char* method) {
  if (entry && !entry->audioClip.empty()) return true;
  engine::Debug::LogError(std::string("GM_Sound -> ") + method + " -> " +
                          (entry ? "no clip for " : "no entry for ") +
                          std::string(engine::EnumName(value)));
  return false;
}

}  // namespace

// ---- sound effects

void GM_Sound::PlaySound(EAudioSound eAudioSound, bool loop) {
  const AudioSoundWithSource* entry = FindSound(eAudioSound);
  if (!Playable(entry, eAudioSound, "PlaySound")) return;
  PlayEntry(*entry, loop, nullptr);
}

void GM_Sound::PlaySoundSilentToNoise(EAudioSound eAudioSound, float duration, bool loop) {
  const AudioSoundWithSource* entry = FindSound(eAudioSound);
  if (!Playable(entry, eAudioSound, "PlaySoundSilentToNoise")) return;
  PlayEntry(*entry, loop, &duration);
}

// Expects an entry that has passed Playable. A null fadeInDuration means no fade.
void GM_Sound::PlayEntry(const AudioSoundWithSource& entry, bool loop,
                         const float* fadeInDuration) {
  AudioSourceController* player = AcquireSoundPlayer();
  if (!player) return;
  const engine::AudioClipPtr& clip = entry.audioClip[RandomClipIndex(entry)];
  // The fade exists only for loops: with loop false, PlaySoundSilentToNoise plays the clip once at
  // the entry's volume and its duration goes unused.
  if (loop && fadeInDuration) {
    player->PlayLoopSilentToNoise(clip, entry.fVolume, *fadeInDuration);
  } else if (loop) {
    player->PlayLoop(clip, entry.fVolume);
  } else {
    player->PlayOne(clip, entry.fVolume);
  }
  // StopSound finds the player by this value, and the place at the end of the list makes it the
  // latest one.
  player->sound = entry.eAudioSound;
  _listAudioSourceController.push_back(player);
  ++_timesPlayed[static_cast<std::size_t>(entry.eAudioSound)];
}

int GM_Sound::timesPlayed(EAudioSound eAudioSound) const {
  const auto index = static_cast<std::size_t>(eAudioSound);
  // A value outside the enum's range answers 0 instead of reading past the array; a negative one
  // becomes a huge index and fails the same test.
  return index < _timesPlayed.size() ? _timesPlayed[index] : 0;
}

void GM_Sound::PlayClip(const engine::AudioClipPtr& clip, float volume, bool loop) {
  // A looping clip becomes the background player, which is never pooled.
  AudioSourceController* player =
      loop ? NewPlayer(_audioSourceSoundController) : AcquireSoundPlayer();
  // When no player can be made, the current background goes on playing, because it is replaced
  // only further down.
  if (!player) return;
  if (loop) {
    player->PlayLoop(clip, volume);
    if (AudioSourceController* previous = _currentAudioSourceBG.Get()) {
      engine::Destroy(previous->gameObject());
    }
    _currentAudioSourceBG = player;
  } else {
    player->PlayOne(clip, volume);
    _listAudioSourceController.push_back(player);
  }
}

// Takes the player off the playing list by address, then pools it. It must come here once per
// play, as nothing checks whether it is already idle. On false it is in neither list, and the
// caller has to destroy it.
bool GM_Sound::Release(AudioSourceController& player) {
  for (auto it = _listAudioSourceController.begin(); it != _listAudioSourceController.end(); ++it) {
    if (it->Unchecked() == &player) {
      // Erasing keeps the others in start order, which StopSound depends on. The loop must end
      // here, since the erase invalidates the iterator.
      _listAudioSourceController.erase(it);
      break;
    }
  }
  // With 16 players idle, the next one to finish is refused.
  if (_idlePlayers.size() >= kMaxIdlePlayers) return false;
  _idlePlayers.push_back(&player);
  return true;
}

// Takes the player that went idle last, dropping dead references on the way, and makes a new one
// only when none is left. Null when the template is unusable.
AudioSourceController* GM_Sound::AcquireSoundPlayer() {
  while (!_idlePlayers.empty()) {
    AudioSourceController* idle = _idlePlayers.back().Get();
    _idlePlayers.pop_back();
    if (!idle) continue;  // destroyed while it waited
    // Puts a player that has ended up under another parent back under the pool's.
    if (idle->transform()->parent() != _tfPoolParent.Get()) {
      idle->transform()->SetParent(_tfPoolParent.Get());
    }
    return idle;
  }
  AudioSourceController* player = NewPlayer(_audioSourceSoundController);
  // Only players made here are given the pool; background players come straight from NewPlayer and
  // are destroyed instead of released.
  if (player) player->SetPool(this);
  return player;
}

// Stops only the latest started player of the value: if the list holds sounds A, B, A, stopping A
// ends the third and leaves the first playing. Does nothing when none matches.
void GM_Sound::StopSound(EAudioSound eAudioSound, bool curve) {
  AudioSourceController* last = nullptr;
  for (const auto& listed : _listAudioSourceController) {
    AudioSourceController* player = listed.Get();
    if (player && player->sound == eAudioSound) last = player;
  }
  // Done after the loop because a stopped player goes back through Release, which erases from the
  // list being walked.
  if (last) last->Stop(curve);
}

// ---- music

void GM_Sound::PlayMusic(EAudioMusic eAudioMusic) {
  const AudioMusicWithSource* entry = FindMusic(eAudioMusic);
  if (!Playable(entry, eAudioMusic, "PlayMusic")) return;
  // The old music is touched only once a new player exists, so a bad entry or template leaves it
  // playing. Asking for the music already playing starts it over on a new player.
  AudioSourceController* player = NewPlayer(_audioSourceMusicController);
  if (!player) return;
  // Keeps the player alive when scenes are replaced.
  engine::DontDestroyOnLoad(player->gameObject());
  const engine::AudioClipPtr& clip = entry->audioClip[RandomClipIndex(*entry)];
  if (AudioSourceController* previous = _currentAudioSourceBG.Get()) {
    engine::Destroy(previous->gameObject());
  }
  _currentAudioSourceBG = player;
  player->music = eAudioMusic;
  player->PlayLoop(clip, entry->fVolume);
}

// The value is not looked at: whatever holds the background slot is stopped and destroyed, a loop
// started by PlayClip included.
void GM_Sound::StopMusic(EAudioMusic /*eAudioMusic*/) {
  AudioSourceController* background = _currentAudioSourceBG.Get();
  if (!background) return;
  background->Stop(false);
  engine::Destroy(background->gameObject());
}

// ---- mixer parameters

void GM_Sound::SetMuteSound(bool isMute) {
  // Mute and volume write the same parameter, so the later call decides its value.
  WriteParameter(_audioMixerGroupSound, kSoundParameter, isMute ? kMutedValue : kUnmutedValue);
}

void GM_Sound::SetMuteMusic(bool isMute) {
  WriteParameter(_audioMixerGroupMusic, kMusicParameter, isMute ? kMutedValue : kUnmutedValue);
}

void GM_Sound::SetVolumeSound(float volume) {
  WriteParameter(_audioMixerGroupSound, kSoundParameter, volume);
}

void GM_Sound::SetVolumeMusic(float volume) {
  WriteParameter(_audioMixerGroupMusic, kMusicParameter, volume);
}

// A missing group and a group without a mixer end in the same log, and nothing is written.
void GM_Sound::WriteParameter(const std::shared_ptr<engine::AudioMixerGroup>& group,
                              const char* parameter, float value) {
  std::shared_ptr<engine::AudioMixer> mixer = group ? group->audioMixer() : nullptr;
  if (!mixer) {
    engine::Debug::LogError(std::string("GM_Sound -> SetFloat -> no mixer for ") + parameter);
    return;
  }
  mixer->SetFloat(parameter, value);
}

// ---- settings listeners

void GM_Sound::ON_SOUND_MUTE_CHANGE(bool enabled) { SetMuteSound(!enabled); }
// The event tells whether music is enabled while the setter takes mute, hence the negation, as for
// sound above.
void GM_Sound::ON_MUSIC_MUTE_CHANGE(bool enabled) { SetMuteMusic(!enabled); }
void GM_Sound::ON_VIBRATE_CHANGE(bool /*enabled*/) {}
void GM_Sound::ON_SOUND_VOLUME_CHANGE(float volume) { SetVolumeSound(volume); }
void GM_Sound::ON_MUSIC_VOLUME_CHANGE(float volume) { SetVolumeMusic(volume); }

// ---- lifecycle

void GM_Sound::Start() {
  // Room for the players of a busy stretch up front, so later plays and releases allocate nothing.
  _idlePlayers.reserve(kMaxIdlePlayers);
  _listAudioSourceController.reserve(kMaxIdlePlayers);
  if (!_bTestMode) {
    PlayMusic(EAudioMusic::BG);
    const Data::GameSettingData& settings = Data::UserLocalData::Instance()->SettingData;
    // The saved switches are written directly, since the listeners are added only below and serve
    // later changes.
    SetMuteSound(!settings.IsEnableSound());
    SetMuteMusic(!settings.IsEnableMusic());
  }
  // Outside the test mode branch: settings events reach the mixer in test mode too.
  GM_Action& actions = *GM::Instant()->actions;
  actions.ON_SOUND_MUTE_CHANGE +=
      engine::Event<bool>::Handler::Of<&GM_Sound::ON_SOUND_MUTE_CHANGE>(this);
  actions.ON_MUSIC_MUTE_CHANGE +=
      engine::Event<bool>::Handler::Of<&GM_Sound::ON_MUSIC_MUTE_CHANGE>(this);
  actions.ON_SOUND_VOLUME_CHANGE +=
      engine::Event<float>::Handler::Of<&GM_Sound::ON_SOUND_VOLUME_CHANGE>(this);
  actions.ON_MUSIC_VOLUME_CHANGE +=
      engine::Event<float>::Handler::Of<&GM_Sound::ON_MUSIC_VOLUME_CHANGE>(this);
  actions.ON_VIBRATE_CHANGE += engine::Event<bool>::Handler::Of<&GM_Sound::ON_VIBRATE_CHANGE>(this);
}

void GM_Sound::OnDestroy() {
  // Idle players go with the part; playing ones destroy themselves when they finish.
  for (const engine::Ref<AudioSourceController>& idle : _idlePlayers) {
    if (AudioSourceController* player = idle.Get()) engine::Destroy(player->gameObject());
  }
  _idlePlayers.clear();
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  actions->ON_SOUND_MUTE_CHANGE -=
      engine::Event<bool>::Handler::Of<&GM_Sound::ON_SOUND_MUTE_CHANGE>(this);
  actions->ON_MUSIC_MUTE_CHANGE -=
      engine::Event<bool>::Handler::Of<&GM_Sound::ON_MUSIC_MUTE_CHANGE>(this);
  actions->ON_SOUND_VOLUME_CHANGE -=
      engine::Event<float>::Handler::Of<&GM_Sound::ON_SOUND_VOLUME_CHANGE>(this);
  actions->ON_MUSIC_VOLUME_CHANGE -=
      engine::Event<float>::Handler::Of<&GM_Sound::ON_MUSIC_VOLUME_CHANGE>(this);
  actions->ON_VIBRATE_CHANGE -=
      engine::Event<bool>::Handler::Of<&GM_Sound::ON_VIBRATE_CHANGE>(this);
}

// ---- helpers

const AudioSoundWithSource* GM_Sound::FindSound(EAudioSound eAudioSound) const {
  for (const AudioSoundWithSource& entry : _listAudioClipSound) {
    if (entry.eAudioSound == eAudioSound) return &entry;
  }
  return nullptr;
}

const AudioMusicWithSource* GM_Sound::FindMusic(EAudioMusic eAudioMusic) const {
  for (const AudioMusicWithSource& entry : _listAudioClipMusic) {
    if (entry.eAudioMusic == eAudioMusic) return &entry;
  }
  return nullptr;
}

// A player returned from here has an audio source, so callers start it without checking.
AudioSourceController* GM_Sound::NewPlayer(const engine::Template* source) const {
  if (!source) {
    engine::Debug::LogError("GM_Sound -> NewPlayer -> no player template");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*source, _tfPoolParent.Get());
  auto* player = go ? go->GetComponent<AudioSourceController>() : nullptr;
  if (!player || !player->audioSource()) {
    engine::Debug::LogError("GM_Sound -> NewPlayer -> " + source->name() +
                            " has no AudioSourceController with an audio source");
    // Removes the unusable instance, so that a bad template leaves no stray object behind at each
    // attempt.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  return player;
}
