/*
 * Routes ad requests to the Init_ component serving the requested unit's network, and decides
 * whether a show may start. Awake readies the main thread queue and event callbacks, then starts
 * the initialisers and registers them in InitModules, where GetModule looks them up. ShowAd passes
 * a request through CheckShow, which tests capping, loading and other open ads, and on to Refuse
 * or Accept. Accept wraps the callback of a full-screen ad so that its closing restarts the
 * capping clocks. Update watches for a finger gesture that opens a network's debugger, and focus
 * changes are passed on to listening components.
 */
#include "sdk/AdBridge.h"

#include <any>
#include <exception>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "sdk/CONSTANT.h"
#include "sdk/MainThreadQueue.h"

namespace Brix {
namespace {

// The formats FillCallbacks makes an event entry for; one left out here gets no entry from it.
constexpr AD_TYPE kFormats[] = {AD_TYPE::Aoa,    AD_TYPE::Banner, AD_TYPE::Inter,
                                AD_TYPE::Reward, AD_TYPE::Native, AD_TYPE::MRecs};

std::string Tagged(const std::string& text) { return CONSTANT::Prefix + text; }

// An object as log lines name it: its name and its class.
std::string ObjectText(const engine::Object& object) {
  return object.name() + " (" + engine::TypeNameOf(typeid(object)).full + ")";
}

std::string ClassOf(const Init_& init) { return engine::TypeNameOf(typeid(init)).full; }

// Decides when Accept restarts capping: for these formats when the ad closes, for the others as
// soon as the show is accepted.
bool IsFullScreen(AD_TYPE format) {
  return format == AD_TYPE::Aoa || format == AD_TYPE::Inter || format == AD_TYPE::Reward;
}

// The job holds its own copy of the callback, because it may run after the caller's reference is
// gone.
void AnswerNone(const AdBridge::UnitCallback& callback, int ID) {
  if (!callback) return;
  MainThreadQueue::AddJob([callback, ID] { callback(ID, AdUnitState::None); });
}

// A missing placement becomes an empty any, so the event's argument list keeps its three entries.
std::any PlacementData(const AdBridge::Placement& placement) {
  return placement ? std::any(*placement) : std::any();
}

void LogNoNetwork(AD_TYPE format, int ID) {
  engine::Debug::LogError(Tagged(
      engine::Format("==> No ad network serves {0} ID {1}: nothing was started!", format, ID)));
}

}  // namespace

void AdBridge::Awake() {
  Singleton<AdBridge>::Awake();
  // A second facade has just asked for its own object to go: it starts nothing.
  if (_instant.Get() != this) return;
  engine::DontDestroyOnLoad(gameObject());
  MainThreadQueue* queue = MainThreadQueue::wkr();
  engine::Debug::Log(Tagged(engine::Format("Create main thread ==> {0}", ObjectText(*queue))));
  // Must come before StartInitialisers, which hands Callbacks to each network.
  FillCallbacks();
  StartInitialisers();
}

void AdBridge::FillCallbacks() {
  for (AD_TYPE format : kFormats) Callbacks->Add(format, LumoEventCallback::WithEveryEvent());
}

void AdBridge::StartInitialisers() {
  // Each concrete Init_ subclass in the class registry becomes a component here, so a new network
  // needs no change to this method. The second loop also finds an Init_ that was on the object
  // beforehand; of two for the same network, the first one started is registered.
  for (const engine::ClassInfo* info : engine::ClassRegistry::ConcreteSubclassesOf<Init_>()) {
    gameObject()->AddComponent(*info);
  }
  Brix_Data();  // loaded before the networks are handed it
  for (Init_* init : GetComponents<Init_>()) StartInitialiser(*init);
}

void AdBridge::StartInitialiser(Init_& init) {
  try {
    init.InitSDK(_Brix_Data, Callbacks);
  } catch (...) {
    // Still registered: requests routed to it fail for want of modules.
    engine::Debug::LogException(std::current_exception());
  }
  // The first initialiser to claim a network keeps it. The lookup succeeds for a key whose object
  // has since been destroyed, which is why serving is tested before it is named in the log.
  engine::Ref<Init_> serving;
  if (InitModules.TryGetValue(init.adNetWork(), serving)) {
    engine::Debug::LogError(Tagged(engine::Format(
        "==> Skip initialiser {0}: network {1} is already served by {2}", ClassOf(init),
        init.adNetWork(), serving ? ClassOf(*serving) : std::string("a destroyed initialiser"))));
    return;
  }
  InitModules.Add(init.adNetWork(), &init);
}

// Loaded at the first call and then kept, so code that asks before StartInitialisers works on the
// same object the networks are handed later.
Brix::Brix_Data& AdBridge::Brix_Data() {
  if (!_Brix_Data) _Brix_Data = Brix::Brix_Data::Load();
  return *_Brix_Data;
}

// ---- routing --------------------------------------------------------------------------------

Init_* AdBridge::GetModule(AD_NETWORK network) {
  engine::Ref<Init_> found;
  // An entry whose initialiser was destroyed counts as no entry, and the request falls back to the
  // Base network. A request for Base itself skips the second lookup, which would only repeat the
  // first. Callers must expect null when Base has no live initialiser either.
  if (InitModules.TryGetValue(network, found) && found) return found.Get();
  if (network != AD_NETWORK::Base && InitModules.TryGetValue(AD_NETWORK::Base, found)) {
    return found.Get();
  }
  return nullptr;
}

Init_* AdBridge::GetModule(AD_TYPE format, int ID) {
  Brix::Brix_Data& data = Brix_Data();
  // A format with no unit data goes to Base whatever the ID. One with unit data is strict: with 2
  // units, IDs 0 and 1 are routed, while 2 or -1 throws.
  if (!data.adUnits.ContainsKey(format)) return GetModule(AD_NETWORK::Base);
  const std::vector<AdUnitData>& units = data.adUnits[format].AdUnitDatas;
  const int count = static_cast<int>(units.size());
  if (ID < 0 || ID >= count) {
    throw engine::Exception(
        engine::Format("your {0} only has {1} IDs! \n", format, count) +
        engine::Format("what do u mean: \"Show {0} ID number {1}\"?", format, ID));
  }
  return GetModule(units[static_cast<size_t>(ID)].network);
}

// GetModule throws for an ID outside the format's units, so the log branch is reached only when no
// network serves a valid request. LoadAd and IsAdLoaded follow the same pattern.
void AdBridge::HideAd(AD_TYPE format, int ID) {
  if (Init_* init = GetModule(format, ID)) {
    init->Hide(format, ID);
  } else {
    LogNoNetwork(format, ID);
  }
}

void AdBridge::LoadAd(AD_TYPE format, int ID) {
  if (Init_* init = GetModule(format, ID)) {
    init->Load(format, ID);
  } else {
    LogNoNetwork(format, ID);
  }
}

bool AdBridge::IsAdLoaded(AD_TYPE format, int ID) {
  Init_* init = GetModule(format, ID);
  if (!init) {
    LogNoNetwork(format, ID);
    return false;
  }
  engine::Debug::Log(Tagged("==>check ad loaded " + engine::ToString(init->adNetWork())));
  return init->IsAdLoaded(format, ID);
}

void AdBridge::ShowAd(engine::Transform* /*parent*/, int /*ID*/,
                      const engine::Template* /*nativeTemplate*/, float /*MinX*/, float /*MinY*/,
                      float /*MaxX*/, float /*MaxY*/) {
  // Native views are made and held by the AdMob native module, which comes with the AdMob
  // network; without it there is no view to place.
}

// ---- the show gate --------------------------------------------------------------------------

void AdBridge::ShowAd(AD_TYPE format, int ID, UnitCallback callback, bool isShowNoAd,
                      Placement placement) {
  // A cheat build answers at once, with no network, capping or load check. Reward is excepted and
  // takes the normal way even there.
  if (Brix_Data().CHEAT_BUILD && format != AD_TYPE::Reward) {
    engine::Debug::Log(Tagged(engine::Format("==> Cheat ad {0}!", format)));
    FakeShow(callback, ID);
    return;
  }
  engine::Debug::Log(Tagged(engine::Format("==> AdBridge Call Show Ad {0}!", format)));
  Init_* init = GetModule(format, ID);
  if (!init) {
    LogNoNetwork(format, ID);
    AnswerNone(callback, ID);
    return;
  }
  if (std::optional<Refusal> refusal = CheckShow(*init, format, ID, isShowNoAd)) {
    Refuse(*init, format, ID, callback, placement, *refusal);
    return;
  }
  Accept(*init, format, ID, std::move(callback), std::move(placement));
}

// Reports Open, Closed and Watched in that order, so the caller's code for a finished ad runs
// without an ad. PreOpen is not sent, unlike on the path through Accept.
void AdBridge::FakeShow(const UnitCallback& callback, int ID) {
  if (!callback) return;
  MainThreadQueue::AddJob([callback, ID] { callback(ID, AdUnitState::Open); },
                          [callback, ID] { callback(ID, AdUnitState::Closed); },
                          [callback, ID] { callback(ID, AdUnitState::Watched); });
}

// Gives the first reason against the show, or nullopt when there is none. The order matters to the
// user and to listeners: a capped format does not bring up the no-ad toast, and a unit that is not
// loaded is reported as not ready even while another ad is showing.
std::optional<AdBridge::Refusal> AdBridge::CheckShow(Init_& init, AD_TYPE format, int ID,
                                                     bool isShowNoAd) {
  // Capping is per format: the clock of ID 0 gates every ID.
  float remaining = 0;
  if (!checkCappingTime(remaining, format, 0)) {
    return Refusal{
        kReasonCapping,
        Tagged(engine::Format("==> {0} still capping time in {1} seconds!", format, remaining))};
  }
  if (!init.IsAdLoaded(format, ID)) {
    if (isShowNoAd) ShowNoAdToast();
    return Refusal{kReasonNotReady, Tagged(engine::Format("==> Ad {0}_{1} not loaded yet !", format,
                                                          init.adNetWork()))};
  }
  if (IsAnyUnitShowing()) {
    return Refusal{kReasonBusy,
                   Tagged(engine::Format("==> Other ad showing, skip this {0} !", format))};
  }
  return std::nullopt;
}

void AdBridge::Refuse(Init_& init, AD_TYPE format, int ID, const UnitCallback& callback,
                      const Placement& placement, const Refusal& refusal) {
  engine::Debug::Log(refusal.logText);
  // Queued before the event, so the caller hears first.
  AnswerNone(callback, ID);
  // std::any_cast needs the exact type that was stored, so the reason is put in as a std::string
  // whatever form the constant has.
  init.EventCallback(
      format, AdUnitEvent::OnShowFailed,
      {std::any(ID), std::any(std::string(refusal.reason)), PlacementData(placement)});
}

void AdBridge::Accept(Init_& init, AD_TYPE format, int ID, UnitCallback callback,
                      Placement placement) {
  // Banner, Native and MRecs restart their own clock now, under their own ID; the wrapper that
  // waits for a close is for full-screen formats only.
  if (!IsFullScreen(format)) {
    ResetCappingTime(ID, format);
  } else {
    // A full-screen ad that closes restarts every full-screen clock.
    callback = [self = engine::Ref<AdBridge>(this), caller = std::move(callback)](
                   int id, AdUnitState state) {
      // The caller hears each state before the clocks are touched. The bridge is held through a
      // Ref, so an ad that closes after the bridge was destroyed still reaches the caller and only
      // the restart is skipped.
      if (caller) caller(id, state);
      if (state != AdUnitState::Closed) return;
      if (AdBridge* bridge = self.Get()) {
        bridge->ResetCappingTime(0, AD_TYPE::Inter);
        bridge->ResetCappingTime(0, AD_TYPE::Aoa);
        bridge->ResetCappingTime(0, AD_TYPE::Reward);
      }
    };
  }
  // For a full-screen format the wrapper is set even when the caller gave no callback, so the
  // close still restarts the clocks. PreOpen runs the caller's code directly, ahead of ShowAsync,
  // and catching its exceptions lets the show go on.
  if (callback) {
    try {
      callback(ID, AdUnitState::PreOpen);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Error on invoke PreOpen: ") + e.what());
    } catch (...) {
      engine::Debug::LogError("Error on invoke PreOpen: unknown error");
    }
  }
  init.ShowAsync(format, std::move(callback), ID, std::move(placement));
}

// Goes through all registered networks, because an ad open on one must also hold back a show on
// another. Destroyed initialisers and empty modules are passed over.
bool AdBridge::IsAnyUnitShowing() {
  for (const auto& [network, init] : InitModules) {
    if (!init) continue;
    for (const auto& [format, module] : init->AdUnitModule()) {
      if (module && module->IsUnitShowed()) return true;
    }
  }
  return false;
}

// ---- capping --------------------------------------------------------------------------------

void AdBridge::SetCappingTime(CappingTimeProvider provider, AD_TYPE format, bool isShowStart,
                              int ID) {
  // The provider is kept as a function and asked at each check, so a changed setting takes effect
  // without a new call here. A second call for the same format and ID replaces the provider.
  _cappingTimeCounts.Register(format, ID, isShowStart);
  _cappingTimes[format][ID] = std::move(provider);
}

// Returns true when a show is allowed, with the seconds still to wait in remaining. A format with
// no provider, or an ID with no elapsed time to report, is not capped. With a period of 30 and 12
// seconds elapsed, remaining is 18 and the show is held back; at 30 seconds remaining is 0 and it
// may go ahead.
bool AdBridge::checkCappingTime(float& remaining, AD_TYPE format, int ID) {
  remaining = 0;
  const auto times = _cappingTimes.find(format);
  if (times == _cappingTimes.end()) return true;
  const std::optional<double> elapsed = _cappingTimeCounts.Elapsed(format, ID);
  if (!elapsed) return true;
  float period = 0;
  const auto provider = times->second.find(ID);
  if (provider != times->second.end() && provider->second) {
    try {
      period = provider->second();
    } catch (const std::exception& e) {
      // A bad setting caps nothing rather than every show.
      engine::Debug::LogError(
          Tagged(engine::Format("==> Capping time of {0} ID {1} could not be read, no capping: {2}",
                                format, ID, e.what())));
    }
  }
  remaining = period - static_cast<float>(*elapsed);
  engine::Debug::Log(Tagged(engine::Format(
      "==> Check capping: time remain: {0} -- count time: {1} ", remaining, *elapsed)));
  return remaining <= 0;
}

bool AdBridge::checkCappingTime(AD_TYPE format) {
  float remaining = 0;
  return checkCappingTime(remaining, format, 0);
}

void AdBridge::ResetCappingTime(int ID, AD_TYPE format) { _cappingTimeCounts.Restart(format, ID); }

// Restarts the clock of ID 0 for each format, the one CheckShow reads.
void AdBridge::ResetCappingTime(const std::vector<AD_TYPE>& formats) {
  for (AD_TYPE format : formats) ResetCappingTime(0, format);
}

// ---- the no-ad toast ------------------------------------------------------------------------

bool AdBridge::ShowNoAdToast() {
  if (!PrepareNoAdToast()) return false;
  engine::GameObject* toast = _noAdText.Get();
  // A toast still fading starts over.
  toast->SetActive(false);
  toast->SetActive(true);
  return true;
}

bool AdBridge::PrepareNoAdToast() {
  // The toast and its canvas are each made only when their reference is empty, so later calls
  // reuse them. A missing template returns before the canvas is made, so no empty canvas is left
  // in the scene.
  if (!_noAdText) {
    const engine::Template* source = engine::Resources::LoadTemplate(kNoAdTemplate);
    engine::GameObject* toast = source ? engine::Instantiate(*source) : nullptr;
    if (!toast) {
      engine::Debug::LogError(
          Tagged(std::string("==> No template ") + kNoAdTemplate + ": the no-ad toast is skipped"));
      return false;
    }
    // Stays inactive until ShowNoAdToast switches it on, by which time it is under its canvas.
    toast->SetActive(false);
    _noAdText = toast;
  }
  if (!_topCanvas) {
    engine::GameObject* object = engine::GameObject::Create("NoAdCanvas");
    object->AddComponent<engine::RectTransform>();
    _topCanvas = object->AddComponent<engine::Canvas>([](engine::Canvas& canvas) {
      canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
      canvas.sortingOrder = kToastSortingOrder;
    });
    object->AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& scaler) {
      scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
      scaler.referenceResolution = {1920.0f, 1080.0f};
    });
    object->AddComponent<engine::GraphicRaycaster>();
  }
  engine::Transform* canvas = _topCanvas->transform();
  if (_noAdText->transform()->parent() != canvas) _noAdText->transform()->SetParent(canvas, false);
  return true;
}

