#pragma once
// AudioMixer: a mixer asset with exposed float parameters (what scripts drive, e.g. a group's
// attenuation in dB) and the groups that sources route their output to. Headless: the values
// are kept for whoever reads them; nothing is mixed.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AudioMixerGroup;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }

  // Authoring: exposes a parameter with its authored value (an exposed one gets the new value).
  void ExposeParameter(std::string parameter, float authoredValue);
  // Authoring: a new group of this mixer.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName);

  // False, and nothing changes, when the parameter is not exposed.
  bool SetFloat(std::string_view parameter, float value);
  // False, and `value` is left as it was, when the parameter is not exposed.
  bool GetFloat(std::string_view parameter, float& value) const;
  // Back to the authored value; false when the parameter is not exposed.
  bool ClearFloat(std::string_view parameter);

  // Groups whose name equals `groupName`, in the order they were added.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
      std::string_view groupName) const;

  // Use Create: groups hold a weak reference to their mixer.
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}

 private:
  struct Parameter {
    std::string name;
    float authored;
    float value;
  };

  Parameter* Find(std::string_view parameter);
  const Parameter* Find(std::string_view parameter) const;

  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
};

// A group of a mixer; sources name one as their output.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::weak_ptr<AudioMixer> mixer)
      : name_(std::move(name)), mixer_(std::move(mixer)) {}

  const std::string& name() const { return name_; }
  // The mixer the group belongs to; null once that mixer is gone.
  std::shared_ptr<AudioMixer> audioMixer() const { return mixer_.lock(); }

 private:
  std::string name_;
  std::weak_ptr<AudioMixer> mixer_;
};

}  // namespace engine
