/*
 * Keeps the stamps as a nested table, by format and then by ID, where an empty optional marks an
 * ID that is registered but not yet stamped.
 */
#include "sdk/DictCappingTime.h"

#include "engine/core/Time.h"

namespace Brix {

double DictCappingTime::Now() { return engine::Time::realtimeAsDouble(); }

void DictCappingTime::Register(AD_TYPE format, int ID, bool isShowStart) {
  if (!ContainsKey(format)) Add(format, {});
  (*this)[format][ID] = isShowStart ? std::nullopt : std::optional<double>(Now());
}

bool DictCappingTime::Restart(AD_TYPE format, int ID) {
  if (!ContainsKey(format)) return false;
  auto& stamps = (*this)[format];
  // Uses find because operator[] would register the unknown ID.
  auto it = stamps.find(ID);
  if (it == stamps.end()) return false;
  it->second = Now();
  return true;
}

std::optional<double> DictCappingTime::Elapsed(AD_TYPE format, int ID) const {
  if (!ContainsKey(format)) return std::nullopt;
  const auto& stamps = (*this)[format];
  auto it = stamps.find(ID);
  if (it == stamps.end() || !it->second) return std::nullopt;
  // A stamp of 100.0 read at 130.5 gives 30.5 seconds.
  return Now() - *it->second;
}

}  // namespace Brix
