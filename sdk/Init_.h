#pragma once
// The base of every ad network's initialiser, a component on the ad facade's object. It starts
// the network's client, creates one format module per format once the client is ready (found by
// class name, created on the main thread as a child object), forwards show, hide, load and
// is-loaded requests to the format's module, and reports ad events to the facade's per-format
// event table on the main thread.
//
// onSDKInitDone, checkUnitInit and EventCallback may run on a network client's thread; everything
// else is for the main thread. _isInitDone is atomic.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "sdk/AdEnums.h"
#include "sdk/AdUnitModule.h"
#include "sdk/Brix_Data.h"
#include "sdk/LumoEventCallback.h"
#include "sdk/SerializableMap.h"

namespace Brix {

class AdBridge;

using DictUnitModule = SerializableMap<AD_TYPE, engine::Ref<Brix::AdUnitModule>>;

class Init_ : public engine::Behaviour {
 public:
  using UnitCallback = Brix::AdUnitModule::UnitCallback;
  using Placement = Brix::AdUnitModule::Placement;

  // The show wait looks for the network every 100 ms of real time and gives up after 30 s.
  static constexpr int kShowPollMilliseconds = 100;
  static constexpr int kShowWaitLimitMilliseconds = 30000;

  // Whether the network is ready; the SDK core itself waits on _isInitDone instead.
  virtual bool isInitDone() = 0;
  // Starts the network. Subclasses set _adNetWork, call the base, then start their client, which
  // must end in onSDKInitDone.
  virtual Init_* InitSDK(std::shared_ptr<Brix::Brix_Data> data,
                         std::shared_ptr<DictUnitCallback> callbacks);
  // Opens the network's debugging tool.
  virtual void ShowAdDebugger() = 0;
  // Starts the show wait without waiting for it: with the network ready, the module's show runs
  // before this returns.
  virtual void ShowAsync(AD_TYPE adFomart, UnitCallback callback = {}, int ID = 0,
                         Placement placement = {});
  virtual Init_* Hide(AD_TYPE adFomart, int ID);
  virtual Init_* Load(AD_TYPE adFomart, int ID);
  virtual bool IsAdLoaded(AD_TYPE adFomart, int ID);

  // The show wait: until module creation has begun (bounded), then the format module's show and
  // an OnPreOpen event; without a module, or when the wait ends unready or fails, the callback
  // hears None on the main thread.
  engine::Task Show(AD_TYPE adFomart, UnitCallback callback = {}, int ID = 0,
                    Placement placement = {});
  // Reports an ad event of a format: its handlers run on the main thread at the next drain, with
  // this initialiser's network. Any thread.
  Init_* EventCallback(AD_TYPE adFomart, AdUnitEvent Event, AdEventDatas datas);

  DictUnitModule& AdUnitModule() { return _adUnitModules; }
  // The ad facade (AdBridge::Instant()).
  AdBridge* AdManager() const;
  // The configuration asset handed over by InitSDK (null before).
  Brix::Brix_Data* Brix_Data() const { return _Brix_Data.get(); }
  AD_NETWORK adNetWork() const { return _adNetWork; }
  const std::shared_ptr<DictUnitCallback>& listCallbacks() const { return _listCallbacks; }

 protected:
  Init_() = default;

  // The network is ready: creates the modules, format by format in value order. Any thread.
  virtual void onSDKInitDone();
  // Creates the module of one format when this network has units for it. Any thread: only the
  // lookup happens here, the object is made by a main-thread job.
  virtual void checkUnitInit(AD_TYPE adFomart);

  DictUnitModule _adUnitModules;
  std::shared_ptr<DictUnitCallback> _listCallbacks = std::make_shared<DictUnitCallback>();
  std::shared_ptr<Brix::Brix_Data> _Brix_Data;
  AD_NETWORK _adNetWork = AD_NETWORK::Base;
  std::atomic<bool> _isInitDone{false};

 private:
  // The live module of the format, or null.
  Brix::AdUnitModule* ModuleOf(AD_TYPE adFomart) const;
  // The two-part error of a request for a format without a module.
  void LogNoModule(AD_TYPE adFomart) const;
  // Builds the module object of a format; run by the job checkUnitInit posts.
  void AddModule(const engine::ClassInfo& info, AD_TYPE adFomart,
                 const std::vector<std::string>& unitIDs);
};

}  // namespace Brix
