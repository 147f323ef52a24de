#pragma once
// What a tween animates: a driver reads the start value once, when the tween first runs (after
// its delay), and writes the value for an eased fraction on every step. Drivers are made once,
// when the tween is created; stepping them allocates nothing.

#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start values. `relative`: the end value is an offset from the start.
  virtual void Capture(bool relative) = 0;
  // Writes the value at the eased fraction (which may leave [0, 1] for overshooting eases);
  // `done` writes the exact end value.
  virtual void Apply(float eased, bool done) = 0;
};

// Interpolation and offset per value type (unclamped: overshooting eases go past the end).
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static float Add(float a, float b) { return a + b; }
};

// Whole numbers (counters): the interpolated value rounded to the nearest integer.
template <>
struct TweenValue<int> {
  static int Lerp(int a, int b, float t) {
    return Mathf::SaturateToInt(
        Mathf::RoundHalfEven(a + (static_cast<double>(b) - a) * static_cast<double>(t)));
  }
  static int Add(int a, int b) { return a + b; }
};

template <>
struct TweenValue<Vector2> {
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
  }
  static Vector2 Add(const Vector2& a, const Vector2& b) { return a + b; }
};

template <>
struct TweenValue<Vector3> {
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
  }
  static Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
};

template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
  }
  static Color Add(const Color& a, const Color& b) { return a + b; }
};

template <>
struct TweenValue<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
  }
  static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
};

// Any property reached through a getter and a setter.
template <class T>
class PropertyDriver final : public TweenDriver {
 public:
  PropertyDriver(std::function<T()> getter, std::function<void(T)> setter, T endValue)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {}

  void Capture(bool relative) override {
    from_ = getter_();
    to_ = relative ? TweenValue<T>::Add(from_, end_) : end_;
  }
  void Apply(float eased, bool done) override {
    setter_(done ? to_ : TweenValue<T>::Lerp(from_, to_, eased));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T end_;
  T from_{};
  T to_{};
};

}  // namespace engine::detail
