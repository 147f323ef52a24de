#pragma once
// The client of the remote-configuration and analytics service, as the SDK's bridge uses it:
// a set-up check, one fetch and its activation, the active values, and events sent out.
//
// Completions of the asynchronous requests may arrive on the calling thread or on a thread of
// the client's own; callers move them where they need them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WallClock.h"
#include "services/firebase/AnalyticsParameter.h"
#include "services/firebase/FirebaseTypes.h"

namespace services::firebase {

class FirebaseClient {
 public:
  using DependencyCallback = std::function<void(DependencyState)>;
  using RequestCallback = std::function<void(RequestOutcome)>;
  using ValueList = std::vector<std::pair<std::string, std::string>>;

  virtual ~FirebaseClient() = default;

  // Checks the client's native parts and repairs what it can; reports the resulting state.
  virtual void CheckDependencies(DependencyCallback done) = 0;
  // Brings up the default app instance (a no-op once it is up).
  virtual void TouchDefaultApp() = 0;

  // Fetches the server's values; cached ones younger than `maxCacheAge` are reused.
  virtual void Fetch(engine::TimeSpan maxCacheAge, RequestCallback done) = 0;
  virtual FetchReport LastFetch() const = 0;
  // Makes the fetched values the active ones.
  virtual void Activate(RequestCallback done) = 0;
  // The active values (key and text) in the server's order.
  virtual ValueList ActiveValues() const = 0;
  virtual std::vector<std::string> ActiveKeys() const = 0;
  // The active text of one key; nothing when the key is not active.
  virtual std::optional<std::string> ActiveValue(std::string_view key) const = 0;

  // Sends one event; an empty list sends it without parameters.
  virtual void LogEvent(std::string_view name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace services::firebase
