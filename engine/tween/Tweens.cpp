/*
 * Turns each factory call into a tween held by the shared TweenManager. A factory picks a driver:
 * a PropertyDriver wrapped around two lambdas for plain values, or one of the local drivers where
 * the path needs more than a start and an end. The driver's Capture fixes the endpoints, and Apply
 * then writes the value for a given eased progress, so Capture has to come before Apply. Transform
 * and material factories also pass the object as the tween's target, because their drivers and
 * lambdas hold raw pointers to it. The id-wide controls forward to the same manager.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using detail::PropertyDriver;
using detail::TweenDriver;

// World or local rotation of a transform.
struct RotationAccess {
  // Not owned. OnTransform names the same transform as the tween's target, and that is what guards
  // this pointer.
  Transform* transform;
  bool local;
  Quaternion Get() const { return local ? transform->localRotation() : transform->rotation(); }
  void Set(const Quaternion& q) const {
    if (local) {
      transform->set_localRotation(q);
    } else {
      transform->set_rotation(q);
    }
  }
};

// Capture turns the mode and the angles into a start and an end. Apply works each pose out from
// that start instead of from the previous pose, so rounding does not build up over the steps.
class RotateDriver final : public TweenDriver {
 public:
  RotateDriver(RotationAccess access, const Vector3& euler, RotateMode mode)
      : access_(access), euler_(euler), mode_(mode) {}

  void Capture(bool relative) override {
    from_ = access_.Get();
    const Vector3 fromEuler = from_.eulerAngles();
    switch (mode_) {
      case RotateMode::Fast:
        // A relative end adds angle to angle: a start of 30 about y plus 90 gives 120. The sum
        // then becomes one orientation, so whole turns in it are lost.
        to_ = Quaternion::Euler(relative ? fromEuler + euler_ : euler_);
        break;
      case RotateMode::FastBeyond360:
        // The angles are kept beside the quaternion because an orientation cannot tell 360 from 0.
        // From 0 to 360 the halfway pose is 180, while a slerp between the two orientations would
        // stand still.
        fromEuler_ = fromEuler;
        toEuler_ = relative ? fromEuler + euler_ : euler_;
        to_ = Quaternion::Euler(toEuler_);
        break;
      case RotateMode::WorldAxisAdd:
        // The order of the product picks the axes. With the added turn on the left it acts in the
        // frame the start rotation is measured in; on the right, as in LocalAxisAdd, it acts about
        // the object's own axes.
        to_ = Quaternion::Euler(euler_) * from_;
        break;
      case RotateMode::LocalAxisAdd:
        to_ = from_ * Quaternion::Euler(euler_);
        break;
    }
  }

  void Apply(float eased, bool done) override {
    // The last step writes the captured end itself, so the final pose does not depend on what the
    // ease returns or on interpolation rounding.
    if (done) return access_.Set(to_);
    switch (mode_) {
      case RotateMode::Fast:
        // Unclamped, so an ease that goes below 0 or above 1 really swings past the endpoints.
        return access_.Set(Quaternion::SlerpUnclamped(from_, to_, eased));
      case RotateMode::FastBeyond360:
        return access_.Set(Quaternion::Euler(Vector3::LerpUnclamped(fromEuler_, toEuler_, eased)));
      case RotateMode::WorldAxisAdd:
        // Scaling the angles before building the quaternion keeps turns beyond 180 degrees: 720 at
        // an eased value of 0.25 is a turn of 180.
        return access_.Set(Quaternion::Euler(euler_ * eased) * from_);
      case RotateMode::LocalAxisAdd:
        return access_.Set(from_ * Quaternion::Euler(euler_ * eased));
    }
  }

 private:
  RotationAccess access_;
  Vector3 euler_;
  RotateMode mode_;
  Quaternion from_;
  Quaternion to_;
  Vector3 fromEuler_;
  Vector3 toEuler_;
};

// The facing is worked out once, in Capture. If the object moves while the tween runs, it still
// ends at the rotation that faced the point from its starting position.
class LookAtDriver final : public TweenDriver {
 public:
  LookAtDriver(Transform* transform, const Vector3& towards, const Vector3& up)
      : transform_(transform), towards_(towards), up_(up) {}

  void Capture(bool /*relative*/) override {
    from_ = transform_->rotation();
    const Vector3 direction = towards_ - transform_->position();
    // An object already standing on the point has no direction to look in, so it keeps its start
    // rotation.
    to_ = direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction, up_) : from_;
  }
  void Apply(float eased, bool done) override {
    transform_->set_rotation(done ? to_ : Quaternion::SlerpUnclamped(from_, to_, eased));
  }

 private:
  Transform* transform_;
  Vector3 towards_;
  Vector3 up_;
  Quaternion from_;
  Quaternion to_;
};

// The straight path from start to end, raised by a parabola per jump that peaks at jumpPower.
class JumpDriver final : public TweenDriver {
 public:
  // At least one arc: a count of zero or less would otherwise flatten the path or run the phase
  // backwards.
  JumpDriver(Transform* transform, const Vector3& end, float power, int jumps)
      : transform_(transform), end_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}

  void Capture(bool relative) override {
    from_ = transform_->position();
    // For a relative tween the given end is an offset from the start position.
    to_ = relative ? from_ + end_ : end_;
  }
  void Apply(float eased, bool done) override {
    if (done) return transform_->set_position(to_);
    // Each jump takes an equal share of eased progress, and its fraction is the place within that
    // arc. With 2 jumps, 0.25 gives progress 0.5, phase 0.5 and a height of power * 4 * 0.25, the
    // full power; 0.5 gives phase 0, a landing halfway along.
    const float progress = eased * static_cast<float>(jumps_);
    const float phase = progress - std::floor(progress);
    const float height = power_ * 4.0f * phase * (1.0f - phase);
    transform_->set_position(Vector3::LerpUnclamped(from_, to_, eased) + Vector3::up() * height);
  }

 private:
  Transform* transform_;
  Vector3 end_;
  float power_;
  int jumps_;
  Vector3 from_;
  Vector3 to_;
};

