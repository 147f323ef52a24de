#pragma once
// The authored sound table as stored in the data asset "Sound/SoundLibrary": every sound-effect
// entry and the music entries, each with its clips (name and length in seconds) and volume.
// Enumeration values are stored as their numbers.

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/data/GameEnums.h"
#include "game/flow/AudioMusicWithSource.h"
#include "game/flow/AudioSoundWithSource.h"

namespace content {

struct AudioClipData {
  std::string name;
  float length = 0.0f;
  ENGINE_JSON_RECORD(AudioClipData, name, length)
};

struct SoundEntryData {
  EAudioSound eAudioSound = EAudioSound::SFX_EngineIdle;
  std::vector<AudioClipData> audioClip;
  float fVolume = 1.0f;
  ENGINE_JSON_RECORD(SoundEntryData, eAudioSound, audioClip, fVolume)
};

struct MusicEntryData {
  EAudioMusic eAudioMusic = EAudioMusic::BG;
  std::vector<AudioClipData> audioClip;
  float fVolume = 1.0f;
  ENGINE_JSON_RECORD(MusicEntryData, eAudioMusic, audioClip, fVolume)
};

struct SoundLibraryData {
  static constexpr const char* kResourcePath = "Sound/SoundLibrary";

  std::vector<SoundEntryData> sounds;
  std::vector<MusicEntryData> musics;
  ENGINE_JSON_RECORD(SoundLibraryData, sounds, musics)

  // The entries with their clips made; an entry naming an unknown value is logged and left out.
  std::vector<AudioSoundWithSource> SoundEntries() const;
  std::vector<AudioMusicWithSource> MusicEntries() const;
};

}  // namespace content
