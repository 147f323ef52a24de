/*
 * Builds a table with a separate new handler for each event value from 0 through OnPreOpen.
 */
#include "sdk/LumoEventCallback.h"

namespace Brix {

LumoEventCallback LumoEventCallback::WithEveryEvent() {
  LumoEventCallback table;
  for (int value = 0; value <= static_cast<int>(AdUnitEvent::OnPreOpen); ++value) {
    table.Event.Add(static_cast<AdUnitEvent>(value), std::make_shared<AdEventHandler>());
  }
  return table;
}

}  // namespace Brix
