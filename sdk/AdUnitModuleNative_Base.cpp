/*
 * Keeps native units permanently unloaded, so the inherited show refuses each request with None.
 */
#include "sdk/AdUnitModuleNative_Base.h"

#include "engine/core/Exceptions.h"

namespace Brix {

void AdUnitModuleNative_Base::Load(int /*ID*/) {}

bool AdUnitModuleNative_Base::IsLoaded(int /*ID*/) { return false; }

void AdUnitModuleNative_Base::Hide(int /*ID*/) { throw engine::NotImplementedException(); }

}  // namespace Brix
