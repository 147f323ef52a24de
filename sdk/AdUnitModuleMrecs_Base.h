#pragma once
// The placeholder medium rectangle: a full-screen layer from "AD/Mrecs" whose first child, the
// rectangle, is placed at the asset's banner position, and whose first button toggles it between
// a full and a collapsed size. Every successful show presses that toggle once.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "sdk/PlaceholderModule.h"

namespace Brix {

class AdUnitModuleMrecs_Base final : public PlaceholderModule {
 public:
  // The rectangle's band when full and when collapsed.
  static constexpr float kFullBand = 0.3f;
  static constexpr float kCollapsedBand = 0.12f;

  AdUnitModule* Init(Init_* ModuleSDK, AD_TYPE aD_TYPE, std::vector<std::string> unitIDs) override;
  // Restarts the unit's load and collapses it.
  void Load(int ID = 0) override;
  bool IsLoaded(int ID = 0) override;
  void Show(int ID = 0, UnitCallback callback = {}, Placement placement = {}) override;
  // Deactivates the one shared view, whatever the ID.
  void Hide(int ID = 0) override;

  // The size toggle, for the unit shown last: reports OnClick, the caller hears Click, and the
  // unit flips between full and collapsed.
  void OnSizeToggle();

  const std::map<std::string, bool>& isLoadeds() const { return _isLoadeds; }
  const std::map<std::string, bool>& isFullSizes() const { return _isFullSizes; }
  const std::map<std::string, bool>& isBannerCurrentlyShows() const {
    return _isBannerCurrentlyShows;
  }

 private:
  void OnFakeLoadFailed(int ID) override;
  void OnFakeLoaded(int ID) override;
  void OnStripShown(int ID) override;

  std::map<std::string, bool> _isLoadeds;
  std::map<std::string, bool> _isFullSizes;
  std::map<std::string, bool> _isBannerCurrentlyShows;
  engine::Ref<engine::Button> _sizeToggle;
};

}  // namespace Brix
