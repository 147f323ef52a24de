#pragma once
// The SDK's fixed texts.

namespace Brix {

struct CONSTANT {
  // Opens every SDK log line.
  static constexpr const char* Prefix = "[Tovar3rdLib]";
  // A format module's class name: {0} the AD_TYPE member name, {1} the AD_NETWORK member name.
  static constexpr const char* AdUnitClassName = "Brix.AdUnitModule{0}_{1}";
};

}  // namespace Brix
