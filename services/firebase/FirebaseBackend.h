#pragma once
// The in-process stand-in of the remote-configuration and analytics service, scripted by tests
// and the app: the set-up state, how a fetch and an activation end, the server's values, and on
// which thread and when completions arrive. Events sent go to its AnalyticsSink.
//
// Completions come on the calling thread or on a worker thread of the backend, at once or held
// until ReleaseHeld. Worker threads are joined by JoinWorkers and by the destructor.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/firebase/AnalyticsSink.h"
#include "services/firebase/FirebaseClient.h"

namespace services::firebase {

class FirebaseBackend : public FirebaseClient {
 public:
  enum class CallbackThread { Caller, Worker };

  // How the next fetch ends and what the server holds.
  struct FetchScript {
    RequestOutcome outcome = RequestOutcome::Completed;
    FetchStatus status = FetchStatus::Success;
    FailureReason reason = FailureReason::None;
    engine::DateTime throttledUntil;
    ValueList values;
  };

  FirebaseBackend() = default;
  ~FirebaseBackend() override;
  FirebaseBackend(const FirebaseBackend&) = delete;
  FirebaseBackend& operator=(const FirebaseBackend&) = delete;

  // Script.
  void ScriptDependencies(DependencyState state);
  void ScriptFetch(FetchScript script);
  void ScriptActivation(RequestOutcome outcome);
  void CallBackOn(CallbackThread thread);
  // While set, completions wait for ReleaseHeld instead of coming at once.
  void HoldRequests(bool hold);
  // Makes reading the active values throw, as a broken client would.
  void FailValueReads(bool fail);

  // Completes the requests held so far, in the order they were made, on the scripted thread.
  // Requests made by those completions stay held for the next release.
  void ReleaseHeld();
  size_t HeldCount() const;
  // Waits for every worker thread started so far to finish.
  void JoinWorkers();

  // What the SDK asked of it.
  int DependencyChecks() const;
  int DefaultAppTouches() const;
  int FetchCount() const;
  std::optional<engine::TimeSpan> LastMaxCacheAge() const;
  int ActivationCount() const;
  AnalyticsSink& analytics() { return sink_; }
  const AnalyticsSink& analytics() const { return sink_; }

  // FirebaseClient.
  void CheckDependencies(DependencyCallback done) override;
  void TouchDefaultApp() override;
  void Fetch(engine::TimeSpan maxCacheAge, RequestCallback done) override;
  FetchReport LastFetch() const override;
  void Activate(RequestCallback done) override;
  ValueList ActiveValues() const override;
  std::vector<std::string> ActiveKeys() const override;
  std::optional<std::string> ActiveValue(std::string_view key) const override;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

 private:
  using Completion = std::function<void()>;

  // Runs the completion now or holds it, on the caller's thread or a worker.
  void Complete(Completion completion);
  void Deliver(Completion completion, CallbackThread thread);
  void EndFetch(const FetchScript& script);
  bool EndActivation(RequestOutcome outcome);
  void ThrowIfValueReadsFail() const;

  mutable std::mutex mutex_;
  DependencyState dependencies_ = DependencyState::Available;
  FetchScript fetchScript_;
  RequestOutcome activationOutcome_ = RequestOutcome::Completed;
  CallbackThread thread_ = CallbackThread::Caller;
  bool hold_ = false;
  bool failValueReads_ = false;

  FetchReport report_;
  std::optional<ValueList> fetched_;  // fetched and not yet activated
  ValueList active_;

  int dependencyChecks_ = 0;
  int defaultAppTouches_ = 0;
  int fetchCount_ = 0;
  std::optional<engine::TimeSpan> lastMaxCacheAge_;
  int activationCount_ = 0;

  std::deque<Completion> held_;
  std::vector<std::thread> workers_;
  AnalyticsSink sink_;
};

}  // namespace services::firebase
