#pragma once
// The placeholder network's full-screen formats (app-open, interstitial, rewarded): a view over
// the whole screen with a close button (and, for rewarded, a reward button). The app-open one
// reports its own ad events, names no unit in its logs, marks a unit not loaded as soon as it
// reloads and honours the no-ads switch; the others do none of that.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "sdk/PlaceholderModule.h"

namespace Brix {

class PlaceholderFullScreen : public PlaceholderModule {
 public:
  AdUnitModule* Init(Init_* ModuleSDK, AD_TYPE aD_TYPE, std::vector<std::string> unitIDs) override;
  void Load(int ID = 0) override;
  // False for an ID this module does not serve.
  bool IsLoaded(int ID = 0) override;
  void Show(int ID = 0, UnitCallback callback = {}, Placement placement = {}) override;

  // The close button: the view goes, the caller hears Closed and the shown unit reloads.
  void OnCloseButton();

  // Loaded state of each unit this module serves, by ID.
  const std::map<int, bool>& isLoadeds() const { return _isLoadeds; }

 protected:
  PlaceholderFullScreen(std::string_view templateName, bool appOpen)
      : _templateName(templateName), _appOpen(appOpen) {}

  // Wires the view's buttons (the first closes); the rewarded module adds its reward button.
  virtual void ConnectButtons(const std::vector<engine::Button*>& buttons);

  void OnFakeLoadFailed(int ID) override;
  void OnFakeLoaded(int ID) override;

  std::map<int, bool> _isLoadeds;

 private:
  // A log text of the family: the app-open texts name no unit.
  std::string Text(std::string_view appOpenPattern, std::string_view pattern, int unit) const;
  // The start of the log line for an error of the caller's callback.
  std::string CallbackFailText(int unit) const;
  void ShowSucceeded(int shown, const UnitCallback& callback);
  void ShowFailed(int asked, const UnitCallback& callback);

  std::string_view _templateName;
  bool _appOpen;
};

}  // namespace Brix
