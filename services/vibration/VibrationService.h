#pragma once
// Client of the device vibration service: initialise once, then ask for one-shot vibrations of
// a given length. Backed by the in-process VibrationBackend.

#include <cstdint>

namespace services {

class VibrationService {
 public:
  static void Init();
  static bool isInitialized();
  static bool HasVibrator();
  // One vibration of `milliseconds`. A device without a vibrator does nothing; a length that
  // is not positive does nothing and is logged as a warning.
  static void Vibrate(std::int64_t milliseconds);
};

}  // namespace services
