#pragma once
// The game manager's flow part: the app state, the chores at the start of a game session
// (frame rate, session count, first save, banner, settings re-applied), the booster and
// level-start analytics, the popup after a completed level, and the ad, rating and offline
// policy read from remote values.

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/GameEnums.h"

namespace Gameplay::Elements::Gate {
class WorldManager;
}  // namespace Gameplay::Elements::Gate

class GM_Flow : public engine::Behaviour {
 public:
  static constexpr int kTargetFrameRate = 60;

  EGMState eGMState() const { return _eGMStateValue; }
  // An equal value does nothing; otherwise logs the change, raises OnGMStateChange (old, new),
  // then stores the new state.
  void set_eGMState(EGMState value);
  // The game clock when the state went from Loading to Playing; 0 until then.
  float timeStart() const { return _timeStart; }

  // Opens the free-car progress popup while a progress car is locked and the current world was
  // never beaten, else the level-complete popup.
  void TryShowUIWhenLevelCompleted();

  // ---- ad, rating and offline policy

  // The interstitial gate: the first-play delay, then the first session's flag count; the
  // facade applies capping and readiness. forceShow has no effect.
  void TryShowInter(bool forceShow);
  // The app-open ad at start, from the remote session count on.
  void TryShowAOAStart();
  // The app-open ad when the app comes back, from the remote session count on.
  void TryShowAOAHideBack();
  // The rate-us popup at the remote world id, once per record and never after rating; then the
  // background music.
  void TryShowRate();
  // Starts the offline watcher: from the local switch at once, then from the fetched one.
  void DelaySetRemoteOnlineOffline();

  // ---- hub listeners

  void OnPlayerDie();
  void OnPlayerUseItem(EItemType type, EItemAction action);
  void OnNewWorldLoaded(Gameplay::Elements::Gate::WorldManager* world);
  void OnGMStateChange(EGMState from, EGMState to);
  void OnMoneyChangeTo(int from, int to);

  // ---- lifecycle

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;

 private:
  engine::Routine ReapplySettingsAtEndOfFrame();
  // The remote switch arrived: a changed switch re-arms the watch, so the next sample counts.
  void SetOfflinePlay(bool isOfflinePlay);
  void WatchReachability();
  void TryShowAoa(const char* method, int sessionStart);

  EGMState _eGMStateValue = EGMState::Loading;
  float _timeStart = 0.0f;

  // The offline watcher.
  bool _isWatchingReachability = false;
  bool _isOfflinePlay = false;
  bool _hasReachabilitySample = false;
  engine::NetworkReachability _lastReachability = engine::NetworkReachability::NotReachable;
};
