#pragma once
// One authored sound-effect entry: the value it plays, its clips (one is picked at random for
// each play) and the player volume for it.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/data/GameEnums.h"

struct AudioSoundWithSource {
  EAudioSound eAudioSound = EAudioSound::SFX_EngineIdle;
  std::vector<engine::AudioClipPtr> audioClip;
  float fVolume = 1.0f;
};
