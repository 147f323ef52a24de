#pragma once
// The base of every format module: one per ad format and network, serving the units of its format
// that its network owns. A unit is addressed by its format-wide ID (its position in the format's
// list over all networks). The module keeps the caller's callback and placement of the current
// show. Subclasses are found by name ("Brix.AdUnitModule" + format + "_" + network, letter case
// ignored) and created by their initialiser on the main thread.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/AdEnums.h"

namespace Brix {

class Init_;

class AdUnitModule : public engine::Behaviour {
 public:
  // The caller of a show hears (ID, state) through it.
  using UnitCallback = std::function<void(int, AdUnitState)>;
  using Placement = std::optional<std::string>;

  // Binds the module to its initialiser and format; `unitIDs` are this network's unit ids of the
  // format, in list order. Overrides call the base first, then prepare and load their units.
  virtual AdUnitModule* Init(Init_* ModuleSDK, AD_TYPE aD_TYPE, std::vector<std::string> unitIDs);
  virtual void Load(int ID = 0) = 0;
  // Whether the unit can be shown now.
  virtual bool IsLoaded(int ID = 0) = 0;
  // Keeps the callback and placement of an accepted show; a refused one (bad ID, not loaded)
  // answers the callback None through the main-thread queue. Overrides that report to the
  // caller call the base first and then show.
  virtual void Show(int ID = 0, UnitCallback callback = {}, Placement placement = {});
  // Full-screen modules throw NotImplementedException.
  virtual void Hide(int ID = 0) = 0;

  AD_TYPE adFomart() const { return _adFomart; }
  // True while a full-screen ad of this module is on screen. Any thread.
  bool IsUnitShowed() const { return _isUnitShowed.load(); }

 protected:
  AdUnitModule() = default;

  // The unit ids of the format over all networks, in list order, read afresh from the asset.
  std::vector<std::string> _unitIDs() const;
  // Whether the ID names a unit of this module's network (any listed unit for Base).
  bool CheckID(int ID) const;
  // Reports the state to the kept callback at once, in the calling thread; its errors are
  // logged.
  void InvokeCallback(int id, AdUnitState adUnitState);
  // The network of the owning initialiser.
  AD_NETWORK network() const;

  AD_TYPE _adFomart = AD_TYPE::Aoa;
  engine::Ref<Init_> _moduleSDK;
  std::atomic<bool> _isUnitShowed{false};
  UnitCallback _unitCallback;
  Placement _placement = std::string("none");

 private:
  // Hands (ID, None) to the callback on the main thread.
  static void AnswerNone(const UnitCallback& callback, int ID);
};

}  // namespace Brix
