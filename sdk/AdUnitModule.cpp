/*
 * Binds a format module to its initialiser and gates the shows made through it. The unit ids and
 * the network are read through that one reference, so Init must run first: without an initialiser
 * no ID passes the check. An accepted show only stores the callback and placement here; subclasses
 * do the showing and then report states through the stored callback.
 */
#include "sdk/AdUnitModule.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/TypeName.h"
#include "sdk/Brix_Data.h"
#include "sdk/CONSTANT.h"
#include "sdk/Init_.h"
#include "sdk/MainThreadQueue.h"

namespace Brix {

AdUnitModule* AdUnitModule::Init(Init_* ModuleSDK, AD_TYPE aD_TYPE,
                                 std::vector<std::string> /*unitIDs*/) {
  _moduleSDK = ModuleSDK;
  _adFomart = aD_TYPE;
  engine::Debug::Log(std::string(CONSTANT::Prefix) +
                     engine::Format("Module {0}->{1} start init!", network(), _adFomart));
  return this;
}

AD_NETWORK AdUnitModule::network() const {
  const Init_* owner = _moduleSDK.Get();
  return owner ? owner->adNetWork() : AD_NETWORK::Base;
}

std::vector<std::string> AdUnitModule::_unitIDs() const {
  Init_* owner = _moduleSDK.Get();
  if (!owner || !owner->Brix_Data()) return {};
  return owner->Brix_Data()->getAdUnitIds(_adFomart);
}

bool AdUnitModule::CheckID(int ID) const {
  Init_* owner = _moduleSDK.Get();
  if (!owner || !owner->Brix_Data()) return false;
  const std::vector<std::string> ids = _unitIDs();
  // A negative ID is as far outside the list as one past its end.
  if (ID < 0 || ID >= static_cast<int>(ids.size())) return false;
  // The network is taken from the first entry with the same unit id. With ids A, B, A, ID 2 finds
  // position 0, so entry 0 decides; this relies on the id list and AdUnitDatas running in step.
  const auto first = std::find(ids.begin(), ids.end(), ids[static_cast<size_t>(ID)]);
  const auto& units = owner->Brix_Data()->adUnits[_adFomart].AdUnitDatas;
  const AD_NETWORK unitNetwork = units[static_cast<size_t>(first - ids.begin())].network;
  const AD_NETWORK own = network();
  if (own == AD_NETWORK::Base || unitNetwork == own) return true;
  engine::Debug::LogError(
      std::string(CONSTANT::Prefix) +
      engine::Format("==>wrong ad net {0} - but current is {1}", unitNetwork, own));
  return false;
}

void AdUnitModule::Show(int ID, UnitCallback callback, Placement placement) {
  if (!CheckID(ID)) {
    AnswerNone(callback, ID);
    return;
  }
  engine::Debug::Log(engine::Format("{0} ==> {1}_{2} call show! object {3}", CONSTANT::Prefix,
                                    _adFomart, network(), engine::TypeNameOf(typeid(*this)).full));
  // An accepted show replaces both values, so an empty callback here silences later reports, while
  // a refused show leaves the earlier show's callback in place.
  if (IsLoaded(ID)) {
    _unitCallback = std::move(callback);
    _placement = std::move(placement);
    return;
  }
  engine::Debug::Log(engine::Format("{0} ==> {1} not loaded yet!", CONSTANT::Prefix, _adFomart));
  AnswerNone(callback, ID);
}

void AdUnitModule::AnswerNone(const UnitCallback& callback, int ID) {
  if (!callback) return;
  // The job holds its own copy of the callback, since the caller's reference may be gone when the
  // queue runs.
  MainThreadQueue::AddJob([callback, ID] { callback(ID, AdUnitState::None); });
}

void AdUnitModule::InvokeCallback(int id, AdUnitState adUnitState) {
  if (!_unitCallback) return;
  try {
    _unitCallback(id, adUnitState);
  } catch (...) {
    engine::Debug::LogError(engine::Format("{0}==> Callback {1} - {2} error: ", CONSTANT::Prefix,
                                           adUnitState, _adFomart));
    engine::Debug::LogException(std::current_exception());
  }
}

}  // namespace Brix
