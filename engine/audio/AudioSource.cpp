/*
 * Tracks playback as times only, for one main clip and a list of overlapping one-shots. Update
 * moves both on by unscaled time, so slowing the game clock does not slow them. Disabling the
 * source stops both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::set_clip(AudioClipPtr clip) {
  // Setting the same clip again leaves playback running.
  if (clip == clip_) return;
  playing_ = false;
  time_ = 0.0f;
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::set_time(float seconds) {
  const float length = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, length);
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Debug::LogWarning(std::string("Can not ") + what + " a disabled audio source");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  if (!clip_) return;
  time_ = 0.0f;
  playing_ = true;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!CanPlay("play")) return;
  oneShots_.push_back({std::move(clip), volumeScale, 0.0f});
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Advance(float seconds) {
  // A pitch of 0 or below freezes playback without stopping it.
  const float step = seconds * std::max(0.0f, pitch);
  if (step <= 0.0f) return;
  if (playing_) {
    // playing_ implies a clip: Play requires one and set_clip clears the flag on a change.
    const float length = clip_->length();
    time_ += step;
    if (time_ >= length) {
      if (loop && length > 0.0f) {
        // Keeps the overshoot: 2.3 in a 2 second clip becomes 0.3. A length of 0 is kept out, as
        // fmod would give NaN.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  // Erasing keeps the vector's storage: nothing is allocated per frame.
  std::erase_if(oneShots_, [step](OneShot& shot) {
    shot.time += step;
    return shot.time >= shot.clip->length();
  });
}

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