// ---- the debugger gesture and focus ---------------------------------------------------------

void AdBridge::Update() {
  // The build type is tested first, so outside a development build the data is not even read.
  if (!engine::Application::isDevelopmentBuild() || !Brix_Data().IsMediationDebugger) return;
  CountDebuggerTaps();
}

// A tap is the fourth finger lifting while the other three stay down. The count drops to 0 at two
// or fewer touches, so all taps must be made in one hold. That early return also ensures that
// touches 0 and 1 exist when their distance is measured.
void AdBridge::CountDebuggerTaps() {
  const int touches = engine::Input::touchCount();
  if (touches <= 2) {
    _devTapCount = 0;
    return;
  }
  const float distance = engine::Vector2::Distance(engine::Input::GetTouch(0).position,
                                                   engine::Input::GetTouch(1).position);
  engine::Debug::Log(Tagged(engine::Format("===> 3 finger trigger {0}--{1}--{2}", _devTapCount,
                                           engine::Screen::width(), distance)));
  if (touches == 4 && engine::Input::GetTouch(3).phase == engine::TouchPhase::Ended) {
    ++_devTapCount;
  }
  if (_devTapCount < kDebuggerTaps) return;
  // Cleared before the debugger opens, so opening it again takes a full new set of taps.
  _devTapCount = 0;
  OpenDebugger(distance);
}

