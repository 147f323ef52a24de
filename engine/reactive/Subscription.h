#pragma once
// Subscription: the handle of one subscriber of a frame stream. It ends by Dispose(), when the
// object it was added to is destroyed (AddTo), or when the engine resets. A handle is a small
// value (slot and generation): copies name the same subscriber, and a handle whose subscriber
// has ended stays harmless, even after its slot serves a newer subscriber.

#include <cstdint>

namespace engine {

class Object;

// The frame phase a stream emits in.
enum class StreamKind : std::uint8_t {
  Update,       // once per frame, after Update
  FixedUpdate,  // once per fixed step, after FixedUpdate
};

class Subscription {
 public:
  // Names no subscriber: already disposed.
  Subscription() = default;

  // Ends the subscriber; its callbacks and captured state are released (after the current
  // emission when called from inside one). Safe to call more than once.
  void Dispose() const;
  // True once the subscriber has ended for any reason (disposed, owner destroyed, reset).
  bool IsDisposed() const;

  // Ends the subscriber when `owner` (a component or an object) is destroyed. An owner that
  // is null or already destroyed ends it at once. A subscriber has one owner: a later AddTo
  // replaces the earlier one. Returns this handle, for chaining after Subscribe.
  Subscription AddTo(const Object* owner) const;

  StreamKind kind() const { return kind_; }

  friend bool operator==(const Subscription&, const Subscription&) = default;

 private:
  friend class StreamHub;
  Subscription(StreamKind kind, std::uint32_t slot, std::uint32_t generation)
      : kind_(kind), slot_(slot), generation_(generation) {}

  StreamKind kind_ = StreamKind::Update;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
