#pragma once
// One sound or music player object, made from a template by GM_Sound. A one-shot player finishes
// once its clip has had time to end; a looping one when it is stopped. A finished player goes
// back to its pool (GM_Sound's sound players) for the next sound, or, without a pool or when the
// pool is full or gone, destroys its object. Every player is kept across scene loads once it
// starts.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/GameEnums.h"

class GM_Sound;

class AudioSourceController : public engine::Behaviour {
 public:
  // Seconds of the fade that a curved Stop runs.
  static constexpr float kStopCurveDuration = 1.0f;

  // Authored: the source on the player object.
  engine::Ref<engine::AudioSource> _audioSource;
  EAudioSound sound = EAudioSound::SFX_EngineIdle;
  EAudioMusic music = EAudioMusic::BG;

  AudioSourceController();

  engine::AudioSource* audioSource() const { return _audioSource.Get(); }

  void Start() override;
  // A fade must not call back into a destroyed player.
  void OnDestroy() override;

  // Loop off, volume set, the clip played once as a one-shot; OnPlayOneDone after its length.
  void PlayOne(const engine::AudioClipPtr& clip, float volume);
  void PlayLoop(const engine::AudioClipPtr& clip, float volume);
  // Starts the loop silent and fades the volume up to `volume` over `duration` seconds.
  void PlayLoopSilentToNoise(const engine::AudioClipPtr& clip, float volume, float duration);
  // With curve: fades to silence over 1 s, then stops and finishes; without: at once.
  void Stop(bool curve);
  void OnPlayOneDone();

  // The sound part whose pool this player goes back to when it finishes.
  void SetPool(GM_Sound* pool) { _pool = pool; }

 private:
  // A volume tween with the default ease; it replaces the fade that was running, if any.
  engine::Tween FadeVolume(float to, float duration);
  // Stops playing, cancels the pending end and fade, and goes back to the pool or is destroyed.
  void Finish();

  engine::Tween _fade;
  engine::Ref<GM_Sound> _pool;
};
