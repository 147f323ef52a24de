/*
 * Turns hub events and engine callbacks into screens, ad requests, analytics and sounds. Start
 * subscribes the handlers, raises and saves the session count, and arms the reachability watch
 * that Update then polls; OnDestroy stops the watch and unsubscribes. The ad gates compare remote
 * values with counters in the saved record, so the count raised in Start affects what later ad
 * calls may show. The interstitial gate also reads _timeStart, which is set on the change from
 * Loading to Playing.
 */
#include "game/flow/GM_Flow.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/AdManager.h"
#include "game/ads/FirebaseKeys.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/LocalDataLoader.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Sound.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupConnectionError.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "game/ui/UI_Popup_UpdateItemProgress.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/FireBaseBridge.h"

namespace {

using WorldManager = Gameplay::Elements::Gate::WorldManager;
using DieHandler = engine::Event<>::Handler;
using ItemHandler = engine::Event<EItemType, EItemAction>::Handler;
using WorldHandler = engine::Event<WorldManager*>::Handler;
using StateHandler = engine::Event<EGMState, EGMState>::Handler;
using MoneyHandler = engine::Event<int, int>::Handler;

constexpr const char* kBoosterEvent = "user_use_booster";
// Used both to request the value and to wrap the answer, so the two must stay the same key.
constexpr const char* kOfflineKey = "offline_play_on_off";

Data::UserLocalData& Record() { return *Data::UserLocalData::Instance(); }

// Opens T's screen through the registry; a game manager without one is logged.
template <class T>
void OpenScreen(const char* caller) {
  GM_UI* ui = GM::Instant()->ui.Get();
  if (!ui) {
    engine::Debug::LogError(std::string("GM_Flow -> ") + caller + " -> no screen registry");
    return;
  }
  ui->OpenUI<T>();
}

// The analytics name of a booster, or null for one that sends nothing.
const char* BoosterParameter(EItemType type) {
  switch (type) {
    case EItemType::Skip:
      return "skip";
    case EItemType::Gravity:
      return "gravati_coil";
    case EItemType::Fly:
      return "wings";
    case EItemType::NOS:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

// ---- state

void GM_Flow::set_eGMState(EGMState value) {
  if (value == _eGMStateValue) return;
  const EGMState old = _eGMStateValue;
  engine::Debug::Log(engine::Format("GM_Flow -> eGMState -> set from [{0}] to [{1}]", old, value));
  // Handlers run while eGMState() still returns the old state, so they must take the new one from
  // their second argument. Without a live hub the state is still stored.
  if (GM_Action* actions = GM::ActionsIfAlive()) actions->OnGMStateChange(old, value);
  _eGMStateValue = value;
}

void GM_Flow::TryShowUIWhenLevelCompleted() {
  GM* gm = GM::Instant();
  const Data::WorldDataDynamic* row = Record().WorldDynamicDataCurrent();
  const bool progressCarLocked = gm->shopItem && gm->shopItem->shopItemProgressCurrent != nullptr;
  // A missing shop part or world row falls through to the level-complete popup, so a finished
  // level opens one of the two either way. This has to run while bBeated still describes the time
  // before this win.
  if (progressCarLocked && row && !row->bBeated) {
    OpenScreen<UI_Popup_UpdateItemProgress>("TryShowUIWhenLevelCompleted");
  } else {
    OpenScreen<UI_Popup_LevelComplete>("TryShowUIWhenLevelCompleted");
  }
}

// ---- ad, rating and offline policy

void GM_Flow::TryShowInter(bool /*forceShow*/) {
  const float delay = static_cast<float>(FirebaseKeys::first_time_delay().DoubleValue());
  const float elapsed = WorldManager::GameClock() - _timeStart;
  engine::Debug::Log(engine::Format(
      "[s] GM_Flow -> TryShowInter -> Condition first_time_delay [{0}] / remain [{1}]", delay,
      elapsed));
  // With a delay of 60, an elapsed time of 45 stops here and exactly 60 passes. Before play has
  // begun _timeStart is 0, so elapsed is then the whole game clock.
  if (elapsed < delay) return;
  engine::Debug::Log("[s] GM_Flow -> TryShowInter -> Condition first_time_delay pass");

  const int flagDelay = FirebaseKeys::first_checkpoint_delay().CountValue();
  const Data::UserLocalData& record = Record();
  engine::Debug::Log(engine::Format(
      "[s] GM_Flow -> TryShowInter -> Condition first_checkpoint_delay cpIndex [{0}] / currentSS "
      "[{1}] / currentCPCompletedIndex [{2}]",
      flagDelay, record.iSessionCount, record.iCPCompletedCount));
  // Only session 1 is held back by flags: with a flag delay of 3, counts 0 to 2 stop here and 3
  // passes, while session 2 passes with a count of 0.
  if (record.iSessionCount == 1 && record.iCPCompletedCount < flagDelay) return;
  engine::Debug::Log("[s] GM_Flow -> TryShowInter -> Condition first_checkpoint_delay pass");
  AdManager::Instant()->ShowInterstitial(nullptr, false, 0);
}

void GM_Flow::TryShowAoa(const char* method, int sessionStart) {
  const int sessions = Record().iSessionCount;
  const std::string prefix = std::string("GM_Flow -> ") + method + " -> ss condition";
  engine::Debug::Log(engine::Format(prefix + " [{0}] / [{1}]", sessions, sessionStart));
  // The bound is inclusive: with sessionStart 2, session 1 stops here and session 2 asks for the
  // ad. The method name serves only the log.
  if (sessions < sessionStart) return;
  engine::Debug::Log(prefix + " pass");
  AdManager::Instant()->ShowAoa(nullptr, 0);
}

void GM_Flow::TryShowAOAStart() {
  TryShowAoa("TryShowAOAStart", FirebaseKeys::aoa_app_open_session_start().CountValue());
}

void GM_Flow::TryShowAOAHideBack() {
  TryShowAoa("TryShowAOAHideBack", FirebaseKeys::aoa_app_back_session_start().CountValue());
}

void GM_Flow::TryShowRate() {
  const int rateWorld = FirebaseKeys::level_show_rate().CountValue();
  Data::UserLocalData& record = Record();
  const Data::WorldDataDynamic* row = record.WorldDynamicDataCurrent();
  if (!record.bRated && row && row->iWorldId == rateWorld && !record.bRatePopupShowed) {
    // Raised before the popup opens, so the next world load finds it set and does not ask again.
    // The record is changed in memory only; this method does not save it.
    record.bRatePopupShowed = true;
    OpenScreen<PopupRateUs>("TryShowRate");
    engine::Debug::Log("GM_Flow -> TryShowRate -> ShowPopup(EPopupType.RateUs");
  }
  // Runs whether or not the popup opened, which is how each world load asks for the background
  // music.
  if (GM_Sound* sound = GM::Instant()->sound.Get()) sound->PlayMusic(EAudioMusic::BG);
}

void GM_Flow::DelaySetRemoteOnlineOffline() {
  // Until a fetch answers, the switch is the one the remote map holds now (the local default
  // before any fetch succeeded), so the watch runs from the start.
  _isOfflinePlay = FirebaseKeys::offline_play_on_off().BooleanValue();
  _isWatchingReachability = true;
  // The answer may arrive after this component is gone, so the callback holds a Ref and tests it
  // instead of capturing this.
  engine::Ref<GM_Flow> self = this;
  Brix::FireBaseBridge::Instant()->GetValueRemoteAsync(
      kOfflineKey, [self](const Brix::RemoteConfigValue& value) {
        if (GM_Flow* flow = self.Get()) {
          flow->SetOfflinePlay(RemoteKeyValue(kOfflineKey, value).BooleanValue());
        }
      });
}

void GM_Flow::SetOfflinePlay(bool isOfflinePlay) {
  if (isOfflinePlay == _isOfflinePlay) return;
  _isOfflinePlay = isOfflinePlay;
  // Say the device is offline and the switch is off: the sample is recorded without a popup. If
  // the fetched switch is on, forgetting that sample lets the next Update treat the same offline
  // state as new and open the popup.
  _hasReachabilitySample = false;
}

void GM_Flow::WatchReachability() {
  const engine::NetworkReachability sample = engine::Application::internetReachability();
  // Acts on changes only, so a long offline stretch opens the popup once, not every frame. The
  // separate flag is needed because _lastReachability begins as NotReachable, which would
  // otherwise hide an app start without a connection.
  if (_hasReachabilitySample && sample == _lastReachability) return;
  _hasReachabilitySample = true;
  _lastReachability = sample;
  if (sample != engine::NetworkReachability::NotReachable || !_isOfflinePlay) return;
  OpenScreen<PopupConnectionError>("DelaySetRemoteOnlineOffline");
}

// ---- hub listeners

void GM_Flow::OnPlayerDie() {
  if (FirebaseKeys::inter_player_dead().BooleanValue()) TryShowInter(false);
}

void GM_Flow::OnPlayerUseItem(EItemType type, EItemAction action) {
  // A booster can raise both Start and Stop, as Fly does, so counting Start alone logs each use
  // once.
  if (action != EItemAction::Start) return;
  const char* parameter = BoosterParameter(type);
  if (!parameter) return;
  Brix::FireBaseBridge::Instant()->LogEventWithParameterAsync(
      kBoosterEvent,
      std::vector<Brix::FireBaseBridge::Parameter>{Brix::FireBaseBridge::Parameter(parameter, 1)});
}

void GM_Flow::OnNewWorldLoaded(WorldManager* /*world*/) {
  // Comes before the row check, so the music is requested even when the record has no current
  // world.
  TryShowRate();
  const Data::WorldDataDynamic* row = Record().WorldDynamicDataCurrent();
  if (!row) {
    engine::Debug::LogError("GM_Flow -> OnNewWorldLoaded -> the record has no current world");
    return;
  }
  // The saved flag index counts from 0 and is reported from 1: index 0 is sent as 1.
  Brix::FireBaseBridge::Instant()->LogLevelStart(row->iCheckPointCurrent + 1, row->iWorldId);
}

void GM_Flow::OnGMStateChange(EGMState from, EGMState to) {
  // Entering Playing from any other state keeps the old start time, so the interstitial delay does
  // not begin again.
  if (from == EGMState::Loading && to == EGMState::Playing) _timeStart = WorldManager::GameClock();
}

void GM_Flow::OnMoneyChangeTo(int from, int to) {
  // Only spending makes a sound: 500 to 300 plays it, while a gain or an equal amount stays
  // silent.
  if (to >= from) return;
  if (GM_Sound* sound = GM::Instant()->sound.Get())
    sound->PlaySound(EAudioSound::SFX_SpendCash, false);
}

// ---- lifecycle

void GM_Flow::Awake() { engine::Application::set_targetFrameRate(kTargetFrameRate); }

void GM_Flow::Start() {
  GM* gm = GM::Instant();
  if (GM_Action* actions = gm->actions.Get()) {
    actions->OnPlayerDie += DieHandler::Of<&GM_Flow::OnPlayerDie>(this);
    actions->OnPlayerUseItem += ItemHandler::Of<&GM_Flow::OnPlayerUseItem>(this);
    actions->OnNewWorldLoaded += WorldHandler::Of<&GM_Flow::OnNewWorldLoaded>(this);
    actions->OnGMStateChange += StateHandler::Of<&GM_Flow::OnGMStateChange>(this);
    actions->OnMoneyChangeTo += MoneyHandler::Of<&GM_Flow::OnMoneyChangeTo>(this);
  } else {
    engine::Debug::LogError("GM_Flow -> Start -> the game manager has no hub to listen to");
  }
  AdManager::Instant()->ShowBanner(0);
  DelaySetRemoteOnlineOffline();
  // Raised before the save below, so the stored record already includes this session.
  Record().iSessionCount += 1;
  if (LocalDataLoader* loader = gm->dataLoader.Get()) {
    loader->SaveLocalData();
  } else {
    engine::Debug::LogError("GM_Flow -> Start -> no record loader to save with");
  }
  StartRoutine(ReapplySettingsAtEndOfFrame());
}

engine::Routine GM_Flow::ReapplySettingsAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  Data::GameSettingData& settings = Record().SettingData;
  // Each setting is written back to itself, so no value changes; the calls matter for what the
  // setters do beyond storing. The wait above lets the rest of the starting frame run first.
  settings.SetEnableSound(settings.IsEnableSound());
  settings.SetEnableMusic(settings.IsEnableMusic());
  settings.SetEnableVibrate(settings.IsEnableVibrate());
}

void GM_Flow::Update() {
  if (_isWatchingReachability) WatchReachability();
}

void GM_Flow::OnDestroy() {
  _isWatchingReachability = false;
  GM_Action* actions = GM::ActionsIfAlive();
  if (!actions) return;
  // Each handler must match one added in Start, with the same method and object. One left
  // subscribed would be called on a destroyed component.
  actions->OnPlayerDie -= DieHandler::Of<&GM_Flow::OnPlayerDie>(this);
  actions->OnPlayerUseItem -= ItemHandler::Of<&GM_Flow::OnPlayerUseItem>(this);
  actions->OnNewWorldLoaded -= WorldHandler::Of<&GM_Flow::OnNewWorldLoaded>(this);
  actions->OnGMStateChange -= StateHandler::Of<&GM_Flow::OnGMStateChange>(this);
  actions->OnMoneyChangeTo -= MoneyHandler::Of<&GM_Flow::OnMoneyChangeTo>(this);
}

void GM_Flow::OnApplicationFocus(bool focus) {
  // Only regaining focus counts, and just the session gate applies; the interstitial's time and
  // flag delays play no part.
  if (focus) TryShowAOAHideBack();
}