// A tween of a property reached through a getter and a setter.
template <class T, class Getter, class Setter>
Tween Property(Getter getter, Setter setter, const T& end, float duration, Object* target) {
  // The getter and setter are moved into the driver. A null target leaves the tween with no object
  // to guard, which suits callbacks that own what they touch.
  return TweenManager::Get().Create<PropertyDriver<T>>(duration, target, std::move(getter),
                                                       std::move(setter), end);
}

// A tween whose driver writes into `transform` (none when there is no transform).
template <class Driver, class... Args>
Tween OnTransform(Transform* transform, float duration, Args&&... args) {
  // Returns before the manager is reached, so no record is taken and the caller gets a default
  // handle, which names no tween.
  if (!transform) return {};
  return TweenManager::Get().Create<Driver>(duration, transform, std::forward<Args>(args)...);
}

}  // namespace

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  // The start is a captured constant, so the getter depends on no outside object and no target is
  // needed.
  return Property<float>([from] { return from; }, std::move(onValue), to, duration, nullptr);
}

Tween Tweens::Counter(int from, int to, float duration, std::function<void(int)> onValue) {
  return Property<int>([from] { return from; }, std::move(onValue), to, duration, nullptr);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // Built without a driver, so nothing is written while it runs. The delay is the tween's
  // duration, and the callback is its completion, which means a kill that does not complete the
  // tween also drops the call.
  return TweenManager::Get()
      .Create(delay, nullptr)
      .SetEase(Ease::Linear)
      .SetUpdate(ignoreTimeScale)
      .OnComplete(std::move(callback));
}

Tween Tweens::Move(Transform* transform, const Vector3& endValue, float duration) {
  // The lambdas copy the pointer, not the position, so the start is whatever the getter reads when
  // it is called.
  return OnTransform<PropertyDriver<Vector3>>(
      transform, duration, [transform] { return transform->position(); },
      [transform](Vector3 v) { transform->set_position(v); }, endValue);
}

Tween Tweens::LocalMove(Transform* transform, const Vector3& endValue, float duration) {
  return OnTransform<PropertyDriver<Vector3>>(
      transform, duration, [transform] { return transform->localPosition(); },
      [transform](Vector3 v) { transform->set_localPosition(v); }, endValue);
}

Tween Tweens::Rotate(Transform* transform, const Vector3& endEuler, float duration,
                     RotateMode mode) {
  // The false selects world rotation; LocalRotate differs only in passing true.
  return OnTransform<RotateDriver>(transform, duration, RotationAccess{transform, false}, endEuler,
                                   mode);
}

Tween Tweens::LocalRotate(Transform* transform, const Vector3& endEuler, float duration,
                          RotateMode mode) {
  return OnTransform<RotateDriver>(transform, duration, RotationAccess{transform, true}, endEuler,
                                   mode);
}

Tween Tweens::RotateQuaternion(Transform* transform, const Quaternion& endValue, float duration) {
  // Blends straight between two orientations, so no Euler angles or RotateMode are involved.
  return OnTransform<PropertyDriver<Quaternion>>(
      transform, duration, [transform] { return transform->rotation(); },
      [transform](Quaternion q) { transform->set_rotation(q); }, endValue);
}

Tween Tweens::LookAt(Transform* transform, const Vector3& towards, float duration,
                     const Vector3& up) {
  return OnTransform<LookAtDriver>(transform, duration, transform, towards, up);
}

Tween Tweens::Scale(Transform* transform, const Vector3& endValue, float duration) {
  return OnTransform<PropertyDriver<Vector3>>(
      transform, duration, [transform] { return transform->localScale(); },
      [transform](Vector3 v) { transform->set_localScale(v); }, endValue);
}

Tween Tweens::Scale(Transform* transform, float endValue, float duration) {
  return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tween Tweens::Jump(Transform* transform, const Vector3& endValue, float jumpPower, int numJumps,
                   float duration) {
  return OnTransform<JumpDriver>(transform, duration, transform, endValue, jumpPower, numJumps);
}

Tween Tweens::MaterialColor(Material* material, const Color& endValue, float duration) {
  return MaterialColor(material, endValue, "_Color", duration);
}

Tween Tweens::MaterialColor(Material* material, const Color& endValue, std::string_view property,
                            float duration) {
  if (!material) return {};
  // The name is resolved once here. The lambdas keep only the number, so steps need no lookup by
  // name and the property text need not outlive this call.
  const int id = Shader::PropertyToID(property);
  return Property<Color>([material, id] { return material->GetColor(id); },
                         [material, id](Color c) { material->SetColor(id, c); }, endValue, duration,
                         material);
}

int Tweens::Kill(std::string_view id, bool complete) {
  return TweenManager::Get().Kill(id, complete);
}

int Tweens::Kill(const Object* target, bool complete) {
  return TweenManager::Get().Kill(target, complete);
}

int Tweens::KillAll(bool complete) { return TweenManager::Get().KillAll(complete); }

bool Tweens::IsTweening(std::string_view id) { return TweenManager::Get().IsTweening(id); }

int Tweens::ActiveCount() { return TweenManager::Get().ActiveCount(); }

Ease Tweens::defaultEase() { return TweenManager::Get().defaultEase(); }

void Tweens::set_defaultEase(Ease ease) { TweenManager::Get().set_defaultEase(ease); }

}  // namespace engine
