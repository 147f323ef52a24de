/*
 * Counts initialisations and either records a vibration request with its time or counts it as
 * ignored, all in one process-wide object that Clear resets.
 */
#include "services/vibration/VibrationBackend.h"

#include "engine/core/Time.h"

namespace services {

VibrationBackend& VibrationBackend::Get() {
  static VibrationBackend* backend = new VibrationBackend();  // never destroyed
  return *backend;
}

void VibrationBackend::Clear() {
  hasVibrator_ = true;
  initCount_ = 0;
  ignoredCount_ = 0;
  totalRequests_ = 0;
  requests_.clear();
}

void VibrationBackend::Init() { ++initCount_; }

bool VibrationBackend::Vibrate(std::int64_t milliseconds) {
  if (!hasVibrator_ || milliseconds <= 0) {
    ++ignoredCount_;
    return false;
  }
  if (requests_.size() >= kCapacity) {
    // At 1024 entries the oldest 512 go and the new one makes 513, so this shifting erase runs
    // once per 512 recorded requests.
    requests_.erase(requests_.begin(),
                    requests_.begin() + static_cast<std::ptrdiff_t>(kCapacity / 2));
  }
  requests_.push_back({milliseconds, engine::Time::unscaledTime()});
  ++totalRequests_;
  return true;
}

}  // namespace services
