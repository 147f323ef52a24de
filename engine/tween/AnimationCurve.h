#pragma once
// An authored curve: keys of (time, value) joined by cubic Hermite segments shaped by each key's
// tangents. Used as a custom ease ("ease of every scale tween" authored on a popup) and anywhere
// a value is authored against time. Outside its keys the curve holds the first or last value.

#include <vector>

#include "engine/core/Json.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit of time) arriving at and leaving the key; an infinite slope makes the
  // segment a step that holds the earlier key's value.
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  Keyframe() = default;
  Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}

  ENGINE_JSON_RECORD(Keyframe, time, value, inTangent, outTangent)
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between the two points.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: slow start, slow finish.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  // Inserts the key in time order; returns its index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);
  // Removes every key; the storage is kept for the next keys.
  void Clear() { keys_.clear(); }

  friend void to_json(Json& json, const AnimationCurve& curve);
  friend void from_json(const Json& json, AnimationCurve& curve);

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
