/*
 * Builds, edits, evaluates and loads keyframe curves. The paths here that fill the keys leave them
 * in time order, by sorting a whole set or by inserting at the right place, and Evaluate depends
 * on that order to find the two keys around a time. Segment then blends those two.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// The tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. With
// values 0 and 1 and flat tangents, s = 0.25 gives h01 = 0.15625.
float Segment(const Keyframe& from, const Keyframe& to, float time) {
  const float span = to.time - from.time;
  if (span <= 0.0f) return to.value;
  // An infinite tangent would otherwise spread infinity or NaN through the sum.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const float s = (time - from.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * from.value + h10 * span * from.outTangent + h01 * to.value +
         h11 * span * to.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  const float span = timeEnd - timeStart;
  const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // These two checks also cover a single key and leave the walk below a key on each side.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; keys are few, a linear walk is cheapest and allocation-free.
  size_t next = 1;
  while (next < keys_.size() && keys_[next].time <= time) ++next;
  return Segment(keys_[next - 1], keys_[next], time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // A key with the time of existing ones goes after them.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

void to_json(Json& json, const AnimationCurve& curve) {
  json = Json::object();
  json["keys"] = curve.keys_;
}

void from_json(const Json& json, AnimationCurve& curve) {
  detail::RequireObject(json, "AnimationCurve");
  // Reads into a copy, so a read that throws leaves the curve as it was.
  std::vector<Keyframe> keys = curve.keys_;
  detail::ReadMember(json, "keys", keys);
  curve.set_keys(std::move(keys));
}

}  // namespace engine
