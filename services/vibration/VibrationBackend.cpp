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
  requests_.clear();
}

void VibrationBackend::Init() { ++initCount_; }

bool VibrationBackend::Vibrate(std::int64_t milliseconds) {
  if (!hasVibrator_ || milliseconds <= 0) {
    ++ignoredCount_;
    return false;
  }
  requests_.push_back({milliseconds, engine::Time::unscaledTime()});
  return true;
}

}  // namespace services
