#pragma once
// Listener interfaces of the typed signal bus: a signal's channel is its value type.

namespace Kovrin::EventSystem {

// Marker base the per-type listener lists hold.
class DrelEventListenerBase {
 public:
  virtual ~DrelEventListenerBase() = default;
};

template <class T>
class DrelEventListener : public virtual DrelEventListenerBase {
 public:
  virtual void OnDrelEvent(T eventType) = 0;
};

}  // namespace Kovrin::EventSystem
