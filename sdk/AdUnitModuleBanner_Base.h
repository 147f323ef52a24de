#pragma once
// The placeholder banner: a full-screen layer from "AD/Banner" whose first child, the strip, is
// placed at the asset's banner position. A unit flagged to show by default shows as soon as it
// has loaded; cheat builds never show it.

#include <map>
#include <string>
#include <vector>

#include "sdk/PlaceholderModule.h"

namespace Brix {

class AdUnitModuleBanner_Base final : public PlaceholderModule {
 public:
  // The strip's band: the top or bottom 12 % of the screen.
  static constexpr float kBand = 0.12f;

  AdUnitModule* Init(Init_* ModuleSDK, AD_TYPE aD_TYPE, std::vector<std::string> unitIDs) override;
  void Load(int ID = 0) override;
  bool IsLoaded(int ID = 0) override;
  void Show(int ID = 0, UnitCallback callback = {}, Placement placement = {}) override;
  // Deactivates the one shared view, whatever the ID.
  void Hide(int ID = 0) override;

  const std::map<int, bool>& isLoadeds() const { return _isLoadeds; }
  const std::map<std::string, bool>& isBannerCurrentlyShows() const {
    return _isBannerCurrentlyShows;
  }

 private:
  void OnFakeLoadFailed(int ID) override;
  void OnFakeLoaded(int ID) override;

  std::map<int, bool> _isLoadeds;
  std::map<std::string, bool> _isBannerCurrentlyShows;
};

}  // namespace Brix
