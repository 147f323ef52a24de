/*
 * Forwards its calls to the one VibrationBackend and holds no state of its own, so clearing the
 * backend also makes isInitialized false again.
 */
#include "services/vibration/VibrationService.h"

#include <string>

#include "engine/core/Debug.h"
#include "services/vibration/VibrationBackend.h"

namespace services {

void VibrationService::Init() { VibrationBackend::Get().Init(); }

bool VibrationService::isInitialized() { return VibrationBackend::Get().initCount() > 0; }

bool VibrationService::HasVibrator() { return VibrationBackend::Get().hasVibrator(); }

void VibrationService::Vibrate(std::int64_t milliseconds) {
  if (milliseconds <= 0) {
    engine::Debug::LogWarning("Vibration ignored: a length of " + std::to_string(milliseconds) +
                              " ms");
  }
  // Reached even after the warning, so the backend still counts the bad length as ignored.
  VibrationBackend::Get().Vibrate(milliseconds);
}

}  // namespace services
