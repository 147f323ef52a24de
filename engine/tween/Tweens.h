#pragma once
// Tweens: the factories of the tweening library and its id-wide controls.
//
//   Tweens::LocalRotate(flag, {0, 180, 0}, 0.5f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear)
//       .OnComplete([flag] { ... });
//   Tweens::To([this] { return volume; }, [this](float v) { volume = v; }, 0.0f, 1.0f)
//       .SetTarget(this).SetId(id);
//   Tweens::DelayedCall(0.1f, [this] { deathFlag = false; }).SetTarget(this);
//
// Each factory returns the new tween's handle, playing, with the default ease, on scaled time.
// Transform and material tweens guard their target themselves: once it is destroyed they stop
// without writing. Start values are read when a tween first runs (after its delay). Deactivating
// a target's object does not stop its tweens.

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Material;
class Object;
class Transform;

// How a rotation tween reaches its Euler angles.
enum class RotateMode {
  Fast,           // the shortest way to the rotation the angles name
  FastBeyond360,  // each angle turned in full, from the start angles to the end ones
  WorldAxisAdd,   // the angles added on top of the start rotation, about the parent's axes
  LocalAxisAdd,   // the angles added on top of the start rotation, about the object's own axes
};
ENGINE_ENUM_NAMES(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd)

class Tweens {
 public:
  // Any property through a getter and a setter; T is the end value's type (float, int,
  // Vector2, Vector3, Color or Quaternion). Give the tween a target (SetTarget) when the getter
  // or setter reach into an object that may be destroyed.
  template <class T, class Getter, class Setter>
  requires std::is_invocable_r_v<T, Getter&> && std::is_invocable_v<Setter&, T>
  static Tween To(Getter getter, Setter setter, T endValue, float duration) {
    return TweenManager::Get().Create<detail::PropertyDriver<T>>(
        duration, nullptr, std::move(getter), std::move(setter), endValue);
  }
  // A value from `from` to `to`, handed to `onValue` on every step.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  // A counter: whole numbers from `from` to `to`.
  static Tween Counter(int from, int to, float duration, std::function<void(int)> onValue);
  // Calls `callback` once after `delay` seconds, on unscaled time unless told otherwise.
  static Tween DelayedCall(float delay, std::function<void()> callback,
                           bool ignoreTimeScale = true);

  static Tween Move(Transform* transform, const Vector3& endValue, float duration);
  static Tween LocalMove(Transform* transform, const Vector3& endValue, float duration);
  static Tween Rotate(Transform* transform, const Vector3& endEuler, float duration,
                      RotateMode mode = RotateMode::Fast);
  static Tween LocalRotate(Transform* transform, const Vector3& endEuler, float duration,
                           RotateMode mode = RotateMode::Fast);
  static Tween RotateQuaternion(Transform* transform, const Quaternion& endValue, float duration);
  // Turns the object to face the point (as seen from where it stands when the tween starts).
  static Tween LookAt(Transform* transform, const Vector3& towards, float duration,
                      const Vector3& up = Vector3::up());
  static Tween Scale(Transform* transform, const Vector3& endValue, float duration);
  static Tween Scale(Transform* transform, float endValue, float duration);
  // To `endValue` in `numJumps` arcs that each rise `jumpPower` above the straight path.
  static Tween Jump(Transform* transform, const Vector3& endValue, float jumpPower, int numJumps,
                    float duration);
  // A colour property of a material ("_Color" by default).
  static Tween MaterialColor(Material* material, const Color& endValue, float duration);
  static Tween MaterialColor(Material* material, const Color& endValue, std::string_view property,
                             float duration);

  // Stop tweens by id or by target; with `complete` each first jumps to its end and calls back.
  // Only tweens alive at the call are affected. Each returns how many it stopped.
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(std::string_view id);
  static int ActiveCount();

  // The ease new tweens start with (OutQuad; restored on engine reset).
  static Ease defaultEase();
  static void set_defaultEase(Ease ease);
};

}  // namespace engine
