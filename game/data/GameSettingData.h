#pragma once
// The player's saved sound, music and vibration settings. Each setter stores the value first and
// then announces it on the hub, without skipping equal values, so re-applying the saved state at
// start-up reaches every listener.

#include "engine/core/Json.h"

namespace Data {

class GameSettingData {
 public:
  float fSoundVolume = 0.0f;
  float fMusicVolume = 0.0f;

  bool IsEnableMusic() const { return haveMusic; }
  bool IsEnableSound() const { return haveSound; }
  bool IsEnableVibrate() const { return haveVibrate; }

  // Store, then raise ON_MUSIC_MUTE_CHANGE / ON_SOUND_MUTE_CHANGE / ON_VIBRATE_CHANGE.
  void SetEnableMusic(bool value);
  void SetEnableSound(bool value);
  void SetEnableVibrate(bool value);
  // Store, then raise ON_SOUND_VOLUME_CHANGE / ON_MUSIC_VOLUME_CHANGE.
  void SetSoundVolume(float value);
  void SetMusicVolume(float value);

  friend bool operator==(const GameSettingData&, const GameSettingData&) = default;

 private:
  // Private but saved, like the volumes.
  bool haveMusic = true;
  bool haveSound = true;
  bool haveVibrate = true;

  ENGINE_JSON_RECORD(GameSettingData, haveMusic, haveSound, haveVibrate, fSoundVolume, fMusicVolume)
};

}  // namespace Data
