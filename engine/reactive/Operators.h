#pragma once
// The stages of a stream's operator chain. A subscriber's chain is one object built when it
// subscribes, each stage holding the next by value, so passing a value down calls no virtual
// function and allocates nothing. Game code builds chains through Stream (Observable.h).

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/reactive/StreamHub.h"
#include "engine/reactive/Subscription.h"

namespace engine::streams {

// Calls `fn` with the value, or without it when `fn` takes none (`[] { return flag; }`).
template <class F, class V>
decltype(auto) Call(F& fn, const V& value) {
  if constexpr (std::is_invocable_v<F&, const V&>) {
    return fn(value);
  } else {
    static_assert(std::is_invocable_v<F&>, "the function takes the stream's value or nothing");
    return fn();
  }
}

template <class F, class V>
using CallResult = std::decay_t<decltype(Call(std::declval<F&>(), std::declval<const V&>()))>;

// --- Sinks: what a value goes through ----------------------------------------------------------

template <class F, class Next>
struct SelectSink {
  F fn;
  Next next;
  template <class V>
  void OnNext(const V& value) {
    next.OnNext(Call(fn, value));
  }
};

template <class F, class Next>
struct WhereSink {
  F predicate;
  Next next;
  template <class V>
  void OnNext(const V& value) {
    if (Call(predicate, value)) next.OnNext(value);
  }
};

template <class T, class Next>
struct DistinctSink {
  std::optional<T> last;
  Next next;
  void OnNext(const T& value) {
    if (last && *last == value) return;
    last = value;
    next.OnNext(value);
  }
};

template <class F>
struct SubscribeSink {
  F fn;
  template <class V>
  void OnNext(const V& value) {
    Call(fn, value);
  }
};

// The head of a chain, registered with the hub.
template <class Sink>
class SinkNode final : public StreamNode {
 public:
  explicit SinkNode(Sink sink) : sink_(std::move(sink)) {}

 protected:
  void OnNext(std::int64_t count) override { sink_.OnNext(count); }

 private:
  Sink sink_;
};

// --- Sources: how a chain attaches to the hub --------------------------------------------------

struct FrameSource {
  StreamKind kind;
  template <class Sink>
  Subscription Attach(Sink sink) const {
    return StreamHub::Of(kind).Add(std::make_unique<SinkNode<Sink>>(std::move(sink)));
  }
};

template <class Up, class F>
struct SelectSource {
  Up up;
  F fn;
  template <class Sink>
  Subscription Attach(Sink sink) const {
    return up.Attach(SelectSink<F, Sink>{fn, std::move(sink)});
  }
};

template <class Up, class F>
struct WhereSource {
  Up up;
  F predicate;
  template <class Sink>
  Subscription Attach(Sink sink) const {
    return up.Attach(WhereSink<F, Sink>{predicate, std::move(sink)});
  }
};

template <class Up, class T>
struct DistinctSource {
  Up up;
  template <class Sink>
  Subscription Attach(Sink sink) const {
    return up.Attach(DistinctSink<T, Sink>{std::nullopt, std::move(sink)});
  }
};

}  // namespace engine::streams
