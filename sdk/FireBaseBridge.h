#pragma once
// The SDK's bridge to remote configuration and analytics, a singleton that lives for the whole
// run. When it comes up it checks the service client, fetches once, activates and copies every
// fetched value over the defaults in the shared Brix_Data asset; a flag then tells every wait of
// the bridge that the fetch is done. Analytics events are held until then (or dropped when the
// wait times out) and go to the service as text parameters (sanitised) or as typed parameters.
//
// Everything but GetConfigValueRemoteAsync and the fetch flag is for the main thread. Client
// completions that arrive on another thread come back through the MainThreadQueue.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "sdk/AdEnums.h"
#include "sdk/Brix_Data.h"
#include "sdk/RemoteConfigValue.h"
#include "sdk/Singleton.h"
#include "sdk/TableText.h"
#include "sdk/ZebConfigValue.h"
#include "services/firebase/AnalyticsParameter.h"
#include "services/firebase/FirebaseClient.h"

namespace Brix {

class FireBaseBridge : public Singleton<FireBaseBridge> {
 public:
  using Parameter = services::firebase::AnalyticsParameter;
  using ValueCallback = std::function<void(RemoteConfigValue)>;

  // The wait on the fetch: one poll a second (real time), 360 polls at most.
  static constexpr int kFetchPollMilliseconds = 1000;
  static constexpr int kFetchWaitLimitMilliseconds = 360000;
  static constexpr int kInitPollMilliseconds = 100;

  FireBaseBridge() = default;

  void Awake() override;
  void Update() override;
  // Typed events still waiting for the queue's drain are sent before the bridge goes.
  void OnDestroy() override;

  // Remote configuration.

  // The value in Brix_Data's remote map; "0" (after a logged error) for a key not in it. Never
  // waits and never touches the service; does not bring the bridge up.
  static ZebConfigValue GetValueRemote(const std::string& key);
  // Waits for the fetch, then calls `waitOnDone` with the service's value of the key; on a
  // time-out or a key the service does not have, with the default from Brix_Data (after a logged
  // error). Inside the call when the fetch is already done.
  void GetValueRemoteAsync(const std::string& key, ValueCallback waitOnDone);
  // The same wait; the service's value, or the empty value after a logged error.
  engine::TaskOf<RemoteConfigValue> GetConfigValueRemote(std::string key);
  // GetConfigValueRemote, blocking the calling thread until it ends. Only from a thread other
  // than the main one, whose frames run the wait.
  RemoteConfigValue GetConfigValueRemoteAsync(const std::string& key);
  // Posts `callback` to the MainThreadQueue once the fetch is done (polled every 100 ms).
  void OnInitDone(std::function<void()> callback);
  void FetchDataAsync();

  bool isFetchDOne() const { return _isFetchDone.load() == 1; }
  const std::vector<std::string>& keyConfigs() const { return _keyConfigs; }
  // The shared SDK configuration asset.
  static Brix::Brix_Data& Brix_Data();

  // Analytics.

  // The event with one text parameter "value" = "1".
  void LogEventWithOneParam(const std::string& eventName);
  // Text path: every key and value sent as sanitised text, in table order.
  void LogEventWithParameterAsync(const std::string& event_name, EventTable table);
  // Typed path: the parameters unchanged, sent from the main thread.
  void LogEventWithParameterAsync(const std::string& event_name, std::vector<Parameter> parameters);
  // Spaces become "_"; everything but ASCII letters, digits, "_", "+" and "-" is removed.
  static std::string Checker(std::string_view str);
  void LogLevelStart(int levelID, int worldID);
  void LogLevelEnd(int levelID, LevelState isWin, int worldID);
  int CurrentLevel() const { return _current_level; }
  int CurrentWorldID() const { return _current_worldID; }

 private:
  enum class FetchWait { Done, TimedOut, Gone };

  static void ContinueOnMainThread(std::function<void()> job);

  void OnDependenciesChecked(services::firebase::DependencyState status);
  void OnFetchEnded(services::firebase::RequestOutcome outcome);
  void OnActivated();

  engine::TaskOf<FetchWait> WaitForFetch();
  engine::Task ReadValueAsync(std::string key, ValueCallback waitOnDone);
  engine::Task ForwardConfigValue(std::string key,
                                  std::shared_ptr<std::promise<RemoteConfigValue>> result);
  engine::Task WaitForInit(std::function<void()> callback);
  engine::Task SendTextEvent(std::string eventName, EventTable table);
  engine::Task SendTypedEvent(std::string eventName, std::vector<Parameter> parameters);
  // Typed path without an owned copy: straight to the outbox once the fetch is done and no
  // earlier typed event still waits for it (so events keep their order), else through
  // SendTypedEvent.
  void SendTyped(std::string_view eventName, const std::vector<Parameter>& parameters);
  // Copies the event into a reused outbox slot and posts one drain job per batch. Any thread.
  void PostTyped(std::string_view eventName, const std::vector<Parameter>& parameters);
  // Sends every event in the outbox, in the order they were posted. Main thread.
  void DrainOutbox();
  bool IsKnownKey(const std::string& key) const;

  std::atomic<int32_t> _isFetchDone{0};
  static inline std::shared_ptr<Brix::Brix_Data> _Brix_Data;
  std::vector<std::string> _keyConfigs;
  float _timePlay = 0;
  bool _isLevelPlaying = false;
  int64_t _timeStamp = 0;
  int32_t _current_level = 0;
  int32_t _current_worldID = 0;

  std::shared_ptr<services::firebase::FirebaseClient> client_;

  // Typed events on their way to the main thread. Slots are reused, so sending an event after
  // the first few allocates nothing.
  struct PendingEvent {
    std::string name;
    std::vector<Parameter> parameters;
  };
  std::mutex _outboxMutex;
  std::vector<PendingEvent> _outbox;
  size_t _outboxCount = 0;
  bool _drainPosted = false;
  // The drain sends from here, so posting may go on meanwhile.
  std::vector<PendingEvent> _sending;
  // Typed events waiting in SendTypedEvent for the fetch. Main thread.
  int _typedWaiting = 0;
  // Scratch parameter list of the level events.
  std::vector<Parameter> _levelParameters;
};

}  // namespace Brix
