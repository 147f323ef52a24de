/*
 * Records whether a text was given before moving it into value_.
 */
#include "sdk/RemoteConfigValue.h"

namespace Brix {

RemoteConfigValue::RemoteConfigValue(std::optional<std::string> text) : hasText_(text.has_value()) {
  value_ = ZebConfigValue(std::move(text));
}

}  // namespace Brix
