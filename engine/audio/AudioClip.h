#pragma once
// AudioClip: a sound asset as the headless engine knows it, a name and a length in seconds.
// Clips are shared, immutable assets; sources and authored tables hold them by AudioClipPtr.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float length);

  static std::shared_ptr<const AudioClip> Create(std::string name, float length);

  const std::string& name() const { return name_; }
  // Seconds at pitch 1; never negative.
  float length() const { return length_; }

 private:
  std::string name_;
  float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
