/*
 * Implements the tween handle as a thin layer over the manager's records. Each call looks its
 * record up again by slot and generation, so copies of a handle act on the same tween. When the
 * lookup finds nothing, settings do nothing and queries answer false, zero or an empty id.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager& Manager() { return TweenManager::Get(); }

}  // namespace

Tween Tween::SetId(std::string_view id) const {
  if (auto* r = Manager().Find(*this)) r->id.assign(id);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  if (auto* r = Manager().Find(*this)) {
    r->ease = ease;
    // The last ease set wins; left true, the flag would make the manager keep using the old curve.
    r->hasCurve = false;
  }
  return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
  if (auto* r = Manager().Find(*this)) {
    // The flag must stay false for a curve without keys, because the manager reads the first and
    // last key when it is set.
    r->hasCurve = curve.length() > 0;
    if (r->hasCurve) {
      r->curve = curve;
    } else {
      r->ease = Ease::Linear;
    }
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // Replaces what is left of the delay, rather than adding to it; negative seconds count as 0.
  if (auto* r = Manager().Find(*this); r && !r->started) r->delayLeft = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetUpdate(bool ignoreTimeScale) const {
  if (auto* r = Manager().Find(*this)) r->unscaled = ignoreTimeScale;
  return *this;
}

Tween Tween::SetTarget(Object* target) const {
  if (auto* r = Manager().Find(*this)) {
    r->target = target;
    // Kept apart from the reference, so that a destroyed target differs from no target.
    r->hasTarget = target != nullptr;
  }
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  // Too late once started, as the end value has been worked out by then.
  if (auto* r = Manager().Find(*this); r && !r->started) r->relative = relative;
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (auto* r = Manager().Find(*this)) r->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (auto* r = Manager().Find(*this)) r->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) const {
  if (auto* r = Manager().Find(*this)) Manager().Kill(*r, complete);
}

void Tween::Pause() const {
  // The manager steps only playing tweens, so a pause also holds a delay.
  if (auto* r = Manager().Find(*this)) r->state = TweenManager::State::Paused;
}

void Tween::Play() const {
  if (auto* r = Manager().Find(*this)) r->state = TweenManager::State::Playing;
}

bool Tween::IsActive() const { return Manager().Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
  const auto* r = Manager().Find(*this);
  return r && r->state == TweenManager::State::Playing;
}

float Tween::Duration() const {
  const auto* r = Manager().Find(*this);
  return r ? static_cast<float>(r->duration) : 0.0f;
}

float Tween::Elapsed() const {
  const auto* r = Manager().Find(*this);
  return r ? static_cast<float>(r->elapsed) : 0.0f;
}

// The reference points into the record, whose id is cleared after the tween ends; copy it to keep
// it.
const std::string& Tween::id() const {
  static const std::string none;
  const auto* r = Manager().Find(*this);
  return r ? r->id : none;
}

WaitUntil Tween::WaitForCompletion() const {
  // Captured by value, so the wait does not depend on the caller's handle. A paused tween is still
  // active and keeps the wait going.
  const Tween self = *this;
  return WaitUntil([self] { return !self.IsActive(); });
}

TaskWait Tween::AsyncWaitForCompletion() const {
  const Tween self = *this;
  return Tasks::WaitUntil([self] { return !self.IsActive(); });
}

}  // namespace engine
