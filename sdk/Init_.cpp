/*
 * Base for one ad network's integration: it creates a module object per format and routes show,
 * hide, load and event calls to it. InitSDK stores the configuration and callback table, and
 * onSDKInitDone then goes through the formats. For a format with units of this network, the module
 * class is found by its composed name and the object is built in a queued job. Show polls the init
 * flag before it looks for a module, whereas Hide, Load and IsAdLoaded look at once and log an
 * error if there is none.
 */
#include "sdk/Init_.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "sdk/AdBridge.h"
#include "sdk/CONSTANT.h"
#include "sdk/MainThreadQueue.h"

namespace Brix {
namespace {

constexpr AD_TYPE kFormats[] = {AD_TYPE::Aoa,    AD_TYPE::Banner, AD_TYPE::Inter,
                                AD_TYPE::Reward, AD_TYPE::Native, AD_TYPE::MRecs};

std::string Tagged(const std::string& text) { return CONSTANT::Prefix + text; }

void AnswerNone(const Init_::UnitCallback& callback, int ID) {
  if (!callback) return;
  // Answers through the queue, so the caller's callback does not run inside its own ShowAsync
  // call. The job holds a copy of the callback.
  MainThreadQueue::AddJob([callback, ID] { callback(ID, AdUnitState::None); });
}

}  // namespace

Init_* Init_::InitSDK(std::shared_ptr<Brix::Brix_Data> data,
                      std::shared_ptr<DictUnitCallback> callbacks) {
  _isInitDone = false;
  _Brix_Data = std::move(data);
  // A null table keeps the one already set, so a repeated call can replace the data alone.
  if (callbacks) _listCallbacks = std::move(callbacks);
  engine::Debug::Log(Tagged(engine::Format("AdnetWork {0} init!", _adNetWork)));
  return this;
}

AdBridge* Init_::AdManager() const { return AdBridge::Instant(); }

void Init_::onSDKInitDone() {
  engine::Debug::Log(Tagged(engine::Format("AdnetWork {0} init done!", _adNetWork)));
  for (AD_TYPE format : kFormats) checkUnitInit(format);
}

void Init_::checkUnitInit(AD_TYPE adFomart) {
  std::vector<std::string> unitIDs = _Brix_Data->getAdUnitIds(adFomart, _adNetWork);
  if (unitIDs.empty()) {
    _isInitDone = true;
    return;
  }
  // Inter on the Base network gives "Brix.AdUnitModuleInter_Base"; a module class must be
  // registered under exactly such a name to be found.
  const std::string className = engine::Format(CONSTANT::AdUnitClassName, adFomart, _adNetWork);
  engine::Debug::Log("[Tovar3rdLib] ==> Create ad unit " + className);
  const engine::ClassInfo* info = engine::ClassRegistry::FindByName(className);
  // This check is what permits the unchecked static_cast in AddModule.
  if (!info || !info->IsSubclassOf<Brix::AdUnitModule>()) {
    engine::Debug::LogError(Tagged(" ==> Could not load type '" + className + "'"));
    return;
  }
  engine::Ref<Init_> self = this;
  MainThreadQueue::AddJob([self, info, adFomart, unitIDs = std::move(unitIDs)] {
    if (Init_* init = self.Get()) init->AddModule(*info, adFomart, unitIDs);
  });
}

void Init_::AddModule(const engine::ClassInfo& info, AD_TYPE adFomart,
                      const std::vector<std::string>& unitIDs) {
  engine::GameObject* object =
      engine::GameObject::Create(engine::ToString(adFomart) + "Module", transform());
  auto* module = static_cast<Brix::AdUnitModule*>(object->AddComponent(info));
  module->Init(this, adFomart, unitIDs);
  // A second module of one format throws here; the queue logs it.
  _adUnitModules.Add(adFomart, module);
  engine::Debug::Log("[Tovar3rdLib] ==> Add ad unit " + info.name().full + " of object " +
                     object->name());
  // Comes after the table entry, so a Show that this lets through finds the module. If Add throws,
  // the line is not reached.
  _isInitDone = true;
}

void Init_::ShowAsync(AD_TYPE adFomart, UnitCallback callback, int ID, Placement placement) {
  Show(adFomart, std::move(callback), ID, std::move(placement)).Forget();
}

engine::Task Init_::Show(AD_TYPE adFomart, UnitCallback callback, int ID, Placement placement) {
  engine::Ref<Init_> self = this;
  try {
    const double start = engine::Time::realtimeAsDouble();
    while (!_isInitDone.load()) {
      // The clock is in seconds and the limit in milliseconds: 2.5 seconds waited compares as
      // 2500.
      if ((engine::Time::realtimeAsDouble() - start) * 1000.0 >= kShowWaitLimitMilliseconds) {
        engine::Debug::LogError(
            Tagged(engine::Format("==> AdnetWork {0} not ready after {1} ms, skip show {2}!",
                                  _adNetWork, kShowWaitLimitMilliseconds, adFomart)));
        AnswerNone(callback, ID);
        co_return;
      }
      co_await engine::Tasks::Delay(kShowPollMilliseconds, true);
      // The network object is gone: the coroutine ends without an answer to the callback.
      if (!self) co_return;
    }
    if (Brix::AdUnitModule* module = ModuleOf(adFomart)) {
      // The callback is copied, not moved, because the catch block may still need it to answer
      // None.
      module->Show(ID, callback, std::move(placement));
      EventCallback(adFomart, AdUnitEvent::OnPreOpen, {});
      co_return;
    }
    LogNoModule(adFomart);
    AnswerNone(callback, ID);
  } catch (...) {
    // The caller still hears of the show.
    engine::Debug::LogException(std::current_exception());
    AnswerNone(callback, ID);
  }
}

void Init_::LogNoModule(AD_TYPE adFomart) const {
  engine::Debug::LogError(
      engine::Format("{0}==> this module is {1} which not contain adformat {2}!!!",
                     CONSTANT::Prefix, gameObject()->name(), adFomart) +
      "Please check Getmodule() again");
}

// Null both for a format that has no entry and for a module that has since been destroyed.
Brix::AdUnitModule* Init_::ModuleOf(AD_TYPE adFomart) const {
  engine::Ref<Brix::AdUnitModule> module;
  return _adUnitModules.TryGetValue(adFomart, module) ? module.Get() : nullptr;
}

Init_* Init_::Hide(AD_TYPE adFomart, int ID) {
  if (Brix::AdUnitModule* module = ModuleOf(adFomart)) {
    module->Hide(ID);
  } else {
    LogNoModule(adFomart);
  }
  return this;
}

Init_* Init_::Load(AD_TYPE adFomart, int ID) {
  if (Brix::AdUnitModule* module = ModuleOf(adFomart)) {
    module->Load(ID);
  } else {
    LogNoModule(adFomart);
  }
  return this;
}

bool Init_::IsAdLoaded(AD_TYPE adFomart, int ID) {
  if (Brix::AdUnitModule* module = ModuleOf(adFomart)) return module->IsLoaded(ID);
  engine::Debug::LogError(engine::Format(
      "adformat {0} not exist, count: {1}, it may casuse QuarnSDK still initing!, dont worry! ",
      adFomart, static_cast<int>(_adUnitModules.Count())));
  return false;
}

Init_* Init_::EventCallback(AD_TYPE adFomart, AdUnitEvent Event, AdEventDatas datas) {
  engine::Debug::Log(
      Tagged(engine::Format("==> try EventCallback of {0} - event {1} ", adFomart, Event)));
  // Guards only the posting; the handler runs later in the job, outside this try.
  try {
    // The lookup happens in the job: a missing entry is that job's error, logged by the queue.
    MainThreadQueue::AddJob(
        [table = _listCallbacks, network = _adNetWork, adFomart, Event, datas = std::move(datas)] {
          // The job owns the table it was posted with, so a later InitSDK that swaps the table
          // does not redirect this event, and the handler reference stays valid during the call.
          const std::shared_ptr<AdEventHandler>& handler = (*table)[adFomart].Event[Event];
          if (handler && handler->HasListeners()) handler->Invoke(network, datas);
        });
  } catch (const std::exception& e) {
    engine::Debug::LogError(
        Tagged(engine::Format("==> Faild on invoke EventCallback of {0} - event {1} error: {2}",
                              adFomart, Event, e.what())));
  }
  return this;
}

}  // namespace Brix
