#pragma once
// Tween: a handle to a running tween. Cheap to copy; it goes inactive once its tween completes,
// is killed or stops because its target was destroyed, and never names a later tween. Every
// setting returns the handle, so settings chain:
//
//   Tweens::Scale(panel, Vector3::one(), 0.3f).SetEase(Ease::OutBack).SetUpdate(true)
//       .SetId("Open42").OnComplete([this] { ... });
//
// Settings on an inactive handle do nothing. A tween is first stepped in the frame after the one
// it was created in (or in the next frame, when created outside a frame).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TaskScheduler.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Tween {
 public:
  Tween() = default;

  // A string id for Tweens::Kill / IsTweening. Ids need not be unique, and a new tween with an id
  // leaves the running ones of that id alone: code that restarts an animation kills them first.
  // The id is copied into the tween's record, whose storage is reused by later tweens.
  Tween SetId(std::string_view id) const;
  Tween SetEase(Ease ease) const;
  // An authored curve as the ease; its keys' time span is mapped onto the tween's time. A curve
  // without keys eases linearly. The keys are copied into the tween's record, whose storage is
  // reused by later tweens.
  Tween SetEase(const AnimationCurve& curve) const;
  // Seconds before the tween starts; its start value is read when the delay has passed. Only
  // before the tween has started.
  Tween SetDelay(float seconds) const;
  // true: the tween runs on unscaled time (a time scale of 0 does not hold it).
  Tween SetUpdate(bool ignoreTimeScale) const;
  // The object the tween writes into or calls back into: once it is destroyed, the tween stops
  // without writing or calling back. Transform and material tweens set their target themselves.
  Tween SetTarget(Object* target) const;
  // The end value is an offset from the start value.
  Tween SetRelative(bool relative = true) const;
  // Called after every step's write, the last one included.
  Tween OnUpdate(std::function<void()> callback) const;
  // Called once when the tween reaches its end (or is killed with complete = true).
  Tween OnComplete(std::function<void()> callback) const;

  // Stops the tween; with `complete` it first jumps to the end value and calls OnComplete.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  // Running or paused (not completed, killed or stopped).
  bool IsActive() const;
  // Active and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  float Duration() const;
  // Seconds run since the delay ended.
  float Elapsed() const;
  // The id, empty when none or inactive.
  const std::string& id() const;

  // For routines: `co_await tween.WaitForCompletion();` resumes in the routine pass after the
  // tween stopped being active (completed or killed); at once in the next pass if it already is.
  WaitUntil WaitForCompletion() const;
  // The same for tasks.
  TaskWait AsyncWaitForCompletion() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenManager;
  Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
