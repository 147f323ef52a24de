#pragma once
// The game's sample mixer: the groups "Sound" and "Music", and the exposed parameters "Sound"
// and "Music" that GM_Sound drives (authored at 0). One per engine run: a reset of the engine
// (a new test) starts from a fresh mixer with its authored values.

#include <memory>
#include <string_view>

#include "engine/audio/AudioMixer.h"

namespace content {

inline constexpr float kGameMixerAuthoredValue = 0.0f;

std::shared_ptr<engine::AudioMixer> GameAudioMixer();
// The group of that name ("Sound" or "Music"); null for another name.
std::shared_ptr<engine::AudioMixerGroup> GameAudioMixerGroup(std::string_view name);

}  // namespace content
