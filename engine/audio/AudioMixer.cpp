/*
 * Keeps an authored and a current value for each exposed parameter, found by name in a linear
 * search. SetFloat moves only the current value, so ClearFloat can bring the authored one back.
 * The mixer owns its groups and they point back weakly, so neither side keeps the other alive in a
 * cycle.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::make_shared<AudioMixer>(std::move(name));
}

void AudioMixer::ExposeParameter(std::string parameter, float authoredValue) {
  // Exposing a name again updates its entry in place, so names stay unique.
  if (Parameter* existing = Find(parameter)) {
    existing->authored = authoredValue;
    existing->value = authoredValue;
    return;
  }
  parameters_.push_back({std::move(parameter), authoredValue, authoredValue});
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName) {
  // The weak pointer is usable only if a shared_ptr already owns the mixer, as Create ensures;
  // otherwise the group's audioMixer() would be null.
  auto group = std::make_shared<AudioMixerGroup>(std::move(groupName), weak_from_this());
  groups_.push_back(group);
  return group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  Parameter* found = Find(parameter);
  if (!found) return false;
  found->value = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const Parameter* found = Find(parameter);
  if (!found) return false;
  value = found->value;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  Parameter* found = Find(parameter);
  if (!found) return false;
  found->value = found->authored;
  return true;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view groupName) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (const auto& group : groups_) {
    if (group->name() == groupName) out.push_back(group);
  }
  return out;
}

AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) {
  for (Parameter& p : parameters_) {
    if (p.name == parameter) return &p;
  }
  return nullptr;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view parameter) const {
  for (const Parameter& p : parameters_) {
    if (p.name == parameter) return &p;
  }
  return nullptr;
}

}  // namespace engine
