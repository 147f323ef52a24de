/*
 * Rejects any request to hide the interstitial by throwing.
 */
#include "sdk/AdUnitModuleInter_Base.h"

#include "engine/core/Exceptions.h"

namespace Brix {

void AdUnitModuleInter_Base::Hide(int /*ID*/) { throw engine::NotImplementedException(); }

}  // namespace Brix
