/*
 * Runs banner units from load to strip on one view they share. Init creates the view before the
 * loop, because each load hides it and then starts a fake load, whose success hook shows the strip
 * for units flagged to show by default.
 */
#include "sdk/AdUnitModuleBanner_Base.h"

#include "engine/core/Debug.h"
#include "sdk/Brix_Data.h"
#include "sdk/Init_.h"

namespace Brix {

AdUnitModule* AdUnitModuleBanner_Base::Init(Init_* ModuleSDK, AD_TYPE aD_TYPE,
                                            std::vector<std::string> unitIDs) {
  AdUnitModule::Init(ModuleSDK, aD_TYPE, unitIDs);
  engine::Debug::Log(Tagged("{0}==> {1} Init! <=="));
  const Brix::Brix_Data& data = *ModuleSDK->Brix_Data();
  if (!view()) {
    CreateView("AD/Banner");
    PlaceFirstChild(kBand);
  }
  for (const std::string& unitId : unitIDs) {
    const int unit = IdOf(unitId);
    _isLoadeds[unit] = false;
    // An existing entry wins: emplace leaves the flag of a unit id already in the map unchanged.
    _isBannerCurrentlyShows.emplace(unitId, data.BannerDefaultShow);
    Load(unit);
  }
  return this;
}

void AdUnitModuleBanner_Base::Load(int unit) {
  HideView();
  StartFakeLoad(unit);
}

void AdUnitModuleBanner_Base::OnFakeLoadFailed(int unit) {
  _isLoadeds[unit] = false;
  engine::Debug::Log(Tagged("{0}==> {1} load failed! <=="));
}

void AdUnitModuleBanner_Base::OnFakeLoaded(int unit) {
  engine::Debug::Log(Tagged("{0}==> {1} loaded! <=="));
  _isLoadeds[unit] = true;
  const auto shows = _isBannerCurrentlyShows.find(UnitIdAt(unit));
  if (shows != _isBannerCurrentlyShows.end() && shows->second) Show(unit);
}

bool AdUnitModuleBanner_Base::IsLoaded(int unit) {
  const auto it = _isLoadeds.find(unit);
  return it != _isLoadeds.end() && it->second;
}

void AdUnitModuleBanner_Base::Show(int unit, UnitCallback callback, Placement /*placement*/) {
  const Init_* owner = _moduleSDK.Get();
  // Leaves before the callback is stored, so in a cheat build the caller hears nothing from here
  // and an earlier callback stays.
  if (owner && owner->Brix_Data()->CHEAT_BUILD) return;
  _unitCallback = callback;
  ShowStrip(unit, callback);
}

void AdUnitModuleBanner_Base::Hide(int /*ID*/) { HideView(); }

}  // namespace Brix
