#pragma once
// The app's one ad facade: the game and the SDK ask it for ads by format and unit ID and never
// see a network. It lives for the whole run on the SDK's singleton base.
//
// When it is created it makes the main-thread queue, fills the per-format event table and adds
// and starts one initialiser per network (every concrete Init_ class the class registry knows,
// in registration order). Afterwards it routes each request to the initialiser of the unit's
// network, gates every show (cheat builds, capping, readiness, one full-screen ad at a time),
// opens a network's debugging tool on a hidden touch gesture in development builds and tells
// IAppStateChange components when the app gains or loses focus. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "sdk/AdEnums.h"
#include "sdk/AdUnitModule.h"
#include "sdk/Brix_Data.h"
#include "sdk/DictCappingTime.h"
#include "sdk/IAppStateChange.h"
#include "sdk/Init_.h"
#include "sdk/LumoEventCallback.h"
#include "sdk/SerializableMap.h"
#include "sdk/Singleton.h"

namespace Brix {

using DictAdInitModule = SerializableMap<AD_NETWORK, engine::Ref<Init_>>;

class AdBridge : public Singleton<AdBridge> {
 public:
  using UnitCallback = AdUnitModule::UnitCallback;
  using Placement = AdUnitModule::Placement;
  // Answers a capping period in seconds; asked at every check, so a changing value applies at
  // once.
  using CappingTimeProvider = std::function<float()>;

  // The debugger gesture: taps of a fourth finger while three stay down.
  static constexpr int kDebuggerTaps = 5;
  // The no-ad toast's template, and the sort order of its overlay canvas (above every screen).
  static constexpr const char* kNoAdTemplate = "AD/NoAd";
  static constexpr int kToastSortingOrder = 10000;

  // Refusal reasons, as the caller's OnShowFailed handlers read them.
  static constexpr const char* kReasonCapping = "Capping_time";
  static constexpr const char* kReasonNotReady = "AD_not_ready";
  static constexpr const char* kReasonBusy = "Another_AD_showing";

  // No-ads switch read by the placeholder app-open module; nothing in the app sets it.
  static inline bool IsNoAds = false;

  // Start-up (see above). A second facade removes its own object and starts nothing.
  void Awake() override;
  // The debugger gesture, when the asset asks for it in a development build.
  void Update() override;
  void OnApplicationFocus(bool focus) override;

  // The configuration asset, loaded by its resource name when first asked for.
  Brix::Brix_Data& Brix_Data();

  // Routing.

  // The initialiser of the network if it was started, else the placeholder network's; null
  // when neither was.
  Init_* GetModule(AD_NETWORK network);
  // The initialiser serving unit ID of the format: the placeholder network's for a format the
  // asset has no list for. An ID outside the format's list throws engine::Exception.
  Init_* GetModule(AD_TYPE format, int ID);
  void HideAd(AD_TYPE format, int ID = 0);
  void LoadAd(AD_TYPE format, int ID = 0);
  bool IsAdLoaded(AD_TYPE format, int ID = 0);

  // The show gate. An accepted show gives the callback PreOpen inside the call and then the
  // module's states; a refused one gives it None at the next queue drain and raises
  // OnShowFailed with the reason. A bad ID throws as routing does.
  void ShowAd(AD_TYPE format, int ID = 0, UnitCallback callback = {}, bool isShowNoAd = false,
              Placement placement = {});
  // Places the AdMob native view of the ID under parent, the bounds being fractions of the
  // parent's rect. Without an AdMob native module there is no view and nothing happens.
  void ShowAd(engine::Transform* parent, int ID = 0,
              const engine::Template* nativeTemplate = nullptr, float MinX = 1, float MinY = 1,
              float MaxX = 1, float MaxY = 1);

  // Capping.

  // Registers or replaces the capping of (format, ID): with isShowStart the first show may go at
  // once and the clock starts at the first restart, otherwise it starts now.
  void SetCappingTime(CappingTimeProvider provider, AD_TYPE format = AD_TYPE::Inter,
                      bool isShowStart = false, int ID = 0);
  // Whether (format, ID) may show now, with the seconds still to wait (0 when it may).
  bool checkCappingTime(float& remaining, AD_TYPE format = AD_TYPE::Inter, int ID = 0);
  bool checkCappingTime(AD_TYPE format);
  // Restarts the clock of (format, ID) if it is registered.
  void ResetCappingTime(int ID, AD_TYPE format);
  // Restarts ID 0 of each format.
  void ResetCappingTime(const std::vector<AD_TYPE>& formats);
  // Whether a full-screen ad of any network is on screen.
  bool IsAnyUnitShowing();

  // The per-format event table, shared with the initialisers; subscribers add their handlers.
  std::shared_ptr<DictUnitCallback> Callbacks = std::make_shared<DictUnitCallback>();
  // The started initialisers by network.
  DictAdInitModule InitModules;
  // Kept for authored data; nothing reads it.
  std::vector<engine::Ref<AdUnitModule>> adUnitModules;

 private:
  struct Refusal {
    const char* reason;
    std::string logText;
  };

  void FillCallbacks();
  // Adds a component of every registered initialiser class to this object and starts each.
  void StartInitialisers();
  void StartInitialiser(Init_& init);
  // The show gate's checks: the refusal of a show of (format, ID) routed to init, if any.
  std::optional<Refusal> CheckShow(Init_& init, AD_TYPE format, int ID, bool isShowNoAd);
  void Refuse(Init_& init, AD_TYPE format, int ID, const UnitCallback& callback,
              const Placement& placement, const Refusal& refusal);
  void Accept(Init_& init, AD_TYPE format, int ID, UnitCallback callback, Placement placement);
  // Shows the three callback states a cheat build fakes.
  static void FakeShow(const UnitCallback& callback, int ID);
  // Shows the no-ad toast, making it and its canvas first when needed; false when the
  // template is missing.
  bool ShowNoAdToast();
  bool PrepareNoAdToast();
  void CountDebuggerTaps();
  void OpenDebugger(float fingerDistance);
  void TellAppState(AppState state);

  std::shared_ptr<Brix::Brix_Data> _Brix_Data;
  engine::Ref<engine::Canvas> _topCanvas;
  engine::Ref<engine::GameObject> _noAdText;
  int _devTapCount = 0;
  DictCappingTime _cappingTimeCounts;
  std::map<AD_TYPE, std::map<int, CappingTimeProvider>> _cappingTimes;
};

}  // namespace Brix
