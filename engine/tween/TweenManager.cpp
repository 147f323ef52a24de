/*
 * Owns the tween records and advances the playing ones in each pass. Open takes a free slot and
 * appends it to order_; Update then takes the record through its delay, the reading of its start
 * value, the eased writes and its completion. A tween ends in two stages: Retire marks it dead and
 * changes its generation, so handles stop matching at once, and Compact later releases what it
 * holds and frees the slot. This lets callbacks start or kill tweens in the middle of a pass.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/EngineModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Accumulated frame times may fall a hair short of the duration; this counts as the end.
constexpr double kEndTolerance = 1e-6;

}  // namespace

TweenManager& TweenManager::Get() {
  static TweenManager manager;
  return manager;
}

void detail::RegisterTweenModule() {
  RuntimeModules::AddPhaseHandler(phases::kTweens, {[](void*) { TweenManager::Get().Update(); }});
  RuntimeModules::AddResetHandler({[](void*) { TweenManager::Get().Clear(); }});
}

// Fills slot 0 with a record that is never handed out, so a default handle names no tween.
TweenManager::TweenManager() { records_.emplace_back(); }

// The slot stays on the free list until Open removes it, so calling this again before Open gives
// the same slot.
std::uint32_t TweenManager::NextSlot() {
  if (free_.empty()) {
    free_.push_back(static_cast<std::uint32_t>(records_.size()));
    records_.emplace_back();
  }
  return free_.back();
}

Tween TweenManager::Open(float duration, Object* target) {
  const std::uint32_t slot = NextSlot();
  free_.pop_back();
  Record& r = records_[slot];
  r.state = State::Playing;
  r.started = false;
  r.unscaled = false;
  r.relative = false;
  r.hasCurve = false;
  r.ease = defaultEase_;
  // Update skips a tween whose frame equals the current one; -1 marks a tween made outside a
  // frame, which the next pass may step.
  r.createdFrame = RuntimeModules::InFrame() ? Time::frameCount() : -1;
  r.duration = std::max(0.0f, duration);
  r.delayLeft = 0;
  r.elapsed = 0;
  r.target = target;
  r.hasTarget = target != nullptr;
  order_.push_back(slot);
  return Tween(slot, r.generation);
}

void TweenManager::Update() {
  // A nested pass would step tweens twice and free records the outer pass is still using.
  if (updating_) return;
  updating_ = true;
  Compact();
  const int frame = Time::frameCount();
  const double scaled = Time::deltaTime();
  const double unscaled = Time::unscaledDeltaTime();
  // Callbacks may start tweens (appended, first stepped next frame) or kill any of them.
  for (size_t i = 0; i < order_.size(); ++i) {
    // Step uses this reference after callbacks that may add records, so growing records_ must not
    // move the existing ones.
    Record& r = records_[order_[i]];
    if (r.state != State::Playing || r.createdFrame == frame) continue;
    Step(r, r.unscaled ? unscaled : scaled);
  }
  Compact();
  updating_ = false;
}

void TweenManager::Step(Record& r, double dt) {
  if (!TargetAlive(r)) return Retire(r);
  if (!r.started) {
    if (r.delayLeft > 0) {
      // With 0.010 left and a frame of 0.016, the delay ends at -0.006 and the tween runs for
      // 0.006 in this same frame.
      r.delayLeft -= dt;
      if (r.delayLeft > 0) return;
      dt = -r.delayLeft;  // the rest of this frame's time runs the tween
      r.delayLeft = 0;
    }
    if (!Start(r)) return;
  }
  r.elapsed += dt;
  const bool done = r.elapsed >= r.duration - kEndTolerance;
  // Drops the time past the end, so Elapsed never exceeds the duration.
  if (done) r.elapsed = r.duration;
  if (!Apply(r, done)) return;
  if (r.onUpdate) {
    // Retire changes the generation, which is how a kill inside the callback shows here.
    const std::uint32_t generation = r.generation;
    Guarded(r.onUpdate);
    if (r.generation != generation) return;  // killed from its own callback
  }
  if (done) Finish(r);
}

bool TweenManager::Start(Record& r) {
  r.started = true;
  // A tween without a driver writes nothing and only runs time and callbacks.
  if (!r.driver) return true;
  try {
    r.driver->Capture(r.relative);
    return true;
  } catch (...) {
    Debug::LogException(std::current_exception());
    Retire(r);
    return false;
  }
}

bool TweenManager::Apply(Record& r, bool done) {
  if (!r.driver) return true;
  try {
    r.driver->Apply(done ? 1.0f : Eased(r), done);
    return true;
  } catch (...) {
    // A setter that throws is logged once and its tween stops, rather than failing every frame.
    Debug::LogException(std::current_exception());
    Retire(r);
    return false;
  }
}

float TweenManager::Eased(const Record& r) const {
  // A zero duration counts as finished instead of dividing by zero.
  const float t = r.duration > 0 ? static_cast<float>(r.elapsed / r.duration) : 1.0f;
  if (!r.hasCurve) return EaseValue(r.ease, t);
  const std::vector<Keyframe>& keys = r.curve.keys();
  const float first = keys.front().time;
  const float last = keys.back().time;
  // For keys from time 2 to 4, t = 0.25 evaluates the curve at 2.5.
  return r.curve.Evaluate(first + (last - first) * Mathf::Clamp01(t));
}

void TweenManager::Finish(Record& r) {
  // The last write or the update callback may have destroyed the target.
  if (!TargetAlive(r)) return Retire(r);
  // Retired before the callback, so the tween is already inactive there and killing it again
  // cannot complete it twice.
  Retire(r);
  // The record keeps its callbacks until it is compacted, so this call is safe even if it kills
  // or starts tweens.
  if (r.onComplete) Guarded(r.onComplete);
}

void TweenManager::Kill(Record& r, bool complete) {
  if (!Alive(r)) return;
  if (!complete || !TargetAlive(r)) return Retire(r);
  // A tween still in its delay reads its start value now, since a relative end value is built on
  // it.
  if (!r.started && !Start(r)) return;
  r.elapsed = r.duration;
  if (!Apply(r, true)) return;
  Finish(r);
}

void TweenManager::Retire(Record& r) {
  r.state = State::Dead;
  // Skips 0 on wrap-around, as that is the generation of a default handle.
  if (++r.generation == 0) r.generation = 1;
}

// Frees the records of dead tweens; runs only between passes, never inside a callback.
void TweenManager::Compact() {
  std::erase_if(order_, [this](std::uint32_t slot) {
    Record& r = records_[slot];
    if (Alive(r)) return false;
    r.target = nullptr;
    r.id.clear();
    r.curve.Clear();
    // Released here rather than on reuse, so an idle record does not keep alive what its driver
    // and callbacks captured.
    r.driver.Reset();
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    free_.push_back(slot);
    return true;
  });
}

bool TweenManager::TargetAlive(const Record& r) { return !r.hasTarget || r.target; }

TweenManager::Record* TweenManager::Find(const Tween& tween) {
  if (tween.slot_ == 0 || tween.slot_ >= records_.size()) return nullptr;
  Record& r = records_[tween.slot_];
  // A different generation means the handle's tween has ended, even if the slot now runs another.
  return r.generation == tween.generation_ && Alive(r) ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(const Tween& tween) const {
  return const_cast<TweenManager*>(this)->Find(tween);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  int killed = 0;
  // Fixed before the loop, so tweens started by a completion callback are not killed by this call.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[order_[i]];
    if (!Alive(r) || r.id != id) continue;
    Kill(r, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
  // Null matches nothing, not the tweens without a target.
  if (!target) return 0;
  int killed = 0;
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[order_[i]];
    if (!Alive(r) || !r.hasTarget || r.target.handle() != target->handle()) continue;
    Kill(r, complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[order_[i]];
    // Passes over tweens already dead, including those killed by a callback during this loop, so
    // they are not counted.
    if (!Alive(r)) continue;
    Kill(r, complete);
    ++killed;
  }
  return killed;
}

bool TweenManager::IsTweening(std::string_view id) const {
  return std::any_of(order_.begin(), order_.end(), [&](std::uint32_t slot) {
    const Record& r = records_[slot];
    // Dead records keep their id until they are compacted, so the id alone is not enough.
    return Alive(r) && r.id == id;
  });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(order_.begin(), order_.end(),
                                        [&](std::uint32_t slot) { return Alive(records_[slot]); }));
}

void TweenManager::Clear() {
  // Ends tweens without writing end values or calling OnComplete. The records stay for reuse and
  // their generations carry on, so older handles remain inactive.
  for (std::uint32_t slot : order_) Retire(records_[slot]);
  Compact();
  order_.clear();
  defaultEase_ = Ease::OutQuad;
}

}  // namespace engine
