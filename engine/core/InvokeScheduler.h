#pragma once
// Delayed calls of components' methods by name, on scaled game time. Tick (step 6) runs every call
// whose time has come, earliest first, then in registration order; a repeating call is rescheduled
// by its rate from its previous due time (at most once per Tick, so a long frame does not burst).
//
// Calls may add and cancel invokes from inside Tick: cancelled ones are skipped, new ones wait for
// the next Tick even with a delay of 0. A call that throws is logged and the others go on.
//
// Calls are kept in reusable slots with an index per owner, so cancelling or asking about one
// owner's calls costs in proportion to that owner's calls.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class InvokeScheduler {
 public:
  void Invoke(const void* owner, std::string name, std::function<void()> call, float delaySeconds);
  // repeatRate must be positive; otherwise the call is logged as an error and not registered.
  void InvokeRepeating(const void* owner, std::string name, std::function<void()> call,
                       float delaySeconds, float repeatRate);
  void CancelInvoke(const void* owner);
  void CancelInvoke(const void* owner, std::string_view name);
  bool IsInvoking(const void* owner) const;
  bool IsInvoking(const void* owner, std::string_view name) const;

  void Tick();
  void Clear();

 private:
  struct Invocation {
    const void* owner = nullptr;
    std::string name;
    std::function<void()> call;
    double dueTime = 0;
    double repeatRate = 0;  // 0 for a single call
    std::uint64_t sequence = 0;
    bool pending = false;          // still to run
    bool inUse = false;            // the slot holds a call (pending or waiting to be released)
    std::size_t indexInOwner = 0;  // position in the owner's list
  };

  void Add(const void* owner, std::string name, std::function<void()> call, double delay,
           double repeatRate);
  void RunDue(std::size_t slot);
  void Finish(std::size_t slot);
  void Release(std::size_t slot);
  void ReleaseFinished();
  const std::vector<std::size_t>* SlotsOf(const void* owner) const;

  // A deque keeps each call in place while invokes are added during Tick; slots are released
  // (and reused) only outside Tick, while no call is running.
  std::deque<Invocation> invocations_;
  std::vector<std::size_t> freeSlots_;
  std::unordered_map<const void*, std::vector<std::size_t>> byOwner_;
  std::vector<std::size_t> finished_;     // no longer pending, released after Tick
  std::vector<std::size_t> dueScratch_;   // reused by Tick
  std::vector<const void*> endedOwners_;  // whose index entries go once their calls are released
  std::uint64_t nextSequence_ = 1;
  bool ticking_ = false;
};

// The engine's scheduler, driven by the frame loop.
InvokeScheduler& Invokes();

}  // namespace engine
