#pragma once
// The placeholder native ad: there is no placeholder for native ads. It loads nothing and answers
// that no unit is loaded, so a show is refused as not loaded.

#include "sdk/AdUnitModule.h"

namespace Brix {

class AdUnitModuleNative_Base final : public AdUnitModule {
 public:
  // Does nothing: there is nothing to load.
  void Load(int ID = 0) override;
  // Always false.
  bool IsLoaded(int ID = 0) override;
  // Not supported: throws NotImplementedException.
  void Hide(int ID = 0) override;
};

}  // namespace Brix
