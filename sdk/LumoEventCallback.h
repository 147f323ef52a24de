#pragma once
// The per-format ad event table: for one format, a multicast handler per AdUnitEvent. Handlers
// get the network that raised the event and its data array, laid out as [unit id, information or
// error, placement] (an absent entry is an empty std::any).

#include <any>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/AdEnums.h"
#include "sdk/SerializableMap.h"

namespace Brix {

using AdEventDatas = std::vector<std::any>;
using AdEventHandler = engine::Event<AD_NETWORK, const AdEventDatas&>;

struct LumoEventCallback {
  // Every AdUnitEvent, in value order, each with an empty handler.
  static LumoEventCallback WithEveryEvent();

  // Handlers are shared: copies of the record raise the same events.
  SerializableMap<AdUnitEvent, std::shared_ptr<AdEventHandler>> Event;
};

// The event table of every format; shared between the facade and the initialisers.
using DictUnitCallback = SerializableMap<AD_TYPE, LumoEventCallback>;

}  // namespace Brix
