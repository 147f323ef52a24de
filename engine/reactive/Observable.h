#pragma once
// Reactive frame streams, as the game's components use them:
//
//   Observable::EveryFixedUpdate()
//       .Select([this] { return bIsWrongWay; })
//       .DistinctUntilChanged()
//       .Subscribe([](bool wrongWay) { ... })
//       .AddTo(this);
//
// EveryUpdate emits once per frame, after every Update; EveryFixedUpdate once per fixed step,
// after every FixedUpdate (and before the physics step). Both emit the subscriber's own running
// count, from 0. A stream is a description: each Subscribe builds a fresh chain with its own
// state, so one description may be subscribed any number of times. A subscriber keeps running
// while its owner is disabled or inactive and ends when the owner is destroyed (AddTo), when
// disposed, or when the engine resets. A callback that throws is logged and the subscriber goes
// on with the next value.

#include <concepts>
#include <cstdint>
#include <utility>

#include "engine/reactive/Operators.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class T, class Source>
class Stream {
 public:
  using value_type = T;

  explicit Stream(Source source) : source_(std::move(source)) {}

  // Maps each value through `fn` (which takes the value or nothing).
  template <class F>
  auto Select(F fn) const {
    using U = streams::CallResult<F, T>;
    return Stream<U, streams::SelectSource<Source, F>>({source_, std::move(fn)});
  }

  // Passes only the values for which `predicate` answers true.
  template <class F>
  auto Where(F predicate) const {
    return Stream<T, streams::WhereSource<Source, F>>({source_, std::move(predicate)});
  }

  // Passes a value only when it differs from the last one passed; the first always passes.
  auto DistinctUntilChanged() const {
    static_assert(std::equality_comparable<T>, "DistinctUntilChanged compares values with ==");
    return Stream<T, streams::DistinctSource<Source, T>>({source_});
  }

  // Starts a subscriber that calls `onNext` (with the value or nothing) for every value.
  template <class F>
  Subscription Subscribe(F onNext) const {
    return source_.Attach(streams::SubscribeSink<F>{std::move(onNext)});
  }

 private:
  Source source_;
};

class Observable {
 public:
  using FrameStream = Stream<std::int64_t, streams::FrameSource>;

  static FrameStream EveryUpdate() { return FrameStream({StreamKind::Update}); }
  static FrameStream EveryFixedUpdate() { return FrameStream({StreamKind::FixedUpdate}); }
};

}  // namespace engine
