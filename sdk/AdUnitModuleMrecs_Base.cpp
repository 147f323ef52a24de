/*
 * Drives a rectangle on one shared view, keeping the loaded, full-size and default-show flags by
 * unit id string, so repeated ids share them. Loading clears the first two and hides the view; a
 * shown strip then goes through the size toggle, which picks the band.
 */
#include "sdk/AdUnitModuleMrecs_Base.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/Brix_Data.h"
#include "sdk/Init_.h"

namespace Brix {

AdUnitModule* AdUnitModuleMrecs_Base::Init(Init_* ModuleSDK, AD_TYPE aD_TYPE,
                                           std::vector<std::string> unitIDs) {
  AdUnitModule::Init(ModuleSDK, aD_TYPE, unitIDs);
  engine::Debug::Log(Tagged("{0}==> {1} Init! <=="));
  // The view and its click handler are made together and only when no view exists, so a repeated
  // Init does not attach the toggle twice.
  if (!view()) {
    engine::GameObject* created = CreateView("AD/Mrecs");
    PlaceFirstChild(kFullBand);
    _sizeToggle = created->GetComponentInChildren<engine::Button>(true);
    if (_sizeToggle) {
      _sizeToggle->onClick +=
          engine::Event<>::Handler::Of<&AdUnitModuleMrecs_Base::OnSizeToggle>(this);
    } else {
      engine::Debug::LogError(Tagged("{0}==> {1} view has no size button!"));
    }
  }
  const bool showAtOnce = ModuleSDK->Brix_Data()->MrecsDefaultShow;
  for (const std::string& unitId : unitIDs) {
    const int unit = IdOf(unitId);
    _isBannerCurrentlyShows.emplace(unitId, showAtOnce);
    Load(unit);
  }
  return this;
}

void AdUnitModuleMrecs_Base::Load(int unit) {
  engine::Debug::LogError(gameObject()->name() + "---" + std::to_string(unit));
  HideView();
  const std::string unitId = UnitIdAt(unit);
  _isLoadeds[unitId] = false;
  _isFullSizes[unitId] = false;
  StartFakeLoad(unit);
}

void AdUnitModuleMrecs_Base::OnFakeLoadFailed(int unit) {
  _isLoadeds[UnitIdAt(unit)] = false;
  engine::Debug::Log(Tagged("{0}==> {1} load failed! <=="));
}

void AdUnitModuleMrecs_Base::OnFakeLoaded(int unit) {
  engine::Debug::Log(Tagged("{0}==> {1} loaded! <=="));
  const std::string unitId = UnitIdAt(unit);
  _isLoadeds[unitId] = true;
  const auto shows = _isBannerCurrentlyShows.find(unitId);
  // Passing no callback clears the one kept from an earlier show.
  if (shows != _isBannerCurrentlyShows.end() && shows->second) Show(unit);
}

bool AdUnitModuleMrecs_Base::IsLoaded(int unit) {
  const auto it = _isLoadeds.find(UnitIdAt(unit));
  return it != _isLoadeds.end() && it->second;
}

void AdUnitModuleMrecs_Base::Show(int unit, UnitCallback callback, Placement /*placement*/) {
  _unitCallback = callback;
  ShowStrip(unit, callback);
}

void AdUnitModuleMrecs_Base::OnStripShown(int /*ID*/) { OnSizeToggle(); }

void AdUnitModuleMrecs_Base::OnSizeToggle() {
  // A button press carries no unit, so the kept ID names it.
  const std::string unitId = UnitIdAt(ID);
  Report(AdUnitEvent::OnClick, ID);
  InvokeCallback(ID, AdUnitState::Click);
  // Load leaves the flag false, so the first show turns it true and gives band 0.3 with the label
  // Collapse; a second show without a load between gives 0.12 and Full.
  bool& full = _isFullSizes[unitId];
  const bool wasFull = full;
  full = !full;
  // Without a button only the label is skipped; the band still changes.
  if (_sizeToggle) {
    if (auto* label = _sizeToggle->GetComponentInChildren<engine::Text>(true)) {
      label->text = full ? "Collapse" : "Full";
    }
  }
  PlaceFirstChild(wasFull ? kCollapsedBand : kFullBand);
}

void AdUnitModuleMrecs_Base::Hide(int /*ID*/) { HideView(); }

}  // namespace Brix
