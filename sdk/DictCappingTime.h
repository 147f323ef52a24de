#pragma once
// The ad facade's capping stamps: for each registered (format, ID) the moment its capping clock
// last restarted, or none, which means no capping until the next restart. Moments are read from
// the engine's real-time clock (seconds since start-up, never going back), not from the device's
// wall clock, so setting the device clock neither skips nor stretches a capping period. Main
// thread only.

#include <map>
#include <optional>

#include "sdk/AdEnums.h"
#include "sdk/SerializableMap.h"

namespace Brix {

class DictCappingTime : public SerializableMap<AD_TYPE, std::map<int, std::optional<double>>> {
 public:
  // Registers (format, ID) if new, keeping the format's other IDs, and sets its stamp: none when
  // `isShowStart` (the first show is allowed at once), else now.
  void Register(AD_TYPE format, int ID, bool isShowStart);
  // Restarts the clock of (format, ID) now; false, and nothing added, when it is not registered.
  bool Restart(AD_TYPE format, int ID);
  // Seconds since (format, ID) last restarted; none when it is not registered or has no stamp.
  std::optional<double> Elapsed(AD_TYPE format, int ID) const;

  // The clock the stamps are read from.
  static double Now();
};

}  // namespace Brix
