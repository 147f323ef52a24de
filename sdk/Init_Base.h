#pragma once
// The initialiser of the SDK's own placeholder network, Base, which needs no outside service. It
// is ready at once and builds its format modules during InitSDK: a format gets a placeholder
// module when its list holds a Base unit, or a unit of a network that has no module class for
// that format. A format whose module cannot be made (no unit list, no template) is logged and
// the formats after it are still built.

#include <memory>

#include "sdk/Init_.h"

namespace Brix {

class Init_Base final : public Init_ {
 public:
  bool isInitDone() override { return _isInitDone.load(); }
  Init_* InitSDK(std::shared_ptr<Brix::Brix_Data> data,
                 std::shared_ptr<DictUnitCallback> callbacks) override;
  // The placeholder network has no debugging tool: each call logs an error and nothing else.
  void ShowAdDebugger() override;

 protected:
  // Builds the format's placeholder module at once, on the calling (main) thread.
  void checkUnitInit(AD_TYPE adFomart) override;

 private:
  void CreatePlaceholder(AD_TYPE adFomart);
  void CreateModule(const engine::ClassInfo& info, AD_TYPE adFomart,
                    const std::vector<std::string>& unitIDs);
};

}  // namespace Brix
