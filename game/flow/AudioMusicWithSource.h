#pragma once
// One authored music entry, like AudioSoundWithSource.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/data/GameEnums.h"

struct AudioMusicWithSource {
  EAudioMusic eAudioMusic = EAudioMusic::BG;
  std::vector<engine::AudioClipPtr> audioClip;
  float fVolume = 1.0f;
};
