#pragma once
// The in-process stand-in for the device's vibrator: it performs nothing, it records. Tests
// and the app script it (whether the device has a vibrator) and read what was asked of it, in
// order: the latest kCapacity requests (a long session must not carry them all) and how many
// there were in all. One per process; cleared whenever the engine resets. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace services {

struct VibrationRequest {
  std::int64_t milliseconds = 0;
  // Engine unscaled time when the request arrived.
  float time = 0.0f;
};

class VibrationBackend {
 public:
  // Requests kept; when full, the older half is dropped.
  static constexpr std::size_t kCapacity = 1024;

  static VibrationBackend& Get();

  // Script: a device without a vibrator ignores every request (default: it has one).
  bool hasVibrator() const { return hasVibrator_; }
  void set_hasVibrator(bool value) { hasVibrator_ = value; }

  // What was asked: initialisations, and the one-shot vibrations performed, in order.
  int initCount() const { return initCount_; }
  const std::vector<VibrationRequest>& requests() const { return requests_; }
  // Vibrations performed since the last Clear, dropped records included.
  std::size_t totalRequests() const { return totalRequests_; }
  // Requests not performed (no vibrator, or a length that is not positive).
  int ignoredCount() const { return ignoredCount_; }

  // Back to a fresh device with a vibrator and nothing recorded.
  void Clear();

  // Called by the service client.
  void Init();
  // False when the request was ignored.
  bool Vibrate(std::int64_t milliseconds);

 private:
  VibrationBackend() { requests_.reserve(kCapacity); }

  bool hasVibrator_ = true;
  int initCount_ = 0;
  int ignoredCount_ = 0;
  std::size_t totalRequests_ = 0;
  std::vector<VibrationRequest> requests_;
};

}  // namespace services
