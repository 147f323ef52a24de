/*
 * Answers client requests from scripted state. A request counts itself and copies its script under
 * mutex_, then wraps its ending in a completion; Complete queues that while hold_ is set, or
 * passes it to Deliver, which runs it on the calling thread or a new one. A successful fetch fills
 * fetched_, and activation moves that to active_, where the value readers look. Completions run
 * without mutex_ held, because the fetch and activation endings lock it and callbacks may call
 * back in.
 */
#include "services/firebase/FirebaseBackend.h"

#include <stdexcept>

namespace services::firebase {

// Fetch and activation completions capture this, so the workers must end before the members are
// destroyed. Completions still held are dropped uncalled.
FirebaseBackend::~FirebaseBackend() { JoinWorkers(); }

void FirebaseBackend::ScriptDependencies(DependencyState state) {
  std::lock_guard lock(mutex_);
  dependencies_ = state;
}

void FirebaseBackend::ScriptFetch(FetchScript script) {
  std::lock_guard lock(mutex_);
  fetchScript_ = std::move(script);
}

void FirebaseBackend::ScriptActivation(RequestOutcome outcome) {
  std::lock_guard lock(mutex_);
  activationOutcome_ = outcome;
}

void FirebaseBackend::CallBackOn(CallbackThread thread) {
  std::lock_guard lock(mutex_);
  thread_ = thread;
}

void FirebaseBackend::HoldRequests(bool hold) {
  std::lock_guard lock(mutex_);
  hold_ = hold;
}

void FirebaseBackend::FailValueReads(bool fail) {
  std::lock_guard lock(mutex_);
  failValueReads_ = fail;
}

void FirebaseBackend::ReleaseHeld() {
  std::deque<Completion> released;
  CallbackThread thread;
  {
    std::lock_guard lock(mutex_);
    // Emptying held_ before anything runs lets the completions below queue new requests without
    // changing the container being looped over. The thread is the one scripted at release, not at
    // request.
    released.swap(held_);
    thread = thread_;
  }
  for (Completion& completion : released) Deliver(std::move(completion), thread);
}

size_t FirebaseBackend::HeldCount() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

void FirebaseBackend::JoinWorkers() {
  // Loops because a completion on a worker may make another request and so start another worker.
  // Joining happens outside the lock, which those completions may need in order to finish.
  for (;;) {
    std::vector<std::thread> finishing;
    {
      std::lock_guard lock(mutex_);
      finishing.swap(workers_);
    }
    if (finishing.empty()) return;
    for (std::thread& worker : finishing) worker.join();
  }
}

int FirebaseBackend::DependencyChecks() const {
  std::lock_guard lock(mutex_);
  return dependencyChecks_;
}

int FirebaseBackend::DefaultAppTouches() const {
  std::lock_guard lock(mutex_);
  return defaultAppTouches_;
}

int FirebaseBackend::FetchCount() const {
  std::lock_guard lock(mutex_);
  return fetchCount_;
}

std::optional<engine::TimeSpan> FirebaseBackend::LastMaxCacheAge() const {
  std::lock_guard lock(mutex_);
  return lastMaxCacheAge_;
}

int FirebaseBackend::ActivationCount() const {
  std::lock_guard lock(mutex_);
  return activationCount_;
}

void FirebaseBackend::CheckDependencies(DependencyCallback done) {
  DependencyState state;
  {
    std::lock_guard lock(mutex_);
    ++dependencyChecks_;
    state = dependencies_;
  }
  Complete([done = std::move(done), state] {
    if (done) done(state);
  });
}

void FirebaseBackend::TouchDefaultApp() {
  std::lock_guard lock(mutex_);
  ++defaultAppTouches_;
}

void FirebaseBackend::Fetch(engine::TimeSpan maxCacheAge, RequestCallback done) {
  FetchScript script;
  {
    std::lock_guard lock(mutex_);
    ++fetchCount_;
    lastMaxCacheAge_ = maxCacheAge;
    // The ending is fixed at request time: a later ScriptFetch does not change a fetch that is
    // already held.
    script = fetchScript_;
    report_.status = FetchStatus::Pending;
    report_.reason = FailureReason::None;
    report_.fetchedAt = engine::WallClock::UtcNow();
  }
  Complete([this, done = std::move(done), script = std::move(script)] {
    // Runs before the callback, so that done can read LastFetch or call Activate and find this
    // fetch's result.
    EndFetch(script);
    if (done) done(script.outcome);
  });
}

void FirebaseBackend::EndFetch(const FetchScript& script) {
  std::lock_guard lock(mutex_);
  report_.status = script.status;
  report_.reason = script.status == FetchStatus::Failure ? script.reason : FailureReason::None;
  report_.throttledUntil = script.throttledUntil;
  // The status alone decides this; the outcome goes only to the callback. With another status, an
  // earlier fetch that was not yet activated stays ready.
  if (script.status == FetchStatus::Success) fetched_ = script.values;
}

FetchReport FirebaseBackend::LastFetch() const {
  std::lock_guard lock(mutex_);
  return report_;
}

void FirebaseBackend::Activate(RequestCallback done) {
  RequestOutcome outcome;
  {
    std::lock_guard lock(mutex_);
    ++activationCount_;
    outcome = activationOutcome_;
  }
  Complete([this, done = std::move(done), outcome] {
    EndActivation(outcome);
    if (done) done(outcome);
  });
}

bool FirebaseBackend::EndActivation(RequestOutcome outcome) {
  std::lock_guard lock(mutex_);
  // A second activation without a new fetch finds fetched_ empty and leaves active_ as it was; the
  // callback gets the scripted outcome either way.
  if (outcome != RequestOutcome::Completed || !fetched_) return false;
  active_ = std::move(*fetched_);
  fetched_.reset();
  return true;
}

// The caller must already hold mutex_; locking it again here would deadlock, as std::mutex is not
// recursive.
void FirebaseBackend::ThrowIfValueReadsFail() const {
  if (failValueReads_) throw std::runtime_error("remote value store unreadable");
}

FirebaseClient::ValueList FirebaseBackend::ActiveValues() const {
  std::lock_guard lock(mutex_);
  ThrowIfValueReadsFail();
  return active_;
}

std::vector<std::string> FirebaseBackend::ActiveKeys() const {
  std::lock_guard lock(mutex_);
  ThrowIfValueReadsFail();
  std::vector<std::string> keys;
  keys.reserve(active_.size());
  for (const auto& [key, text] : active_) keys.push_back(key);
  return keys;
}

std::optional<std::string> FirebaseBackend::ActiveValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  ThrowIfValueReadsFail();
  for (const auto& [activeKey, text] : active_) {
    if (activeKey == key) return text;
  }
  return std::nullopt;
}

void FirebaseBackend::LogEvent(std::string_view name,
                               const std::vector<AnalyticsParameter>& parameters) {
  sink_.Record(name, parameters);
}

void FirebaseBackend::Complete(Completion completion) {
  CallbackThread thread;
  {
    std::lock_guard lock(mutex_);
    if (hold_) {
      held_.push_back(std::move(completion));
      return;
    }
    thread = thread_;
  }
  Deliver(std::move(completion), thread);
}

void FirebaseBackend::Deliver(Completion completion, CallbackThread thread) {
  if (thread == CallbackThread::Caller) {
    completion();
    return;
  }
  // Guards workers_ against a concurrent JoinWorkers swap. The new thread may start at once and
  // wait for this lock until the function returns.
  std::lock_guard lock(mutex_);
  workers_.emplace_back(std::move(completion));
}

}  // namespace services::firebase
