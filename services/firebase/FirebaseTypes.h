#pragma once
// The vocabulary of the remote-configuration and analytics service client: how its set-up check,
// requests and last fetch turned out.

#include <cstdint>

#include "engine/core/EnumNames.h"
#include "engine/core/WallClock.h"

namespace services::firebase {

// Whether the client's native parts are usable on this device. Names are logged.
enum class DependencyState : int32_t {
  Available = 0,
  Missing = 1,
  Disabled = 2,
  Updating = 3,
  Other = 4,
};
ENGINE_ENUM_NAMES(DependencyState, Available, Missing, Disabled, Updating, Other);

// How an asynchronous request of the client ended.
enum class RequestOutcome : int32_t { Completed = 0, Faulted = 1, Canceled = 2 };
ENGINE_ENUM_NAMES(RequestOutcome, Completed, Faulted, Canceled);

// State of the most recent fetch; Pending until one has ended.
enum class FetchStatus : int32_t { Success = 0, Failure = 1, Pending = 2 };
ENGINE_ENUM_NAMES(FetchStatus, Success, Failure, Pending);

// Why the most recent fetch failed (None unless its status is Failure).
enum class FailureReason : int32_t { None = 0, Throttled = 1, Error = 2, Other = 3 };
ENGINE_ENUM_NAMES(FailureReason, None, Throttled, Error, Other);

// What the client knows about its most recent fetch.
struct FetchReport {
  FetchStatus status = FetchStatus::Pending;
  FailureReason reason = FailureReason::None;
  // When the fetch was made (UTC).
  engine::DateTime fetchedAt;
  // With reason Throttled: the server refuses fetches until then (UTC).
  engine::DateTime throttledUntil;
};

}  // namespace services::firebase
