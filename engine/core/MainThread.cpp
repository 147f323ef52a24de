/*
 * Keeps the main thread's id in one atomic, seeded at load time, which the first SetMainThread
 * call replaces and IsMainThread compares with the caller's id.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <thread>

#include "engine/core/Debug.h"

namespace engine {
namespace {

static_assert(std::atomic<std::thread::id>::is_always_lock_free,
              "IsMainThread() must be a lock-free read");

// Dynamic initialisation runs when the library is loaded, on the loading thread.
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
std::atomic<bool> g_claimed{false};

}  // namespace

void SetMainThread() {
  const std::thread::id self = std::this_thread::get_id();
  // The exchange lets exactly one caller see false, so two threads racing here cannot both store
  // their id.
  if (!g_claimed.exchange(true, std::memory_order_acq_rel)) {
    g_mainThread.store(self, std::memory_order_release);
    return;
  }
  if (g_mainThread.load(std::memory_order_acquire) != self) {
    Debug::LogWarning(
        "SetMainThread: the main thread is already set; call from another thread ignored");
  }
}

bool IsMainThread() {
  return g_mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

}  // namespace engine
