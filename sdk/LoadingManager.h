#pragma once
// The loading screen shown while the app starts: a bar that fills from 0 to 100 over a maximum
// time, its percentage and version labels, and numbered done-conditions. When every condition is
// done the bar stops waiting and fills the rest in 0.2 s; when it reaches 100 the screen hides
// and the done-callbacks receive the condition flags, each once, in the order they were added.
// Conditions are marked directly or by a predicate polled every 500 ms.
//
// Main thread only. The waits are polls of 500 ms of real time that never block a frame; they end
// with the component.

#include <functional>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/Singleton.h"

namespace Brix {

class LoadingManager : public Singleton<LoadingManager> {
 public:
  using DoneCallback = std::function<void(const std::vector<bool>&)>;
  using Predicate = std::function<bool()>;

  static constexpr float kDefaultMaxTimeLoading = 5.0f;
  // The time the bar takes for the rest of its way once loading is stopped.
  static constexpr float kFinishSeconds = 0.2f;
  static constexpr float kBarMaximum = 100.0f;
  // From this value on a run counts as ending: a condition marked then is ignored.
  static constexpr float kEndingValue = 99.0f;
  static constexpr int kPollMilliseconds = 500;
  // A polled condition counts this long after its predicate first holds.
  static constexpr int kConditionGraceMilliseconds = 1500;
  // A polled condition counts at the latest after this long; a callback waits at most this long
  // for a run to start.
  static constexpr int kWaitLimitMilliseconds = 240000;

  // Authored: seconds the bar takes from 0 to 100 (positive), and the conditions of the next run.
  float _maxTimeLoading = kDefaultMaxTimeLoading;
  int _numberCondition = 0;
  // Authored screen parts: the screen shown while loading, the bar, the percentage, the version.
  engine::Ref<engine::GameObject> _loadingPopUp;
  engine::Ref<engine::Slider> _loading;
  engine::Ref<engine::Text> _loadingText;
  engine::Ref<engine::Text> _versionText;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // A time of 0 or below (or not finite) is refused with a logged error; the old one stays.
  LoadingManager* SetMaxTimeLoading(float maxTime);
  LoadingManager* Init(int numberCondition, DoneCallback onDone);
  // Starts a run from 0 with fresh flags; onDone replaces the callbacks of any earlier run.
  LoadingManager* Init(DoneCallback onDone);
  // Marks condition id once a run is in progress (waiting for one in 500 ms steps).
  LoadingManager* DoneCondition(int id);
  // Marks condition id 1.5 s after the predicate first holds during a run, or once it throws,
  // or at the latest about 240 s after the call.
  LoadingManager* DoneConditionSelf(int id, Predicate predicate);
  // Lets the bar fill the rest in 0.2 s; again while it does so changes nothing.
  void StopLoading();
  // After a run: calls callback at once with the final flags. During a run (or once one starts):
  // callback is called when the bar reaches 100, after the earlier ones.
  LoadingManager* AddOnDoneLoadingAsync(DoneCallback callback);

  bool isLoadingStart() const { return _isLoadingStart; }
  bool isStopping() const { return _isStopping; }
  const std::vector<bool>& conditionDone() const { return _conditionDone; }

 private:
  void OnLoadingValueChanged(float value);
  void MarkCondition(int id);
  void ShowPercent();
  void SetPopUpShown(bool shown);
  // Each callback guarded: one that throws is logged and the rest still run.
  static void CallDone(const std::vector<DoneCallback>& callbacks, const std::vector<bool>& flags);
  engine::Task MarkWhenLoading(int id, engine::CancellationToken token);
  engine::Task PollCondition(int id, Predicate predicate, engine::CancellationToken token);
  engine::Task AddWhenLoading(DoneCallback callback, engine::CancellationToken token);

  std::vector<bool> _conditionDone;
  std::vector<DoneCallback> _onDone;
  float _loadingMaxvalue = 0.0f;
  bool _isLoadingStart = false;
  // The run is filling its rest in kFinishSeconds.
  bool _isStopping = false;
  // A run has ended and no other has started since.
  bool _isRunOver = false;
  engine::CancellationTokenSource _waits;
};

}  // namespace Brix
