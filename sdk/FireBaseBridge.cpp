/*
 * Brings up the service client, fetches and activates remote values, and sends analytics events
 * once that is done. Awake starts a chain of completions: dependency check, fetch, activation,
 * copy into the asset and finally the fetch flag. Each completion moves to the main thread and
 * looks the bridge up again through a Ref, since it may have been destroyed meanwhile. Waiting
 * reads and events poll the flag in coroutines. Text events then go straight to the client, while
 * typed events pass through a mutex-guarded outbox that a queued job empties in batches.
 */
#include "sdk/FireBaseBridge.h"

#include <algorithm>
#include <exception>
#include <future>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "sdk/CONSTANT.h"
#include "sdk/MainThreadQueue.h"
#include "services/firebase/FirebaseService.h"

namespace Brix {

using services::firebase::DependencyState;
using services::firebase::FailureReason;
using services::firebase::FetchReport;
using services::firebase::FetchStatus;
using services::firebase::RequestOutcome;

namespace {

std::string Tagged(std::string_view text) {
  return std::string(CONSTANT::Prefix) + std::string(text);
}

}  // namespace

// ---- Start-up, fetch and activation ----

void FireBaseBridge::Awake() {
  Singleton<FireBaseBridge>::Awake();
  engine::Debug::Log(Tagged("==========><color=#00FF00>Firebase start Init!</color><=========="));
  engine::DontDestroyOnLoad(gameObject());
  client_ = services::firebase::FirebaseService::Client();
  // The client may answer on its own threads; its answers come back through the queue, which
  // has to exist before then.
  MainThreadQueue::wkr();
  engine::Ref<FireBaseBridge> self = this;
  // The outer lambda may run on a client thread, so it only carries the Ref and the status along.
  // The bridge itself is looked up and used inside the main-thread job.
  client_->CheckDependencies([self](DependencyState status) {
    ContinueOnMainThread([self, status] {
      if (FireBaseBridge* bridge = self.Get()) bridge->OnDependenciesChecked(status);
    });
  });
}

void FireBaseBridge::ContinueOnMainThread(std::function<void()> job) {
  // A completion that is already on the main thread runs at once, possibly still inside the client
  // call that was given it. Otherwise it waits for the queue, and without a queue it is dropped
  // with a logged error.
  if (engine::IsMainThread()) {
    job();
    return;
  }
  if (MainThreadQueue* queue = MainThreadQueue::wkr()) {
    queue->AddJob(std::move(job));
  } else {
    engine::Debug::LogError(Tagged("==> No MainThreadQueue for a Firebase completion <=="));
  }
}

void FireBaseBridge::OnDependenciesChecked(DependencyState status) {
  // Only this status leads to a fetch. After any other the flag stays 0, so the limited waits run
  // to their time-out and the defaults in the asset stay in use.
  if (status == DependencyState::Available) {
    client_->TouchDefaultApp();
    FetchDataAsync();
    return;
  }
  engine::Debug::LogError(
      Tagged(engine::Format("==> Could not resolve all Firebase dependencies: {0} <==", status)));
}

void FireBaseBridge::FetchDataAsync() {
  engine::Debug::Log("Fetching data...");
  engine::Ref<FireBaseBridge> self = this;
  client_->Fetch(engine::TimeSpan::FromMilliseconds(0), [self](RequestOutcome outcome) {
    ContinueOnMainThread([self, outcome] {
      if (FireBaseBridge* bridge = self.Get()) bridge->OnFetchEnded(outcome);
    });
  });
}

void FireBaseBridge::OnFetchEnded(RequestOutcome outcome) {
  // The outcome of the request only selects a log line. Whether activation follows is decided
  // below by the status the client reports for its last fetch.
  switch (outcome) {
    case RequestOutcome::Canceled:
      engine::Debug::Log(Tagged("==> Fetch canceled. <=="));
      break;
    case RequestOutcome::Faulted:
      engine::Debug::Log(Tagged("==> Fetch encountered an error <=="));
      break;
    case RequestOutcome::Completed:
      engine::Debug::Log(Tagged("==> Fetch completed successfully! <=="));
      break;
  }
  const FetchReport info = client_->LastFetch();
  switch (info.status) {
    case FetchStatus::Success: {
      engine::Ref<FireBaseBridge> self = this;
      // The activation's own outcome is not looked at: OnActivated copies whatever values the
      // client then holds as active.
      client_->Activate([self](RequestOutcome) {
        ContinueOnMainThread([self] {
          if (FireBaseBridge* bridge = self.Get()) bridge->OnActivated();
        });
      });
      break;
    }
    case FetchStatus::Failure:
      if (info.reason == FailureReason::Throttled) {
        engine::Debug::Log(
            Tagged("==> Fetch throttled until " + engine::ToString(info.throttledUntil) + " <=="));
      } else if (info.reason == FailureReason::Error) {
        engine::Debug::Log(Tagged("==> Fetch failed for unknown reason <=="));
      }
      break;
    case FetchStatus::Pending:
      engine::Debug::Log(Tagged("==> Latest Fetch call still pending. <=="));
      break;
  }
}

void FireBaseBridge::OnActivated() {
  // Values are written one by one, so an exception at the third of five keys leaves the first two
  // already replaced in the asset.
  try {
    const FetchReport info = client_->LastFetch();
    const auto values = client_->ActiveValues();
    engine::Debug::Log(Tagged(
        engine::Format("==> Remote data loaded and ready, total {1} keys (last fetch time {0}).<==",
                       info.fetchedAt, values.size())));
    for (const auto& [key, text] : values) {
      engine::Debug::Log(Tagged("==>Fetch " + key + " : " + text + " "));
      Brix_Data().FirebaseRemoteDatas.Set(key, text);
    }
  } catch (...) {
    // The copy broke off: the fetch does not count as done.
    engine::Debug::LogError(Tagged(
        engine::Format("==>: {0}<==", engine::InnermostExceptionText(std::current_exception()))));
    return;
  }
  _isFetchDone.exchange(1);
  _keyConfigs = client_->ActiveKeys();
}

// ---- Remote values ----

Brix::Brix_Data& FireBaseBridge::Brix_Data() {
  // Resources keeps one shared asset per load; asking again follows a reload of the resources.
  _Brix_Data = Brix::Brix_Data::Load();
  // The static pointer keeps the asset alive for the returned reference. A later call may replace
  // that pointer after a reload, so fetch the reference anew instead of storing it.
  return *_Brix_Data;
}

ZebConfigValue FireBaseBridge::GetValueRemote(const std::string& key) {
  const DictRemoteData& remote = Brix_Data().FirebaseRemoteDatas;
  std::string text;
  if (remote.TryGetValue(key, text)) return ZebConfigValue(std::move(text));
  engine::Debug::LogError(Tagged("==> Some how error make data remote key " + key + " not exist!"));
  return ZebConfigValue(std::string("0"));
}

// Polls the flag instead of being signalled. The counter adds the nominal poll length, not
// measured time: 360 steps of 1000 reach the limit of 360000. When the flag is already set, the
// loop is skipped and Done comes back without a delay.
engine::TaskOf<FireBaseBridge::FetchWait> FireBaseBridge::WaitForFetch() {
  engine::Ref<FireBaseBridge> self = this;
  int counter = 0;
  while (_isFetchDone.fetch_add(0) == 0 && counter < kFetchWaitLimitMilliseconds) {
    counter += kFetchPollMilliseconds;
    co_await engine::Tasks::Delay(kFetchPollMilliseconds, true);
    // The bridge may have been destroyed during the delay, so this check has to come before the
    // loop condition reads a member again.
    if (!self) co_return FetchWait::Gone;
  }
  co_return counter >= kFetchWaitLimitMilliseconds ? FetchWait::TimedOut : FetchWait::Done;
}

bool FireBaseBridge::IsKnownKey(const std::string& key) const {
  return std::find(_keyConfigs.begin(), _keyConfigs.end(), key) != _keyConfigs.end();
}

void FireBaseBridge::GetValueRemoteAsync(const std::string& key, ValueCallback waitOnDone) {
  ReadValueAsync(key, std::move(waitOnDone)).Forget();
}

// Key and callback are taken by value because the coroutine outlives the caller's arguments once
// it suspends. The time-out and unknown-key branches log and fall through to the default at the
// end; the success branch answers and returns early.
engine::Task FireBaseBridge::ReadValueAsync(std::string key, ValueCallback waitOnDone) {
  const FetchWait wait = co_await WaitForFetch();
  // The bridge is gone, so the callback is not called and no member may be touched.
  if (wait == FetchWait::Gone) co_return;
  if (wait == FetchWait::TimedOut) {
    engine::Debug::LogError(Tagged(engine::Format(
        "==>Fetch data {0} fail, becuz time out, using default! Check your network please!<==",
        key)));
  } else if (!IsKnownKey(key)) {
    engine::Debug::LogError(
        Tagged(engine::Format("==>Remote dont have key {0} using default value !<==", key)));
  } else {
    // Read from the client, not from the copy in the asset.
    if (waitOnDone) waitOnDone(RemoteConfigValue(client_->ActiveValue(key)));
    co_return;
  }
  // The caller still gets an answer: the default the asset holds.
  if (waitOnDone) waitOnDone(RemoteConfigValue(GetValueRemote(key).StringValue()));
}

// Unlike ReadValueAsync, this never falls back to the asset: a time-out, an unknown key and a
// vanished bridge all give the empty value, and only the first two are logged.
engine::TaskOf<RemoteConfigValue> FireBaseBridge::GetConfigValueRemote(std::string key) {
  const FetchWait wait = co_await WaitForFetch();
  if (wait == FetchWait::Gone) co_return RemoteConfigValue();
  if (wait == FetchWait::TimedOut) {
    engine::Debug::LogError(Tagged(engine::Format(
        "==>Fetch data {0} fail, becuz time out! Check your network please!<==", key)));
    co_return RemoteConfigValue();
  }
  if (!IsKnownKey(key)) {
    engine::Debug::LogError(Tagged(engine::Format("==>Remote dont have key {0} !<==", key)));
    co_return RemoteConfigValue();
  }
  co_return RemoteConfigValue(client_->ActiveValue(key));
}

RemoteConfigValue FireBaseBridge::GetConfigValueRemoteAsync(const std::string& key) {
  if (engine::IsMainThread()) {
    // The wait runs on the main thread's frames: blocking it would never end.
    engine::Debug::LogError(
        Tagged("==>GetConfigValueRemoteAsync " + key + " called on the main thread!<=="));
    return RemoteConfigValue();
  }
  MainThreadQueue* queue = MainThreadQueue::wkr();
  if (!queue) return RemoteConfigValue();
  // A std::promise cannot be copied; holding it through a shared_ptr keeps the job's lambda
  // copyable and lets ForwardConfigValue share it.
  auto result = std::make_shared<std::promise<RemoteConfigValue>>();
  // The future has to be taken before the promise is moved into the job, which leaves the local
  // pointer empty.
  std::future<RemoteConfigValue> answer = result->get_future();
  engine::Ref<FireBaseBridge> self = this;
  // Only the job holds the promise: if the job or the wait is dropped, the future breaks
  // instead of blocking for ever.
  queue->AddJob([self, key, result = std::move(result)] {
    if (FireBaseBridge* bridge = self.Get()) bridge->ForwardConfigValue(key, result).Forget();
  });
  try {
    // Blocks until ForwardConfigValue sets the value. If the promise is destroyed unset, get
    // throws future_error and the caller receives the empty value.
    return answer.get();
  } catch (const std::future_error&) {
    return RemoteConfigValue();  // the bridge or the wait went away first
  }
}

engine::Task FireBaseBridge::ForwardConfigValue(
    std::string key, std::shared_ptr<std::promise<RemoteConfigValue>> result) {
  RemoteConfigValue value;
  // An exception is logged and swallowed here so that set_value below is still reached; the
  // blocked thread then gets the empty value.
  try {
    value = co_await GetConfigValueRemote(std::move(key));
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
  }
  result->set_value(std::move(value));
}

void FireBaseBridge::OnInitDone(std::function<void()> callback) {
  WaitForInit(std::move(callback)).Forget();
}

engine::Task FireBaseBridge::WaitForInit(std::function<void()> callback) {
  engine::Ref<FireBaseBridge> self = this;
  // Has no time limit, unlike WaitForFetch: the callback stays pending until the flag is set or
  // the bridge is gone. Even when the flag is already set, the callback goes through the queue and
  // does not run inside OnInitDone.
  while (_isFetchDone.fetch_add(0) == 0) {
    co_await engine::Tasks::Delay(kInitPollMilliseconds, true);
    if (!self) co_return;
  }
  MainThreadQueue::wkr()->AddJob(std::move(callback));
}

// ---- Analytics ----

void FireBaseBridge::Update() {
  // Counts frame time only between LogLevelStart and LogLevelEnd.
  if (_isLevelPlaying) _timePlay += engine::Time::deltaTime();
}

// Works byte by byte with explicit ASCII ranges, so each byte of a multi-byte UTF-8 character is
// removed. "Level 1: boss!" becomes "Level_1_boss", and a text of removed characters alone becomes
// empty.
std::string FireBaseBridge::Checker(std::string_view str) {
  std::string clean;
  clean.reserve(str.size());
  for (char c : str) {
    if (c == ' ') c = '_';
    const bool kept = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '_' || c == '+' || c == '-';
    if (kept) clean += c;
  }
  return clean;
}

void FireBaseBridge::LogEventWithOneParam(const std::string& eventName) {
  engine::Debug::Log(Tagged("==> LogEvent " + eventName + " <=="));
  SendTextEvent(eventName, EventTable{{"value", "1"}}).Forget();
}

void FireBaseBridge::LogEventWithParameterAsync(const std::string& event_name, EventTable table) {
  engine::Debug::Log(Tagged(" ==> call LogEventWithParameter " + event_name));
  SendTextEvent(event_name, std::move(table)).Forget();
}

void FireBaseBridge::LogEventWithParameterAsync(const std::string& event_name,
                                                std::vector<Parameter> parameters) {
  SendTyped(event_name, parameters);
}

void FireBaseBridge::SendTyped(std::string_view eventName,
                               const std::vector<Parameter>& parameters) {
  // On the direct path PostTyped copies the list before returning; on the other, SendTypedEvent
  // owns a copy in its coroutine frame. Either way the caller may reuse its list as soon as this
  // returns.
  if (_isFetchDone.load() != 0 && _typedWaiting == 0) {
    PostTyped(eventName, parameters);
    return;
  }
  SendTypedEvent(std::string(eventName), parameters).Forget();
}

void FireBaseBridge::PostTyped(std::string_view eventName,
                               const std::vector<Parameter>& parameters) {
  bool post = false;
  {
    std::lock_guard lock(_outboxMutex);
    // _outboxCount, not size(), tells how many slots are in use. After a batch of three is drained
    // the vector can still hold three slots with a count of 0, and the next three events overwrite
    // them.
    if (_outboxCount == _outbox.size()) _outbox.emplace_back();
    PendingEvent& slot = _outbox[_outboxCount++];
    slot.name.assign(eventName);
    slot.parameters = parameters;
    // Only the first event of a batch posts a job: three events before the drain share one. The
    // job is added after the lock is released, so the outbox mutex is not held during the call to
    // the queue.
    post = !_drainPosted;
    _drainPosted = true;
  }
  if (!post) return;
  engine::Ref<FireBaseBridge> self = this;
  MainThreadQueue::wkr()->AddJob([self] {
    if (FireBaseBridge* bridge = self.Get()) bridge->DrainOutbox();
  });
}

void FireBaseBridge::DrainOutbox() {
  size_t count = 0;
  {
    std::lock_guard lock(_outboxMutex);
    // Swap, count and _drainPosted change under one lock. An event posted afterwards therefore
    // lands in the new outbox, sees the flag cleared and posts its own drain job.
    _outbox.swap(_sending);
    count = _outboxCount;
    _outboxCount = 0;
    _drainPosted = false;
  }
  // Runs to count because slots beyond it hold old events. The mutex is free here, so other
  // threads can post while the client is called.
  for (size_t i = 0; i < count; ++i) client_->LogEvent(_sending[i].name, _sending[i].parameters);
  // Back to the outbox's storage, keeping both sets of slots.
  std::lock_guard lock(_outboxMutex);
  // Skipped when events arrived during sending: they lie in the present outbox, and the swap would
  // move them away from the slots _outboxCount refers to.
  if (_outboxCount == 0) _outbox.swap(_sending);
}

// A drain job still in the queue will find no bridge later, so the remaining events are sent here.
void FireBaseBridge::OnDestroy() { DrainOutbox(); }

engine::Task FireBaseBridge::SendTextEvent(std::string eventName, EventTable table) {
  engine::Debug::Log(Tagged(" ==> call LogEventWithParameter async " + eventName));
  const FetchWait wait = co_await WaitForFetch();
  if (wait == FetchWait::Gone) co_return;
  if (wait == FetchWait::TimedOut) {
    engine::Debug::LogError(Tagged(engine::Format(
        "==> Logevent {0} fail, becuz time out! Check your network please!<==", eventName)));
    co_return;
  }
  // Checked only after the wait, so an empty table is reported once the fetch is done.
  if (table.empty()) {
    engine::Debug::LogError(
        Tagged(" ==> call LogEventWithParameter but hash null or count = 0 " + eventName));
    co_return;
  }
  std::vector<Parameter> parameters;
  parameters.reserve(table.size());
  for (const auto& [key, value] : table) {
    // Parameters are collected first and sent together at the end, so one entry without text drops
    // the whole event and no partial event goes out.
    if (!key.text() || !value.text()) {
      // An entry without a text form: the event is not sent.
      engine::Debug::LogError(Tagged(" ==> call LogEventWithParameter but an entry has no value " +
                                     eventName + " (key " + key.text().value_or("null") + ")"));
      co_return;
    }
    std::string name = Checker(*key.text());
    std::string text = Checker(*value.text());
    engine::Debug::Log(
        Tagged("==> LogEvent " + eventName + "- Key = " + name + " -  Value =" + text + " <=="));
    parameters.emplace_back(std::move(name), std::move(text));
  }
  // Only keys and values went through Checker; the event name is sent as given. This call bypasses
  // the outbox.
  client_->LogEvent(eventName, parameters);
}

engine::Task FireBaseBridge::SendTypedEvent(std::string eventName,
                                            std::vector<Parameter> parameters) {
  engine::Ref<FireBaseBridge> self = this;
  ++_typedWaiting;
  const FetchWait wait = co_await WaitForFetch();
  // _typedWaiting belongs to the bridge, so it may be lowered only after this check; when the
  // bridge is gone, the counter is gone with it.
  if (wait == FetchWait::Gone || !self) co_return;
  --_typedWaiting;
  if (wait == FetchWait::TimedOut) {
    engine::Debug::LogError(Tagged(engine::Format(
        "==>Logevent {0} fail, becuz time out! Check your network please!<==", eventName)));
    co_return;
  }
  PostTyped(eventName, parameters);
}

void FireBaseBridge::LogLevelStart(int levelID, int worldID) {
  _isLevelPlaying = true;
  _timePlay = 0;
  // Kept in a member because level_end sends this same start moment again, not the time of the
  // end.
  _timeStamp = engine::WallClock::UnixSeconds();
  _current_level = levelID;
  _current_worldID = worldID;
  _levelParameters.clear();
  _levelParameters.emplace_back("level", levelID);
  _levelParameters.emplace_back("world_id", worldID);
  _levelParameters.emplace_back("time_stamp", _timeStamp);
  // World 2, level 5 gives "2_5".
  _levelParameters.emplace_back("play_mode", engine::Format("{0}_{1}", worldID, levelID));
  SendTyped("level_start", _levelParameters);
}

void FireBaseBridge::LogLevelEnd(int levelID, LevelState isWin, int worldID) {
  // Stops the count in Update; _timePlay keeps its total until the next LogLevelStart resets it.
  _isLevelPlaying = false;
  _levelParameters.clear();
  _levelParameters.emplace_back("level", levelID);
  _levelParameters.emplace_back("status", engine::EnumName(isWin));
  _levelParameters.emplace_back("world_id", worldID);
  _levelParameters.emplace_back("time_play", static_cast<double>(_timePlay));
  _levelParameters.emplace_back("time_stamp", _timeStamp);
  _levelParameters.emplace_back("success", isWin == LevelState::win ? "true" : "false");
  _levelParameters.emplace_back("play_mode", engine::Format("{0}_{1}", worldID, levelID));
  // Compares with the level last passed to LogLevelStart: after a start of 4, an end of 4 sends
  // "none" and an end of 7 sends "7_not_start!".
  _levelParameters.emplace_back("error", levelID == _current_level
                                             ? std::string("none")
                                             : engine::Format("{0}_not_start!", levelID));
  SendTyped("level_end", _levelParameters);
}

}  // namespace Brix
