/*
 * Runs a timed progress bar and ends it early once the expected conditions are reported. Init
 * resets the bar and flags and hooks OnLoadingValueChanged to the bar; Update then moves the bar
 * each frame, and the bar's own change event ends the run. Conditions arrive through coroutines
 * that wait for _isLoadingStart, after which MarkCondition records them and calls StopLoading when
 * none is left. _isLoadingStart and _isRunOver together decide whether an added callback is
 * queued, called at once or made to wait.
 */
#include "sdk/LoadingManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "sdk/CONSTANT.h"

namespace Brix {
namespace {

std::string Tagged(std::string_view text) { return std::string(CONSTANT::Prefix).append(text); }

// Update divides by this time, so zero, negative, infinite and NaN values are all refused.
bool IsValidMaxTime(float maxTime) { return std::isfinite(maxTime) && maxTime > 0.0f; }

}  // namespace

void LoadingManager::Awake() {
  Singleton::Awake();
  if (_instant.Get() != this) return;  // a second manager: its object is going
  if (!IsValidMaxTime(_maxTimeLoading)) {
    engine::Debug::LogError(Tagged(engine::Format(
        "==> Authored time loading {0} is not above 0, using {1} s <==", _maxTimeLoading,
        kDefaultMaxTimeLoading)));
    _maxTimeLoading = kDefaultMaxTimeLoading;
  }
  if (!_loading) {
    // The runs, their conditions and callbacks still work; nothing is shown.
    engine::Debug::LogWarning(
        Tagged("==> LoadingManager on " + gameObject()->name() + " has no loading bar <=="));
    _loading = gameObject()->AddComponent<engine::Slider>();
  }
  if (engine::Text* version = _versionText.Get()) {
    version->text = "Version <color=red>" + engine::Application::version() + "</color>";
  }
  engine::DontDestroyOnLoad(gameObject());
}

// The waiting coroutines use this component's members, so they must not resume once it is gone.
void LoadingManager::OnDestroy() { _waits.Cancel(); }

void LoadingManager::Update() {
  engine::Slider* bar = _loading.Get();
  if (!bar) return;
  const float duration = _isStopping ? kFinishSeconds : _maxTimeLoading;
  // Adds the span's share of the elapsed time. A 5 s run with a 0.02 s frame gains 100 * 0.02 / 5
  // = 0.4. Stopped at 40, the span is 60 and the same frame gains 60 * 0.02 / 0.2 = 6, so about
  // ten frames finish it.
  bar->set_value(bar->value() + _loadingMaxvalue * engine::Time::deltaTime() / duration);
  ShowPercent();
}

void LoadingManager::ShowPercent() {
  engine::Text* label = _loadingText.Get();
  const engine::Slider* bar = _loading.Get();
  if (!label || !bar) return;
  label->text.clear();  // keeps its storage: no allocation per frame
  engine::AppendFormat(label->text, "{0:0.0}%", bar->value());
}

void LoadingManager::SetPopUpShown(bool shown) {
  if (engine::GameObject* popUp = _loadingPopUp.Get()) popUp->SetActive(shown);
}

LoadingManager* LoadingManager::SetMaxTimeLoading(float maxTime) {
  if (!IsValidMaxTime(maxTime)) {
    engine::Debug::LogError(Tagged(engine::Format(
        "==> Time loading must be above 0, got {0}; keeping {1} s <==", maxTime, _maxTimeLoading)));
    return this;
  }
  _maxTimeLoading = maxTime;
  return this;
}

LoadingManager* LoadingManager::Init(int numberCondition, DoneCallback onDone) {
  if (numberCondition < 0) {
    engine::Debug::LogError(Tagged(
        engine::Format("==> Number of condition {0} is below 0, using 0 <==", numberCondition)));
    numberCondition = 0;
  }
  // The number is kept, so a later Init with only a callback expects as many conditions again.
  _numberCondition = numberCondition;
  return Init(std::move(onDone));
}

LoadingManager* LoadingManager::Init(DoneCallback onDone) {
  // Only a hint in the log: the run still starts with the short time.
  if (_maxTimeLoading <= kFinishSeconds) {
    engine::Debug::Log(Tagged(
        "==><color=yellow>Your time loading is to fast! You should call SetMaxTimeLoading "
        "first!</color><=="));
  }
  engine::Debug::Log(Tagged("==>Loading Start!<=="));
  _conditionDone.assign(static_cast<size_t>(std::max(0, _numberCondition)), false);
  if (!_loading) _loading = gameObject()->AddComponent<engine::Slider>();
  engine::Slider* bar = _loading.Get();
  bar->set_maxValue(kBarMaximum);
  _loadingMaxvalue = bar->maxValue();
  bar->set_value(0.0f);
  // Without this, restarting during a run would leave two listeners on the bar.
  bar->onValueChanged.Clear();
  _onDone.clear();
  if (onDone) _onDone.push_back(std::move(onDone));
  bar->onValueChanged.Add(
      engine::Delegate<void(float)>::Of<&LoadingManager::OnLoadingValueChanged>(this));
  _isStopping = false;
  _isRunOver = false;
  SetPopUpShown(true);
  _isLoadingStart = true;
  ShowPercent();
  return this;
}

void LoadingManager::OnLoadingValueChanged(float value) {
  // The exact comparison counts on the bar stopping at the maxValue set in Init. Smaller changes
  // pass through here every frame and are ignored.
  if (value != kBarMaximum) return;
  engine::Debug::Log(Tagged("==>Loading Done!<=="));
  SetPopUpShown(false);
  _isLoadingStart = false;
  _isStopping = false;
  _isRunOver = true;
  // Cleared before the callbacks run, so that a callback starting a new run keeps its listener.
  if (engine::Slider* bar = _loading.Get()) bar->onValueChanged.Clear();
  const std::vector<DoneCallback> callbacks = std::exchange(_onDone, {});
  // Copied because a callback may call Init, which reassigns _conditionDone while later callbacks
  // still need the finished run's flags.
  const std::vector<bool> flags = _conditionDone;
  CallDone(callbacks, flags);
}

void LoadingManager::CallDone(const std::vector<DoneCallback>& callbacks,
                              const std::vector<bool>& flags) {
  for (const DoneCallback& callback : callbacks) {
    if (!callback) continue;
    try {
      callback(flags);
    } catch (...) {
      engine::Debug::LogError(
          Tagged("==> callback ondone loading error: " +
                 engine::InnermostExceptionText(std::current_exception()) + " <=="));
    }
  }
}

void LoadingManager::StopLoading() {
  if (_isStopping) return;
  if (!_isLoadingStart) {
    engine::Debug::LogWarning(Tagged("==> No loading in progress to stop <=="));
    return;
  }
  engine::Debug::Log(Tagged("==> <color=red>Force stop loading!</color> <=="));
  const engine::Slider* bar = _loading.Get();
  // The span becomes the distance left, which Update now spreads over kFinishSeconds. It is taken
  // once, which is why a repeated call returns early above.
  _loadingMaxvalue = bar ? bar->maxValue() - bar->value() : 0.0f;
  _isStopping = true;
}

LoadingManager* LoadingManager::DoneCondition(int id) {
  MarkWhenLoading(id, _waits.Token()).Forget();
  return this;
}

// This wait has no time limit; it ends when a run starts or the token is cancelled.
engine::Task LoadingManager::MarkWhenLoading(int id, engine::CancellationToken token) {
  while (!_isLoadingStart) co_await engine::Tasks::Delay(kPollMilliseconds, true, token);
  MarkCondition(id);
}

void LoadingManager::MarkCondition(int id) {
  // With zero conditions the flags are empty and any id is refused, so such a run ends by time or
  // by a direct StopLoading.
  if (id < 0 || id >= static_cast<int>(_conditionDone.size())) {
    engine::Debug::LogError(
        Tagged("==> ID condition not exist, check number of conditon on inspector! <=="));
    return;
  }
  const engine::Slider* bar = _loading.Get();
  // The flag stays false in this case, and the done-callbacks see it so.
  if (bar && bar->value() >= kEndingValue) {
    engine::Debug::LogWarning(Tagged("==> Loading already stop, maybe check your game flow! <=="));
    return;
  }
  _conditionDone[static_cast<size_t>(id)] = true;
  // Marking the same id twice is harmless: the flag is already true, and StopLoading ignores a
  // second call.
  if (std::find(_conditionDone.begin(), _conditionDone.end(), false) != _conditionDone.end()) {
    return;
  }
  engine::Debug::Log(Tagged("==> All condition is done! stop loading! <=="));
  StopLoading();
}

LoadingManager* LoadingManager::DoneConditionSelf(int id, Predicate predicate) {
  PollCondition(id, std::move(predicate), _waits.Token()).Forget();
  return this;
}

engine::Task LoadingManager::PollCondition(int id, Predicate predicate,
                                           engine::CancellationToken token) {
  int waited = 0;
  while (true) {
    co_await engine::Tasks::Delay(kPollMilliseconds, true, token);
    waited += kPollMilliseconds;
    // Time before a run starts counts too. The limit is passed on poll 481, when waited reaches
    // 240500.
    if (waited > kWaitLimitMilliseconds) break;
    if (!_isLoadingStart) continue;
    bool holds = false;
    try {
      holds = predicate();
    } catch (...) {
      engine::Debug::LogError(
          Tagged("==> Error on invoke predicate waitSelfDoneCondition, error: " +
                 engine::InnermostExceptionText(std::current_exception()) + "! <=="));
      // A throwing predicate, including an empty one, counts as done, so it cannot hold the bar
      // back until the limit.
      break;
    }
    if (holds) break;
  }
  co_await engine::Tasks::Delay(kConditionGraceMilliseconds, true, token);
  // The run may have ended during the grace time; the mark then waits for the next one.
  co_await MarkWhenLoading(id, token);
}

LoadingManager* LoadingManager::AddOnDoneLoadingAsync(DoneCallback callback) {
  if (!callback) return this;
  if (_isLoadingStart) {
    _onDone.push_back(std::move(callback));
  } else if (_isRunOver) {
    // The last run's flags stay in _conditionDone until the next Init, so they can still be handed
    // out here.
    CallDone({std::move(callback)}, _conditionDone);
  } else {
    AddWhenLoading(std::move(callback), _waits.Token()).Forget();
  }
  return this;
}

engine::Task LoadingManager::AddWhenLoading(DoneCallback callback,
                                            engine::CancellationToken token) {
  int waited = 0;
  // Gives up after 240000 / 500 = 480 polls.
  while (!_isLoadingStart && !_isRunOver && waited < kWaitLimitMilliseconds) {
    co_await engine::Tasks::Delay(kPollMilliseconds, true, token);
    waited += kPollMilliseconds;
  }
  // A run that started and ended between two polls still calls back, once.
  if (_isRunOver && !_isLoadingStart) {
    CallDone({std::move(callback)}, _conditionDone);
  } else {
    _onDone.push_back(std::move(callback));
  }
}

}  // namespace Brix
