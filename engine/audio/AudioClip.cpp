/*
 * Builds sound assets; a negative length is raised to 0, so -2 gives a clip of 0 seconds.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, float length)
    : name_(std::move(name)), length_(std::max(0.0f, length)) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
  return std::make_shared<const AudioClip>(std::move(name), length);
}

}  // namespace engine
