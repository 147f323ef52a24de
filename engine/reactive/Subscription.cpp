/*
 * Forwards each handle operation to the hub of the handle's kind, which holds the subscriber's
 * state; slot 0 never reaches a hub.
 */
#include "engine/reactive/Subscription.h"

#include "engine/reactive/StreamHub.h"

namespace engine {

void Subscription::Dispose() const {
  if (slot_ != 0) StreamHub::Of(kind_).Dispose(*this);
}

bool Subscription::IsDisposed() const { return slot_ == 0 || !StreamHub::Of(kind_).IsLive(*this); }

Subscription Subscription::AddTo(const Object* owner) const {
  if (slot_ != 0) StreamHub::Of(kind_).SetOwner(*this, owner);
  return *this;
}

}  // namespace engine
