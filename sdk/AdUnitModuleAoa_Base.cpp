/*
 * Answers a hide by reporting the unit closed, nothing more.
 */
#include "sdk/AdUnitModuleAoa_Base.h"

namespace Brix {

void AdUnitModuleAoa_Base::Hide(int unit) { Report(AdUnitEvent::OnClosed, unit); }

}  // namespace Brix
