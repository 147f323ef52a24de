#pragma once
// AudioSource: plays a clip (once or looping) and one-shot clips layered over it, headless.
// The position in the clip advances in the source's own Update by the frame's unscaled time
// times the pitch (sound keeps playing when the game's time scale is 0, as on a device); a
// non-looping clip stops at its end, a looping one wraps. A source that is disabled or whose
// object is deactivated stops, and cannot be started until it is active again.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  // A clip started with PlayOneShot.
  struct OneShot {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    float time = 0.0f;  // seconds into the clip
  };

  const AudioClipPtr& clip() const { return clip_; }
  // Changing the clip stops the one that was playing.
  void set_clip(AudioClipPtr clip);
  float volume() const { return volume_; }
  // Kept within [0, 1].
  void set_volume(float volume);
  // Playback speed; the position does not advance at 0 or below (no reverse play).
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  // Starts the clip from its beginning (restarts it when playing). Nothing without a clip.
  void Play();
  // Plays `clip` once over whatever plays, without changing clip(); `volumeScale` scales volume().
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot; the position goes back to 0.
  void Stop();

  // The clip or a one-shot is playing.
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the clip.
  float time() const { return time_; }
  void set_time(float seconds);
  const std::vector<OneShot>& oneShots() const { return oneShots_; }

  // Advances playback by `seconds` of audio time (pitch applied here).
  void Advance(float seconds);

  void Update() override;
  void OnDisable() override;

 private:
  bool CanPlay(const char* what) const;

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float time_ = 0.0f;
  bool playing_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
