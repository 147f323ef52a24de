/*
 * Drives one audio source from the start of a play to its end. A one-shot ends through the timed
 * callback that PlayOne schedules, a loop through Stop, and both paths meet in Finish, which hands
 * the object to its pool or destroys it. Volume changes over time share the one _fade handle, so
 * there is a single fade to replace or cancel.
 */
#include "game/flow/AudioSourceController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GM_Sound.h"

namespace {
constexpr const char* kPlayOneDone = "OnPlayOneDone";
}  // namespace

AudioSourceController::AudioSourceController() {
  // Invoke and CancelInvoke find the callback by this name, so it is registered before any play
  // can schedule it.
  RegisterInvocable(kPlayOneDone, [this] { OnPlayOneDone(); });
}

void AudioSourceController::Start() { engine::DontDestroyOnLoad(gameObject()); }

void AudioSourceController::OnDestroy() { _fade.Kill(); }

void AudioSourceController::PlayOne(const engine::AudioClipPtr& clip, float volume) {
  _audioSource->loop = false;
  _audioSource->set_volume(volume);
  _audioSource->PlayOneShot(clip);
  // A null clip gives a delay of 0, so the player still finishes instead of staying in use.
  Invoke(kPlayOneDone, clip ? clip->length() : 0.0f);
}

void AudioSourceController::PlayLoop(const engine::AudioClipPtr& clip, float volume) {
  _audioSource->loop = true;
  _audioSource->set_clip(clip);
  _audioSource->set_volume(volume);
  _audioSource->Play();
}

void AudioSourceController::PlayLoopSilentToNoise(const engine::AudioClipPtr& clip, float volume,
                                                  float duration) {
  _audioSource->loop = true;
  _audioSource->set_clip(clip);
  _audioSource->set_volume(0.0f);
  _audioSource->Play();
  // The fade starts from the volume the source has now, which is why it was set to 0 above.
  FadeVolume(volume, duration);
}

void AudioSourceController::Stop(bool curve) {
  if (curve) {
    FadeVolume(0.0f, kStopCurveDuration).OnComplete([this] { Finish(); });
    return;
  }
  Finish();
}

void AudioSourceController::OnPlayOneDone() { Finish(); }

engine::Tween AudioSourceController::FadeVolume(float to, float duration) {
  // Two fades on one volume would fight: the new one takes over from where the last one got.
  _fade.Kill();
  engine::AudioSource* source = _audioSource.Get();
  _fade = engine::Tweens::To([source] { return source->volume(); },
                             [source](float value) { source->set_volume(value); }, to, duration)
              .SetTarget(source);
  return _fade;
}

void AudioSourceController::Finish() {
  if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
  GM_Sound* pool = _pool.Get();
  if (pool) {
    // A pooled player plays again: nothing of this play may reach the next one.
    _fade.Kill();
    CancelInvoke(kPlayOneDone);
    // False means the pool did not take the player, and the object is then destroyed below.
    if (pool->Release(*this)) return;
  }
  engine::Destroy(gameObject());
}
