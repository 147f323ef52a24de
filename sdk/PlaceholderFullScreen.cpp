/*
 * Simulates a full-screen ad from load to close. Init makes one view for all units and starts a
 * fake load for each; the outcomes arrive later in OnFakeLoadFailed and OnFakeLoaded, which keep
 * _isLoadeds. Show draws its own outcome, and on success ID remembers the unit, so that the close
 * button can report it and load it again.
 */
#include "sdk/PlaceholderFullScreen.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "sdk/AdBridge.h"

namespace Brix {
namespace {

constexpr const char* kShowFailedTail = "dont worry, your code is OK <==";

}  // namespace

AdUnitModule* PlaceholderFullScreen::Init(Init_* ModuleSDK, AD_TYPE aD_TYPE,
                                          std::vector<std::string> unitIDs) {
  AdUnitModule::Init(ModuleSDK, aD_TYPE, unitIDs);
  // A repeated Init keeps the existing view and does not connect its buttons again; a second
  // handler on the close button would run OnCloseButton twice per click.
  if (!view()) {
    engine::GameObject* created = CreateView(_templateName);
    ConnectButtons(created->GetComponentsInChildren<engine::Button>(true));
  }
  // IdOf gives the first position of a unit id, so with the list a, b, a the IDs loaded are 0, 1
  // and 0 again, the last restarting the first load.
  for (const std::string& unitId : unitIDs) {
    const int unit = IdOf(unitId);
    _isLoadeds[unit] = false;
    Load(unit);
  }
  return this;
}

void PlaceholderFullScreen::ConnectButtons(const std::vector<engine::Button*>& buttons) {
  if (buttons.empty()) {
    engine::Debug::LogError(Tagged("{0}==> {1} view has no close button!"));
    return;
  }
  buttons[0]->onClick += engine::Event<>::Handler::Of<&PlaceholderFullScreen::OnCloseButton>(this);
}

void PlaceholderFullScreen::Load(int unit) {
  // The units share one view, so loading one of them takes down the view whichever unit it shows.
  HideView();
  // A reload while the view is up ends the show.
  _isUnitShowed = false;
  if (_appOpen) {
    _isLoadeds[unit] = false;
    if (AdBridge::IsNoAds) return;
  }
  StartFakeLoad(unit);
}

void PlaceholderFullScreen::OnFakeLoadFailed(int unit) {
  _isLoadeds[unit] = false;
  engine::Debug::Log(Text("{0}==> {1} load failed! <==", "{0}==>  {1} - {2}  load failed! <==",
                          unit));
  if (_appOpen) Report(AdUnitEvent::OnLoadFailed, unit, "fake load fail, dont worry!");
}

void PlaceholderFullScreen::OnFakeLoaded(int unit) {
  engine::Debug::Log(Text("{0}==> {1} loaded! <==", "{0}==> {1} - {2} loaded! <==", unit));
  if (_appOpen) Report(AdUnitEvent::OnLoaded, unit);
  _isLoadeds[unit] = true;
}

bool PlaceholderFullScreen::IsLoaded(int unit) {
  // Looked up with find because operator[] would add an entry for an unknown ID, which isLoadeds()
  // would then list.
  const auto it = _isLoadeds.find(unit);
  return it != _isLoadeds.end() && it->second;
}

void PlaceholderFullScreen::Show(int unit, UnitCallback callback, Placement /*placement*/) {
  _unitCallback = callback;
  // Tested before the unit check: with ads switched off the caller hears Closed for whatever ID it
  // passed, as if the ad had already ended, and no event is reported.
  if (_appOpen && AdBridge::IsNoAds) {
    CallGuarded(callback, unit, AdUnitState::Closed, CallbackFailText(unit), "");
    return;
  }
  if (!HasUnit(unit)) {
    // No unit to describe: refused like a failed show, without a draw.
    engine::Debug::LogError(Tagged("{0}==> {1} has no unit of ID ") + std::to_string(unit) + "!");
    CallGuarded(callback, unit, AdUnitState::Interupt, CallbackFailText(unit), "");
    return;
  }
  if (DrawShowSucceeds()) {
    ShowSucceeded(unit, callback);
  } else {
    ShowFailed(unit, callback);
  }
}

void PlaceholderFullScreen::ShowSucceeded(int shown, const UnitCallback& callback) {
  // OnCloseButton receives no unit, so it depends on this ID to know which one to report and
  // reload.
  ID = shown;
  ShowView(shown);
  _isUnitShowed = true;
  engine::Debug::Log(Text("{0}==> {1} show! <==", "{0}==> {1} - {2} show! <==", shown));
  if (_appOpen) Report(AdUnitEvent::OnShowed, shown);
  CallGuarded(callback, shown, AdUnitState::Open, CallbackFailText(shown), " ");
}

// Leaves ID, the view and the unit's loaded flag as they were, and starts no reload.
void PlaceholderFullScreen::ShowFailed(int asked, const UnitCallback& callback) {
  engine::Debug::LogError(
      Text("{0}==> {1} show failed! This is fake sitiuation for testing purpose,",
           "{0}==> {1} - {2} show failed! This is fake sitiuation for testing purpose,", asked) +
      kShowFailedTail);
  if (_appOpen) Report(AdUnitEvent::OnShowFailed, asked, "fake show fail!");
  CallGuarded(callback, asked, AdUnitState::Interupt, CallbackFailText(asked), "");
}

// Hiding the view is left to Load, which does it first; the app-open format with ads switched off
// stops there and starts no new load.
void PlaceholderFullScreen::OnCloseButton() {
  engine::Debug::Log(Tagged("{0}==> {1} close! <=="));
  if (_appOpen) Report(AdUnitEvent::OnClosed, ID);
  _isUnitShowed = false;
  InvokeCallback(ID, AdUnitState::Closed);
  Load(ID);
}

std::string PlaceholderFullScreen::CallbackFailText(int unit) const {
  return _appOpen ? engine::Format("call back on {0} fail: Error: ", _adFomart)
                  : engine::Format("call back on {0} - {1} fail: Error: ", _adFomart, UnitIdAt(unit));
}

// In both patterns {0} is the tag and {1} the format; only the second may use {2}, the unit id,
// because the app-open branch passes no ID.
std::string PlaceholderFullScreen::Text(std::string_view appOpenPattern, std::string_view pattern,
                                        int unit) const {
  return _appOpen ? Tagged(appOpenPattern) : Tagged(pattern, unit);
}

}  // namespace Brix
