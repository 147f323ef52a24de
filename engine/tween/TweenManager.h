#pragma once
// Owns every running tween and steps them once per frame, after routines and invokes
// (FrameHook::Tweens), in creation order; drops them all when the engine resets. Records are
// pooled and reused, drivers are built inside them and ids are copied into their kept strings,
// so once the pool has grown to the game's needs, neither starting nor stepping tweens allocates.
// A freed record keeps nothing of its last tween, and handles to that tween no longer reach it.
// Main thread only.
//
// Game code uses Tweens (the factories) and Tween (the handle); this class is what they share.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenDriverSlot.h"

namespace engine {

class TweenManager {
 public:
  // The engine's manager; the first call plugs it into the frame and the engine reset.
  static TweenManager& Get();

  // A new playing tween of `duration` seconds driven by a Driver built from `args` inside the
  // tween's record (Driver void: a timer, as delayed calls are).
  template <class Driver = void, class... Args>
  Tween Create(float duration, Object* target, Args&&... args);

  // The frame's pass: every playing tween advances by the frame's scaled or unscaled time.
  void Update();

  // Kills the tweens alive at the call (not those their completion callbacks start).
  int Kill(std::string_view id, bool complete);
  int Kill(const Object* target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(std::string_view id) const;
  int ActiveCount() const;
  // Records the pool holds, running or free for reuse (tests read that records are reused).
  int RecordCount() const { return static_cast<int>(records_.size()) - 1; }

  // The ease of new tweens (OutQuad until changed; restored on engine reset).
  Ease defaultEase() const { return defaultEase_; }
  void set_defaultEase(Ease ease) { defaultEase_ = ease; }

  // Drops every tween without calling back (engine reset).
  void Clear();

 private:
  friend class Tween;

  enum class State : std::uint8_t { Dead, Playing, Paused };

  struct Record {
    std::uint32_t generation = 1;
    State state = State::Dead;
    bool started = false;
    bool unscaled = false;
    bool relative = false;
    bool hasTarget = false;
    bool hasCurve = false;
    Ease ease = Ease::OutQuad;
    int createdFrame = -1;
    double duration = 0;
    double delayLeft = 0;
    double elapsed = 0;
    Ref<Object> target;
    std::string id;
    AnimationCurve curve;
    detail::TweenDriverSlot driver;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
  };

  TweenManager();
  // The slot the next tween takes (a free one, or a new record); it stays free until Open.
  std::uint32_t NextSlot();
  // Takes the next slot for a new playing tween whose driver, if any, is already in place.
  Tween Open(float duration, Object* target);
  Record* Find(const Tween& tween);
  const Record* Find(const Tween& tween) const;
  void Step(Record& record, double dt);
  bool Start(Record& record);
  bool Apply(Record& record, bool done);
  float Eased(const Record& record) const;
  void Finish(Record& record);
  void Kill(Record& record, bool complete);
  void Retire(Record& record);
  void Compact();
  static bool TargetAlive(const Record& record);
  static bool Alive(const Record& record) { return record.state != State::Dead; }

  // Slot 0 is never used, so a default handle names nothing. A deque keeps records in place
  // while callbacks create tweens in the middle of a pass.
  std::deque<Record> records_;
  std::vector<std::uint32_t> order_;  // slots in creation order, dead ones until compacted
  std::vector<std::uint32_t> free_;
  Ease defaultEase_ = Ease::OutQuad;
  bool updating_ = false;
};

template <class Driver, class... Args>
Tween TweenManager::Create(float duration, Object* target, Args&&... args) {
  if constexpr (!std::is_void_v<Driver>) {
    // Built before the slot is taken: a throwing constructor leaves the pool as it was.
    records_[NextSlot()].driver.template Emplace<Driver>(std::forward<Args>(args)...);
  }
  return Open(duration, target);
}

}  // namespace engine