// On a screen 1080 wide the limit is 540: fingers 300 apart choose MEDIATION_NETWORK, 700 apart
// Admob. GetModule may answer either with the Base network, so the error is logged only when that
// is missing too.
void AdBridge::OpenDebugger(float fingerDistance) {
  Init_* init = nullptr;
  // Fingers 0 and 1 close together choose the mediation network, far apart AdMob.
  if (fingerDistance < static_cast<float>(engine::Screen::width() / 2)) {
    init = GetModule(Brix_Data().MEDIATION_NETWORK);
  } else {
    engine::Debug::Log("[Tovar3rdLib]===> Open admob Debugger");
    init = GetModule(AD_NETWORK::Admob);
  }
  if (!init) {
    engine::Debug::LogError(Tagged("==> No ad network to open the debugger of!"));
    return;
  }
  // A failure inside the network's debugger is logged here and does not leave Update.
  try {
    init->ShowAdDebugger();
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
  }
}

void AdBridge::OnApplicationFocus(bool focus) {
  // Losing focus restarts the Aoa clock, so that format's capping is measured from when the app
  // was left, if no full-screen ad has closed since.
  if (!focus) ResetCappingTime(0, AD_TYPE::Aoa);
  TellAppState(focus ? AppState::Foreground : AppState::Background);
}

void AdBridge::TellAppState(AppState state) {
  // Listeners are collected first and called afterwards, because a listener may create or destroy
  // objects and so disturb the walk over them. Each is held by a Ref and looked up again before
  // its call, since an earlier listener may have destroyed it.
  std::vector<engine::Ref<engine::Component>> listeners;
  engine::ForEachLoadedObject(
      [&](engine::GameObject* object) {
        // The bridge's own object is passed over, so the initialisers on it are not told of the
        // state this way.
        if (object == gameObject()) return true;
        for (size_t i = 0; i < object->componentCount(); ++i) {
          engine::Component* component = object->componentAt(i);
          if (component->isActiveAndEnabled() && dynamic_cast<IAppStateChange*>(component)) {
            listeners.emplace_back(component);
          }
        }
        return true;
      },
      false);
  // The try surrounds the whole loop: an exception is logged and ends the round, so listeners
  // after the one that threw are not told of this change.
  try {
    for (const engine::Ref<engine::Component>& listener : listeners) {
      if (engine::Component* live = listener.Get()) {
        dynamic_cast<IAppStateChange*>(live)->OnAppStateChanged(state);
      }
    }
  } catch (...) {
    engine::Debug::LogException(std::current_exception());
  }
}

}  // namespace Brix
